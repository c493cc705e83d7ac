#include "tools/props/prop_models.h"

#include <cmath>

#include "tools/props/prop_mesh_builder.h"

namespace lump::props {
namespace {

const Color kWood = Fixed(150, 102, 60);
const Color kDarkWood = Fixed(104, 70, 42);
const Color kWhite = Fixed(242, 242, 236);
const Color kSteel = Fixed(92, 98, 108);
const Color kLeaf = Fixed(70, 150, 62);
const Color kDarkLeaf = Fixed(46, 112, 52);

// A round park tree, 2.5 m: trunk and three clumps of leaves.
Mesh Tree() {
  PropMeshBuilder b;
  b.Frustum({0, 0, 0}, 0.22f, 0.16f, 1.3f, 8, kDarkWood);
  b.Sphere({0, 1.75f, 0}, {0.85f, 0.75f, 0.85f}, 10, 6, kLeaf);
  b.Sphere({0.45f, 1.45f, 0.2f}, {0.55f, 0.5f, 0.55f}, 8, 5, kDarkLeaf);
  b.Sphere({-0.4f, 1.5f, -0.25f}, {0.5f, 0.45f, 0.5f}, 8, 5, kDarkLeaf);
  return b.Build();
}

// A snowy pine, 3.4 m: three stacked cones on a stub of trunk.
Mesh PineTree() {
  PropMeshBuilder b;
  b.Frustum({0, 0, 0}, 0.2f, 0.16f, 0.6f, 8, kDarkWood);
  b.Frustum({0, 0.5f, 0}, 1.1f, 0, 1.4f, 10, Fixed(40, 98, 70));
  b.Frustum({0, 1.3f, 0}, 0.85f, 0, 1.3f, 10, Fixed(48, 112, 78));
  b.Frustum({0, 2.1f, 0}, 0.6f, 0, 1.3f, 10, Fixed(56, 124, 86));
  b.Frustum({0, 3.0f, 0}, 0.25f, 0, 0.4f, 10, kWhite);
  return b.Build();
}

// A palm, 3.7 m: a leaning trunk of stacked blocks and drooping fronds.
Mesh PalmTree() {
  PropMeshBuilder b;
  for (int i = 0; i < 6; ++i) {
    const float t = static_cast<float>(i);
    b.Box({0, 0.28f + 0.55f * t, 0.04f * t * t}, {0.34f - 0.02f * t, 0.56f, 0.34f - 0.02f * t},
          i % 2 ? Fixed(160, 120, 78) : Fixed(136, 98, 60), 0, -4.0f * t);
  }
  const Vector3 crown{0, 3.45f, 1.0f};
  for (int i = 0; i < 6; ++i) {
    const float yaw = 60.0f * static_cast<float>(i);
    const float rad = yaw * 3.14159265f / 180.0f;
    const Vector3 out{std::sin(rad) * 0.8f, -0.15f, std::cos(rad) * 0.8f};
    b.Box(crown + out, {0.5f, 0.06f, 1.7f}, i % 2 ? kLeaf : kDarkLeaf, yaw, -22);
  }
  b.Sphere(crown, {0.28f, 0.22f, 0.28f}, 8, 5, Fixed(120, 86, 40));
  return b.Build();
}

// A deck chair, 0.9 m: a wooden frame and a striped sling (paint and white).
Mesh BeachChair() {
  PropMeshBuilder b;
  for (float x : {-0.33f, 0.33f}) {
    b.Box({x, 0.26f, 0.35f}, {0.06f, 0.06f, 1.3f}, kWood, 0, 20);
    b.Box({x, 0.45f, -0.3f}, {0.06f, 0.06f, 1.0f}, kWood, 0, -55);
  }
  for (int i = 0; i < 5; ++i) {
    const float z = -0.45f + 0.22f * static_cast<float>(i);
    const float y = 0.32f + 0.18f * static_cast<float>(i < 2 ? 2 - i : 0);
    b.Box({0, y + (i < 2 ? 0.2f : 0.0f), z}, {0.6f, 0.04f, 0.24f}, i % 2 ? kWhite : Paint(), 0,
          i < 2 ? -55.0f : -8.0f);
  }
  return b.Build();
}

// A parasol, 2.3 m: a pole, a painted canopy with a white crown.
Mesh Umbrella() {
  PropMeshBuilder b;
  b.Frustum({0, 0, 0}, 0.3f, 0.22f, 0.12f, 10, kWhite);
  b.Frustum({0, 0.1f, 0}, 0.04f, 0.04f, 2.0f, 6, kWhite);
  b.Frustum({0, 1.75f, 0}, 1.25f, 0.05f, 0.5f, 12, Paint());
  b.Frustum({0, 2.2f, 0}, 0.12f, 0, 0.1f, 6, kWhite);
  return b.Build();
}

// A street lamp, 2.8 m: a foot, a pole, an arm and a glowing head.
Mesh LampPost() {
  PropMeshBuilder b;
  b.Frustum({0, 0, 0}, 0.2f, 0.14f, 0.3f, 8, Fixed(52, 56, 62));
  b.Frustum({0, 0.3f, 0}, 0.07f, 0.06f, 2.3f, 8, Fixed(52, 56, 62));
  b.Box({0, 2.55f, 0.25f}, {0.1f, 0.08f, 0.6f}, Fixed(52, 56, 62));
  b.Box({0, 2.45f, 0.5f}, {0.26f, 0.14f, 0.3f}, Fixed(52, 56, 62));
  b.Box({0, 2.36f, 0.5f}, {0.2f, 0.06f, 0.24f}, Fixed(255, 236, 160));
  return b.Build();
}

// A market stall, 2.6 m: a counter, four posts and a striped awning.
Mesh MarketStall() {
  PropMeshBuilder b;
  b.Box({0, 0.45f, 0}, {2.2f, 0.9f, 1.1f}, kWood);
  b.Box({0, 0.93f, 0}, {2.3f, 0.06f, 1.2f}, kDarkWood);
  for (float x : {-1.05f, 1.05f})
    for (float z : {-0.5f, 0.5f}) b.Box({x, 1.45f, z}, {0.08f, 1.0f, 0.08f}, kDarkWood);
  for (int i = 0; i < 6; ++i) {
    const float x = -1.0f + 0.4f * static_cast<float>(i);
    b.Box({x + 0.2f, 2.1f, 0}, {0.4f, 0.05f, 1.6f}, i % 2 ? kWhite : Paint(), 0, 14);
  }
  // Fruit on the counter: a few round heaps.
  const Color fruit[3] = {Fixed(232, 72, 48), Fixed(246, 186, 40), Fixed(110, 180, 60)};
  for (int i = 0; i < 3; ++i)
    b.Sphere({-0.7f + 0.7f * static_cast<float>(i), 1.05f, 0.1f}, {0.3f, 0.14f, 0.25f}, 8, 4,
             fruit[i]);
  return b.Build();
}

// A shipping container, 2.6 x 2.4 x 6 m: painted, ribbed, with door bars.
Mesh Container() {
  PropMeshBuilder b;
  b.Box({0, 1.3f, 0}, {2.4f, 2.6f, 6.0f}, Paint());
  for (int i = 0; i < 9; ++i) {
    const float z = -2.6f + 0.65f * static_cast<float>(i);
    b.Box({0, 1.3f, z}, {2.48f, 2.5f, 0.14f}, Paint());
  }
  b.Box({0, 2.62f, 0}, {2.44f, 0.06f, 6.04f}, Fixed(200, 200, 196));
  for (float x : {-0.5f, 0.5f}) b.Box({x, 1.3f, -3.02f}, {0.06f, 2.3f, 0.06f}, kSteel);
  return b.Build();
}

// A small motor boat, 1.3 m high and 4.2 m long: painted hull, white deck and cabin.
Mesh Boat() {
  PropMeshBuilder b;
  b.Box({0, 0.35f, -0.2f}, {1.6f, 0.7f, 3.4f}, Paint());
  b.Box({0, 0.42f, 1.7f}, {1.1f, 0.56f, 1.0f}, Paint(), 0, -12);
  b.Box({0, 0.73f, -0.1f}, {1.5f, 0.06f, 3.6f}, kWhite);
  b.Box({0, 1.0f, -0.6f}, {1.1f, 0.5f, 1.2f}, kWhite);
  b.Box({0, 1.05f, 0.05f}, {1.0f, 0.34f, 0.08f}, Fixed(70, 120, 170), 0, -20);
  b.Box({0, 0.55f, -1.95f}, {0.3f, 0.5f, 0.3f}, Fixed(60, 60, 66));
  return b.Build();
}

// A traffic cone, 0.75 m: orange with a white band on a square foot.
Mesh TrafficCone() {
  PropMeshBuilder b;
  b.Box({0, 0.03f, 0}, {0.5f, 0.06f, 0.5f}, Fixed(40, 40, 44));
  b.Frustum({0, 0.06f, 0}, 0.2f, 0.13f, 0.3f, 10, Fixed(250, 110, 30));
  b.Frustum({0, 0.36f, 0}, 0.13f, 0.1f, 0.12f, 10, kWhite);
  b.Frustum({0, 0.48f, 0}, 0.1f, 0.02f, 0.27f, 10, Fixed(250, 110, 30));
  return b.Build();
}

// A snowman, 1.8 m: three balls, a carrot nose, a hat and a painted scarf.
Mesh Snowman() {
  PropMeshBuilder b;
  b.Sphere({0, 0.46f, 0}, {0.5f, 0.46f, 0.5f}, 12, 8, kWhite);
  b.Sphere({0, 1.05f, 0}, {0.36f, 0.34f, 0.36f}, 12, 8, kWhite);
  b.Sphere({0, 1.45f, 0}, {0.25f, 0.24f, 0.25f}, 10, 7, kWhite);
  b.Frustum({0, 1.27f, 0}, 0.3f, 0.28f, 0.1f, 12, Paint());
  b.Box({0, 1.47f, 0.3f}, {0.06f, 0.06f, 0.22f}, Fixed(240, 120, 30), 0, 0);
  b.Frustum({0, 1.63f, 0}, 0.26f, 0.26f, 0.03f, 10, Fixed(30, 30, 34));
  b.Frustum({0, 1.65f, 0}, 0.16f, 0.16f, 0.18f, 10, Fixed(30, 30, 34));
  return b.Build();
}

// A park bench with iron ends, 0.85 m, 1.8 m long (along x).
Mesh ParkBench() {
  PropMeshBuilder b;
  for (float x : {-0.75f, 0.75f}) {
    b.Box({x, 0.22f, 0}, {0.08f, 0.44f, 0.5f}, Fixed(40, 44, 48));
    b.Box({x, 0.6f, -0.2f}, {0.08f, 0.5f, 0.08f}, Fixed(40, 44, 48));
  }
  for (int i = 0; i < 3; ++i)
    b.Box({0, 0.46f, -0.15f + 0.17f * static_cast<float>(i)}, {1.8f, 0.05f, 0.14f}, Paint());
  for (int i = 0; i < 2; ++i)
    b.Box({0, 0.62f + 0.18f * static_cast<float>(i), -0.25f}, {1.8f, 0.12f, 0.05f}, Paint(), 0, -8);
  return b.Build();
}

}  // namespace

std::vector<PropModel> AllPropModels() {
  std::vector<PropModel> models;
  models.push_back({"Tree", Tree()});
  models.push_back({"PineTree", PineTree()});
  models.push_back({"PalmTree", PalmTree()});
  models.push_back({"BeachChair", BeachChair()});
  models.push_back({"Umbrella", Umbrella()});
  models.push_back({"LampPost", LampPost()});
  models.push_back({"MarketStall", MarketStall()});
  models.push_back({"Container", Container()});
  models.push_back({"Boat", Boat()});
  models.push_back({"TrafficCone", TrafficCone()});
  models.push_back({"Snowman", Snowman()});
  models.push_back({"ParkBench", ParkBench()});
  return models;
}

}  // namespace lump::props
