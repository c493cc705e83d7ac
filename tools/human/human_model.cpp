/*
 * Makes the character from numbers alone: stacked elliptical rings become tubes, weighted to a
 * skeleton whose clips are computed or keyed by hand. BuildHumanModel runs it all. BuildBody and
 * BuildLimbs feed rings to one MeshBuilder, which stores each vertex once and writes a triangle
 * list per detail level over those shared vertices. Ring positions are in model space while bone
 * offsets are relative to the parent, so moving a joint means changing both. The BoneId values tie
 * the two together and have to follow the order in which BuildSkeleton adds bones.
 */
#include "tools/human/human_model.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace lump::human {
namespace {

const Color kSkin{0.96f, 0.76f, 0.62f, 0};
const Color kHair{0.28f, 0.18f, 0.11f, 0};
const Color kShirt{1, 1, 1, 1};  // tinted per human
const Color kTrousers{0.22f, 0.25f, 0.36f, 0};
const Color kShoes{0.12f, 0.12f, 0.13f, 0};

// One horizontal ring of a tube: an ellipse around `centre`, all its
// vertices with the same colour and bone weights. A ring marked `seam`
// starts a new band at the previous ring's height: a crisp colour edge (a
// sleeve, a collar) instead of a blend.
struct Ring {
  // `rx` is the radius along x and `rz` along z; the ring lies flat at the height centre.y.
  Vector3 centre;
  float rx, rz;
  Color color;
  BoneWeight weight;
  bool seam = false;
};

// The three spare slots name bone 0 but carry weight 0, so they add nothing.
BoneWeight On(int bone) {
  return {{bone, 0, 0, 0}, {1, 0, 0, 0}};
}
// `toB` runs from 0 (all `a`) to 1 (all `b`), which keeps the two weights summing to 1. Joint
// rings use 0.5 so that they bend halfway.
BoneWeight Between(int a, int b, float toB) {
  return {{a, b, 0, 0}, {1 - toB, toB, 0, 0}};
}

// Builds the full-detail mesh and, from the same vertices, the triangles of
// the coarser levels: fewer sides around each tube and fewer rings along
// it. A coarser level only leaves vertices out, so each of its vertices has
// its full-detail twin's index and baked records.
class MeshBuilder {
 public:
  // Rings from the bottom up, closed at both ends.
  void Tube(const std::vector<Ring>& rings, int sides) {
    // Indexed by ring, then by side. The cap centres stay out of it: with 8 sides the first tube's
    // first ring is 0 to 7, its bottom centre 8, and its second ring starts at 9.
    std::vector<std::vector<uint32_t>> vertices;
    uint32_t bottom = 0;
    for (size_t i = 0; i < rings.size(); ++i) {
      vertices.push_back(AddRing(rings[i], sides));
      if (i == 0) bottom = Add(rings[i].centre, rings[i], {0.5f, rings[i].centre.y});
    }
    uint32_t top = Add(rings.back().centre, rings.back(), {0.5f, rings.back().centre.y});
    // Each level picks from the vertices already added and adds none, so indices mean the same at
    // every level. Both rings of a band are thinned with the same `around`, which keeps their
    // sides paired.
    for (int level = 0; level < kHumanDetailLevels; ++level) {
      std::vector<int> kept = KeptRings(rings, level);
      std::vector<int> around = KeptSides(sides, level);
      std::vector<uint32_t>& out = _triangles[level];
      Cap(out, bottom, Pick(vertices[kept.front()], around), false);
      // Nothing is drawn across a seam, where two rings share a height but not a colour. The torso
      // has 10 rings and 2 seams, so level 0 gets 7 bands of 16 triangles, plus 16 for the caps:
      // 128.
      for (size_t k = 1; k < kept.size(); ++k)
        if (!SeamBetween(rings, kept[k - 1], kept[k]))
          Band(out, Pick(vertices[kept[k - 1]], around), Pick(vertices[kept[k]], around));
      Cap(out, top, Pick(vertices[kept.back()], around), true);
    }
  }

  // Only level 0 goes into the mesh. Normals need the triangles, and tangents need normals and
  // UVs, so the recalculations stay after the setters and in this order. The bind poses are left
  // for BuildHumanModel to fill in.
  SkinnedMesh Finish() {
    SkinnedMesh skin;
    skin.mesh = std::make_shared<Mesh>();
    skin.mesh->name = "Human";
    skin.mesh->SetVertices(_positions);
    skin.mesh->SetColors(_colors);
    skin.mesh->SetUvs(0, _uvs);
    skin.mesh->SetTriangles(_triangles[0]);
    skin.mesh->RecalculateNormals();
    skin.mesh->RecalculateTangents();
    skin.mesh->RecalculateBounds();
    skin.weights = _weights;
    return skin;
  }

  const std::vector<uint32_t>& TrianglesAt(int level) const { return _triangles[level]; }

 private:
  // Level 0 keeps every ring; level 1 every other one; level 2 only those
  // that hold the shape: both ends, the widest, and the two sides of each
  // colour edge (without them the band would close over the edge).
  static std::vector<int> KeptRings(const std::vector<Ring>& rings, int level) {
    // In the torso, rings 3 and 8 are seams and ring 6 is the widest. Level 1 therefore drops only
    // rings 1 and 5, and level 2 drops ring 4 as well, keeping 0, 2, 3, 6, 7, 8, 9. On equal
    // widths the lower ring counts as the widest.
    const int n = static_cast<int>(rings.size());
    int widest = 0;
    for (int i = 1; i < n; ++i)
      if (rings[i].rx > rings[widest].rx) widest = i;
    std::vector<int> kept;
    for (int i = 0; i < n; ++i) {
      bool edge = rings[i].seam || (i + 1 < n && rings[i + 1].seam);
      bool shape = i == 0 || i == n - 1 || i == widest || edge;
      if (level == 0 || shape || (level == 1 && i % 2 == 0)) kept.push_back(i);
    }
    return kept;
  }

  // Evenly spread sides: all of them, then five of eight or four of six, then three.
  static std::vector<int> KeptSides(int sides, int level) {
    // The division rounds to nearest: 8 sides give 44 / 8 = 5, and 6 sides give 34 / 8 = 4.
    int count = level == 0 ? sides : level == 1 ? (sides * 5 + 4) / 8 : 3;
    std::vector<int> kept;
    // Integer form of j * sides / count rounded to nearest. Five of 8 sides gives 0, 2, 3, 5, 6;
    // three of 8 gives 0, 3, 5. At level 0 it gives j itself.
    for (int j = 0; j < count; ++j) kept.push_back((j * sides * 2 + count) / (count * 2));
    return kept;
  }

  static bool SeamBetween(const std::vector<Ring>& rings, int lower, int upper) {
    // Starts above `lower`, because a seam ring breaks the band below it, not the one it begins.
    // The range covers rings that a coarser level has skipped.
    for (int i = lower + 1; i <= upper; ++i)
      if (rings[i].seam) return true;
    return false;
  }

  static std::vector<uint32_t> Pick(const std::vector<uint32_t>& ring,
                                    const std::vector<int>& around) {
    std::vector<uint32_t> picked;
    for (int j : around) picked.push_back(ring[j]);
    return picked;
  }

  // The four arrays grow together, so one index addresses a vertex in each. Pushing to one alone
  // would shift every later vertex's attributes.
  uint32_t Add(Vector3 p, const Ring& r, Vector2 uv) {
    _positions.push_back(p);
    _colors.push_back(r.color);
    _weights.push_back(r.weight);
    _uvs.push_back(uv);
    return static_cast<uint32_t>(_positions.size() - 1);
  }

  std::vector<uint32_t> AddRing(const Ring& r, int sides) {
    std::vector<uint32_t> ring;
    for (int j = 0; j < sides; ++j) {
      // `j` stops short of a full turn, so there is no duplicate vertex at the join; Band and Cap
      // close the ring by wrapping the index.
      float a = 2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
      Vector3 p = r.centre + Vector3{r.rx * std::cos(a), 0, r.rz * std::sin(a)};
      ring.push_back(Add(p, r, {static_cast<float>(j) / static_cast<float>(sides), r.centre.y}));
    }
    return ring;
  }

  // Quads between two rings, wound to face outwards.
  static void Band(std::vector<uint32_t>& out, const std::vector<uint32_t>& lower,
                   const std::vector<uint32_t>& upper) {
    // `upper` is indexed with the size of `lower`, so both need the same number of sides.
    size_t n = lower.size();
    for (size_t j = 0; j < n; ++j) {
      uint32_t a = lower[j], b = lower[(j + 1) % n], c = upper[j], d = upper[(j + 1) % n];
      out.insert(out.end(), {a, c, b, b, c, d});
    }
  }

  static void Cap(std::vector<uint32_t>& out, uint32_t centre, const std::vector<uint32_t>& ring,
                  bool top) {
    size_t n = ring.size();
    for (size_t j = 0; j < n; ++j) {
      uint32_t a = ring[j], b = ring[(j + 1) % n];
      // The two caps face opposite ways, so the corner order is reversed for the top.
      if (top)
        out.insert(out.end(), {centre, b, a});
      else
        out.insert(out.end(), {centre, a, b});
    }
  }

  std::vector<Vector3> _positions;
  std::vector<Color> _colors;
  std::vector<Vector2> _uvs;
  std::vector<BoneWeight> _weights;
  std::vector<uint32_t> _triangles[kHumanDetailLevels];
};

// Bone indices, in the order the skeleton adds them.
enum BoneId {
  kHips,
  kSpine,
  kChest,
  kNeck,
  kHead,
  kLeftUpperArm,
  kLeftLowerArm,
  kLeftHand,
  kRightUpperArm,
  kRightLowerArm,
  kRightHand,
  kLeftUpperLeg,
  kLeftLowerLeg,
  kLeftFoot,
  kRightUpperLeg,
  kRightLowerLeg,
  kRightFoot,
};

// AddBone's result serves as the parent of the next bone down a limb. Offsets add up along the
// chain: hips 0.95, spine 1.10, chest 1.28, and the upper arm at 1.40. The side loops run left
// first, as BoneId does.
Skeleton BuildSkeleton() {
  Skeleton s;
  s.AddBone({"Hips", -1, {0, 0.95f, 0}});
  s.AddBone({"Spine", kHips, {0, 0.15f, 0}});
  s.AddBone({"Chest", kSpine, {0, 0.18f, 0}});
  s.AddBone({"Neck", kChest, {0, 0.19f, 0}});
  s.AddBone({"Head", kNeck, {0, 0.08f, 0}});
  for (float side : {-1.0f, 1.0f}) {
    const char* prefix = side < 0 ? "Left" : "Right";
    int upper = s.AddBone({std::string(prefix) + "UpperArm", kChest, {0.21f * side, 0.12f, 0}});
    int lower = s.AddBone({std::string(prefix) + "LowerArm", upper, {0, -0.27f, 0}});
    s.AddBone({std::string(prefix) + "Hand", lower, {0, -0.25f, 0}});
  }
  for (float side : {-1.0f, 1.0f}) {
    const char* prefix = side < 0 ? "Left" : "Right";
    int upper = s.AddBone({std::string(prefix) + "UpperLeg", kHips, {0.09f * side, -0.05f, 0}});
    int lower = s.AddBone({std::string(prefix) + "LowerLeg", upper, {0, -0.39f, 0}});
    s.AddBone({std::string(prefix) + "Foot", lower, {0, -0.41f, 0}});
  }
  return s;
}

void BuildBody(MeshBuilder& m) {
  auto ring = [](float y, float rx, float rz, Color c, BoneWeight w, bool seam = false) {
    return Ring{{0, y, 0}, rx, rz, c, w, seam};
  };
  // A seam is a pair of rings at one height: 1.02 for the shirt's hem, 1.45 for the collar.
  // Weights pass from hips to neck as the rings climb, with half-and-half rings between bones.
  m.Tube(
      {ring(0.80f, 0.12f, 0.08f, kTrousers, On(kHips)),
       ring(0.90f, 0.16f, 0.10f, kTrousers, On(kHips)),
       ring(1.02f, 0.15f, 0.10f, kTrousers, Between(kHips, kSpine, 0.5f)),
       ring(1.02f, 0.155f, 0.105f, kShirt, Between(kHips, kSpine, 0.5f), true),
       ring(1.14f, 0.15f, 0.10f, kShirt, On(kSpine)),
       ring(1.28f, 0.17f, 0.11f, kShirt, Between(kSpine, kChest, 0.5f)),
       ring(1.40f, 0.19f, 0.10f, kShirt, On(kChest)), ring(1.45f, 0.08f, 0.07f, kShirt, On(kChest)),
       ring(1.45f, 0.05f, 0.05f, kSkin, Between(kChest, kNeck, 0.5f), true),
       ring(1.53f, 0.05f, 0.05f, kSkin, On(kNeck))},
      8);
  // Starts at 1.50, below the neck's end at 1.53, so head and neck overlap instead of sharing
  // vertices. The last ring, at 1.77, sets the character's height.
  m.Tube(
      {ring(1.50f, 0.05f, 0.05f, kSkin, On(kHead)), ring(1.54f, 0.10f, 0.10f, kSkin, On(kHead)),
       ring(1.62f, 0.115f, 0.115f, kSkin, On(kHead)), ring(1.67f, 0.11f, 0.11f, kSkin, On(kHead)),
       ring(1.67f, 0.118f, 0.118f, kHair, On(kHead), true),
       ring(1.73f, 0.09f, 0.09f, kHair, On(kHead)), ring(1.77f, 0.035f, 0.035f, kHair, On(kHead))},
      8);
}

void BuildLimbs(MeshBuilder& m) {
  for (float side : {-1.0f, 1.0f}) {
    bool left = side < 0;
    int upperArm = left ? kLeftUpperArm : kRightUpperArm;
    int lowerArm = left ? kLeftLowerArm : kRightLowerArm;
    int hand = left ? kLeftHand : kRightHand;
    float x = 0.21f * side;
    auto at = [&](float xx, float y, float rx, float rz, Color c, BoneWeight w, bool seam = false) {
      return Ring{{xx, y, 0}, rx, rz, c, w, seam};
    };
    // The ring at 1.13 sits at the elbow: the upper arm bone is at 1.40 and the lower one 0.27
    // beneath it. Its even weights let the tube bend there.
    m.Tube({at(x, 0.89f, 0.034f, 0.03f, kSkin, On(lowerArm)),
            at(x, 1.13f, 0.042f, 0.04f, kSkin, Between(upperArm, lowerArm, 0.5f)),
            at(x, 1.24f, 0.045f, 0.043f, kSkin, On(upperArm)),
            at(x, 1.24f, 0.058f, 0.055f, kShirt, On(upperArm), true),
            at(x, 1.42f, 0.06f, 0.055f, kShirt, On(upperArm))},
           6);
    m.Tube(
        {at(x, 0.79f, 0.025f, 0.02f, kSkin, On(hand)), at(x, 0.84f, 0.04f, 0.025f, kSkin, On(hand)),
         at(x, 0.89f, 0.033f, 0.028f, kSkin, On(hand))},
        6);

    int upperLeg = left ? kLeftUpperLeg : kRightUpperLeg;
    int lowerLeg = left ? kLeftLowerLeg : kRightLowerLeg;
    int foot = left ? kLeftFoot : kRightFoot;
    float lx = 0.09f * side;
    // The knee ring at 0.51 matches the lower leg bone: 0.95 - 0.05 - 0.39. The top ring reaches
    // above the torso's lowest at 0.80, so the tubes overlap.
    m.Tube({at(lx, 0.09f, 0.045f, 0.045f, kTrousers, On(lowerLeg)),
            at(lx, 0.30f, 0.05f, 0.05f, kTrousers, On(lowerLeg)),
            at(lx, 0.51f, 0.06f, 0.06f, kTrousers, Between(upperLeg, lowerLeg, 0.5f)),
            at(lx, 0.72f, 0.075f, 0.075f, kTrousers, On(upperLeg)),
            at(lx, 0.92f, 0.085f, 0.08f, kTrousers, On(upperLeg))},
           6);
    // Unlike the other rings these may be shifted in z: with centre 0.04 and radius 0.115 the sole
    // runs from -0.075 to 0.155, longer towards the toes.
    auto shoe = [&](float y, float rx, float rz, float z) {
      return Ring{{lx, y, z}, rx, rz, kShoes, On(foot)};
    };
    m.Tube({shoe(0.0f, 0.05f, 0.115f, 0.04f), shoe(0.06f, 0.055f, 0.12f, 0.04f),
            shoe(0.11f, 0.045f, 0.06f, 0.0f)},
           8);
  }
}

// Keys for one bone: rotations as [time, x, y, z] Euler degrees.
BoneTrack Rotations(const char* bone, std::vector<Vector4> keys) {
  return {bone, {}, std::move(keys), {}};
}

// Loops by default; BuildPoses switches that off for its clips.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, std::vector<BoneTrack> tracks) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = true;
  clip->tracks = std::move(tracks);
  return clip;
}

// A gait: legs swing `legSwing` degrees either way (positive x turns a
// limb backwards), knees fold up to `kneeFold` in the swing, arms swing
// against the legs; the hips bob twice a cycle.
std::shared_ptr<AnimationClip> Gait(const char* name, float length, float legSwing, float kneeFold,
                                    float armSwing, float elbow, float lean, float bob) {
  // Phases are fractions of a cycle, so the right side uses 0.5 to run half a cycle behind the
  // left.
  float L = length, h = L / 2;
  auto leg = [&](const char* bone, float phase) {
    std::vector<Vector4> keys;
    // Nine keys, the last repeating the first a full cycle later, so the loop closes without a
    // jump.
    for (int k = 0; k <= 8; ++k) {
      float t = L * static_cast<float>(k) / 8;
      // The minus puts the leg fully forward at phase 0: in Walk it goes from -24 degrees to 24 at
      // half the cycle and back.
      float angle = -legSwing * std::cos(2 * Mathf::PI * (t / L + phase));
      keys.push_back({t, angle, 0, 0});
    }
    return Rotations(bone, keys);
  };
  auto knee = [&](const char* bone, float phase) {
    std::vector<Vector4> keys;
    for (int k = 0; k <= 8; ++k) {
      float t = L * static_cast<float>(k) / 8;
      // Folds while the leg swings forward (the second half of its cycle).
      float s = std::sin(2 * Mathf::PI * (t / L + phase));
      // A bend of 6 degrees always remains. In Walk the left knee holds 6 through the first half
      // and peaks at 6 + 45 = 51 three quarters through.
      keys.push_back({t, 6 + kneeFold * std::max(0.0f, -s), 0, 0});
    }
    return Rotations(bone, keys);
  };
  auto arm = [&](const char* bone, float phase, float out) {
    std::vector<Vector4> keys;
    for (int k = 0; k <= 8; ++k) {
      float t = L * static_cast<float>(k) / 8;
      // Opposite in sign to the leg of the same side and phase, so the left arm is back while the
      // left leg is forward. `out` is a constant z turn, negative on the left, that holds the arm
      // away from the body.
      keys.push_back({t, armSwing * std::cos(2 * Mathf::PI * (t / L + phase)), 0, out});
    }
    return Rotations(bone, keys);
  };
  BoneTrack hips{"Hips", {}, {}, {}};
  for (int k = 0; k <= 4; ++k) {
    float t = L * static_cast<float>(k) / 4;
    // Repeats the hips' height from BuildSkeleton, so change both together. Odd keys are the high
    // ones, when the legs pass each other; Walk goes 0.95, 0.975, 0.95, 0.975, 0.95.
    hips.positions.push_back({t, 0, 0.95f + (k % 2 ? bob : 0), 0});
  }
  // The hips turn 6 degrees each way about y while the spine below turns 4 the other way, which
  // offsets most of the twist in the chest.
  hips.rotations = {{0, 0, 6, 0}, {h, 0, -6, 0}, {L, 0, 6, 0}};
  return Clip(name, length,
              {hips, Rotations("Spine", {{0, lean, -4, 0}, {h, lean, 4, 0}, {L, lean, -4, 0}}),
               leg("LeftUpperLeg", 0), leg("RightUpperLeg", 0.5f), knee("LeftLowerLeg", 0),
               knee("RightLowerLeg", 0.5f), arm("LeftUpperArm", 0, -6),
               arm("RightUpperArm", 0.5f, 6), Rotations("LeftLowerArm", {{0, -elbow, 0, 0}}),
               Rotations("RightLowerArm", {{0, -elbow, 0, 0}})});
}

std::vector<std::shared_ptr<AnimationClip>> BuildLoops() {
  // The first and last keys of each moving track are equal, so the two-second loop joins up. The
  // lower arms hold a single key.
  auto idle = Clip(
      "Idle", 2,
      {Rotations("Chest", {{0, 0, 0, 0}, {1, -3, 0, 0}, {2, 0, 0, 0}}),
       Rotations("Head", {{0, 0, -8, 0}, {1, 3, 8, 0}, {2, 0, -8, 0}}),
       Rotations("LeftUpperArm", {{0, 0, 0, -7}, {1, 3, 0, -9}, {2, 0, 0, -7}}),
       Rotations("RightUpperArm", {{0, 0, 0, 7}, {1, 3, 0, 9}, {2, 0, 0, 7}}),
       Rotations("LeftLowerArm", {{0, -12, 0, 0}}), Rotations("RightLowerArm", {{0, -12, 0, 0}})});
  return {idle, Gait("Walk", 1.0f, 24, 45, 22, 18, 4, 0.025f),
          Gait("Run", 0.6f, 42, 95, 45, 85, 14, 0.05f)};
}

std::vector<std::shared_ptr<AnimationClip>> BuildPoses() {
  auto pose = [](const char* name, std::vector<BoneTrack> tracks) {
    auto clip = Clip(name, 1, std::move(tracks));
    clip->loop = false;
    return clip;
  };
  // One key at time 0 is enough, since BakeHuman samples the poses only there.
  auto key = [](const char* bone, float x, float y, float z) {
    return Rotations(bone, {{0, x, y, z}});
  };
  // Turns add up down the chain. In Curled the spine's 35 degrees and the chest's 25 tip the chest
  // 60 forward; positive x bends the upright spine forward though it swings a hanging limb back.
  return {pose("ArmsUp", {key("LeftUpperArm", -10, 0, -165), key("RightUpperArm", -10, 0, 165),
                          key("LeftLowerArm", -15, 0, 0), key("RightLowerArm", -15, 0, 0),
                          key("Head", -20, 0, 0), key("LeftUpperLeg", 0, 0, -8),
                          key("RightUpperLeg", 0, 0, 8)}),
          pose("Flailing", {key("LeftUpperArm", 30, 0, -120), key("RightUpperArm", -40, 0, 100),
                            key("LeftLowerArm", -70, 0, 0), key("RightLowerArm", -30, 0, 20),
                            key("LeftUpperLeg", -55, 0, 0), key("LeftLowerLeg", 70, 0, 0),
                            key("RightUpperLeg", 15, 0, 5), key("Spine", -10, 15, 0),
                            key("Head", -15, -20, 10)}),
          pose("Curled", {key("Spine", 35, 0, 0), key("Chest", 25, 0, 0), key("Head", 25, 0, 0),
                          key("LeftUpperLeg", -85, 0, 0), key("RightUpperLeg", -80, 0, 0),
                          key("LeftLowerLeg", 110, 0, 0), key("RightLowerLeg", 105, 0, 0),
                          key("LeftUpperArm", -75, 30, -10), key("RightUpperArm", -75, -30, 10),
                          key("LeftLowerArm", -95, 0, 0), key("RightLowerArm", -95, 0, 0)})};
}

}  // namespace

HumanModel BuildHumanModel() {
  HumanModel model;
  model.skeleton = BuildSkeleton();
  MeshBuilder builder;
  BuildBody(builder);
  BuildLimbs(builder);
  model.skin = std::make_shared<SkinnedMesh>(builder.Finish());
  // Starts at 1 because level 0 is already the skin's own triangles, so coarserTriangles[0] holds
  // level 1.
  for (int level = 1; level < kHumanDetailLevels; ++level)
    model.coarserTriangles.push_back(builder.TrianglesAt(level));
  // The vertex weights refer to bones by BoneId, so these have to come from the skeleton built in
  // that same order.
  model.skin->bindPoses = model.skeleton.InverseBindPoses();
  model.loops = BuildLoops();
  model.poses = BuildPoses();
  return model;
}

}  // namespace lump::human
