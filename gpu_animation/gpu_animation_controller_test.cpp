/*
 * Drives the animation controller through a small world and checks what reaches the renderer's
 * property block. The fixture writes a data asset and a prefab as JSON, loads them through the
 * store and instantiates the character, so the path from file to block is covered. Tests change
 * the controller, call Step, then read the block back with Written. Make has to come first,
 * because it sets the renderer that Written reads, and a log sink captures the error messages.
 */
#include "gpu_animation/gpu_animation_controller.h"

#include <gtest/gtest.h>

#include "gpu_animation/gpu_animation_types.h"
#include "platform/assets/assets_test_support.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render_types.h"

namespace lump {
namespace {

// A data asset as the baker writes it, with the given (name, frames) entries.
std::string DataJson(const std::string& entries) {
  // The fixture's three entries total 90 frames; at 300 vertices that is 27,000 records, which fit
  // the 256 x 128 = 32,768 texels, so Validate accepts the set.
  return R"({"type": "GPUAnimationDataScriptableObject", "FPS": 20, "TotalDuration": 4.5,
             "TotalFrames": 90, "TextureWidth": 256, "TextureHeight": 128, "VertexCount": 300,
             "GPUAnimationFrames": [)" +
         entries + "]}";
}

// Characters are built from a prefab, the way the levels build humans.
class GPUAnimationControllerTest : public testing::AssetFolderTest {
 protected:
  GPUAnimationControllerTest() {
    RegisterRenderTypes(registry);
    RegisterGPUAnimationTypes(registry);
    OpenStore();
    // The world takes ownership of the sink; _log is a plain pointer into it and is valid as long
    // as the world is.
    _log = &static_cast<MemoryLogSink&>(world.Log().AddSink(std::make_unique<MemoryLogSink>()));
    Write("data/Set.json", DataJson(R"({"AnimationName": "Idle", "Frames": 30},
                                       {"AnimationName": "Walk", "Frames": 20},
                                       {"AnimationName": "Run", "Frames": 40})"));
  }

  // A character whose controller plays `data` ("" for none) from entry
  // `editorIndex`; Awake runs when `active`.
  GPUAnimationController& Make(const std::string& data, int editorIndex = 0, bool active = true) {
    std::string asset = data.empty() ? "null" : R"({"asset": ")" + data + R"("})";
    Write("prefabs/Human.json", R"({"name": "Human_7", "components": [
        {"type": "MeshRenderer"},
        {"type": "GPUAnimationController", "_meshRenderer": {"ref": "#MeshRenderer"},
         "_gpuAnimationDataScriptableObject": )" +
                                    asset + R"(, "_currentGPUAnimationFrameIndex": )" +
                                    std::to_string(editorIndex) + "}]}");
    // Every call rewrites the same path, so a template loaded by an earlier call has to be dropped
    // or its old asset and index could be used again.
    store->Unload("prefabs/Human.json");
    GameObject& templ = store->LoadTemplate("prefabs/Human.json");
    GameObject& go = world.Instantiate(templ);
    go.SetActive(active);
    // Written follows the character made last: a second Make in one test redirects it to the new
    // renderer.
    _renderer = go.GetComponent<MeshRenderer>();
    return *go.GetComponent<GPUAnimationController>();
  }

  // One frame of exactly one fixed delta. Values set on the controller are expected in the block
  // after this call, not before it.
  void Step() { world.Frame(world.Time().FixedDeltaTime()); }
  // Reads into a fresh block, so nothing from an earlier read can pass for a written value. A
  // missing property fails the test without stopping it.
  float Written(const char* property) const {
    MaterialPropertyBlock b;
    _renderer->GetPropertyBlock(b);
    EXPECT_TRUE(b.HasProperty(ShaderProperty::Id(property))) << property;
    return b.GetFloat(property);
  }

  MemoryLogSink* _log;
  // Null until Make runs.
  MeshRenderer* _renderer = nullptr;
};

// With 30, 20 and 40 frames the entries start at 0, 30 and 30 + 20 = 50. They are played out of
// order, 2, 0, 1, so a start that built on the previously played entry would show up. Name lookup
// is case-sensitive.
TEST_F(GPUAnimationControllerTest, EntriesStartAfterTheFramesOfThoseBeforeThem) {
  auto& c = Make("data/Set");
  struct Case {
    int index;
    float initial, frames;
  } cases[] = {{2, 50, 40}, {0, 0, 30}, {1, 30, 20}};
  for (const Case& k : cases) {
    c.PlayAnimation(k.index);
    Step();
    EXPECT_EQ(Written("_BakedCurrentAnimationInitialFrame"), k.initial) << k.index;
    EXPECT_EQ(Written("_BakedCurrentAnimationFrames"), k.frames) << k.index;
  }
  EXPECT_EQ(c.AnimationNames(), (std::vector<std::string>{"Idle", "Walk", "Run"}));
  EXPECT_TRUE(c.HasAnimation("Run"));
  EXPECT_FALSE(c.HasAnimation("run"));
}

TEST_F(GPUAnimationControllerTest, EveryStepWritesTheTenValuesOfTheAssetAndController) {
  auto& c = Make("data/Set", 1);
  c.SetAnimationSpeed(1.5f);
  c.SetAnimationOffset(0.25f);
  Step();
  struct Case {
    const char* property;
    float value;
  } cases[] = {{"_VertexCount", 300},
               {"_AnimationSpeed", 1.5f},
               {"_BakedAnimationTimeOffset", 0.25f},
               {"_BakedAnimationFPS", 20},
               {"_BakedAnimationTotalDuration", 4.5f},
               {"_BakedAnimationTotalFrames", 90},
               {"_BakedCurrentAnimationInitialFrame", 30},
               {"_BakedCurrentAnimationFrames", 20},
               {"_BakedTextureWidth", 256},
               {"_BakedTextureHeight", 128}};
  for (const Case& k : cases) EXPECT_EQ(Written(k.property), k.value) << k.property;
}

// Unchanged values are not written again, yet a block that someone else
// replaced meanwhile gets them back at the next step.
TEST_F(GPUAnimationControllerTest, ABlockReplacedBetweenStepsGetsTheValuesBack) {
  Make("data/Set", 1);
  Step();
  // The empty block wipes the written values while the controller's own state stays the same.
  // Comparing against its last written values alone would miss the loss.
  _renderer->SetPropertyBlock(MaterialPropertyBlock{});
  Step();
  EXPECT_EQ(Written("_BakedCurrentAnimationFrames"), 20);
  EXPECT_EQ(Written("_BakedTextureHeight"), 128);
}

// Walk appears at index 1, starting at frame 10, and at index 2, which would start at 10 + 20 =
// 30. The initial frame of 10 therefore confirms that the first one was picked.
TEST_F(GPUAnimationControllerTest, NamesPickTheFirstMatchAndUnknownNamesChangeNothing) {
  Write("data/Twice.json", DataJson(R"({"AnimationName": "Idle", "Frames": 10},
                                       {"AnimationName": "Walk", "Frames": 20},
                                       {"AnimationName": "Walk", "Frames": 30})"));
  auto& c = Make("data/Twice");
  c.PlayAnimation(std::string("Walk"));
  EXPECT_EQ(c.CurrentAnimationIndex(), 1);
  EXPECT_EQ(c.CurrentAnimationInitialFrame(), 10);
  c.PlayAnimation(std::string("walk"));  // case matters
  EXPECT_EQ(c.CurrentAnimationIndex(), 1);
  EXPECT_TRUE(_log->Contains(
      "error: [GPUAnimationController] animation is not found - obj name: Human_7, animation "
      "name: walk"));
  // The list has three entries, so 3 is the first index past its end.
  c.PlayAnimation(3);  // outside the list: logged, nothing changes
  EXPECT_EQ(c.CurrentAnimationIndex(), 1);
  EXPECT_TRUE(_log->Contains("animation index is out of range - obj name: Human_7, index: 3"));
}

TEST_F(GPUAnimationControllerTest, PauseWritesSpeedZeroAtTheNextStepAndKeepsTheRest) {
  auto& c = Make("data/Set", 2);
  Step();
  MaterialPropertyBlock before;
  _renderer->GetPropertyBlock(before);
  c.PauseAnimation();
  EXPECT_EQ(Written("_AnimationSpeed"), 1);  // not before the step
  Step();
  MaterialPropertyBlock after;
  _renderer->GetPropertyBlock(after);
  // Equal sizes show that pausing added no property; the loop then compares values by id, and must
  // not run on blocks that differ in size.
  ASSERT_EQ(after.Entries().size(), before.Entries().size());
  for (const auto& e : before.Entries()) {
    // A float property sits in the x component of its entry; the speed is the one value expected
    // to change, from 1 to 0.
    float expected = e.id == ShaderProperty::Id("_AnimationSpeed") ? 0 : e.value.x;
    EXPECT_EQ(after.GetFloat(e.id), expected) << ShaderProperty::Name(e.id);
  }
}

// The colour shares the block with the values written at each step, so a step has to add to the
// block rather than replace it. Two steps are run to cover the repeated write as well as the
// first.
TEST_F(GPUAnimationControllerTest, ColourWorksBeforeCreationAndSurvivesTheSteps) {
  auto& c = Make("data/Set", 0, false);
  c.SetColor(Color::Red());  // Awake has not run yet
  MaterialPropertyBlock b;
  _renderer->GetPropertyBlock(b);
  EXPECT_EQ(b.GetColor("_CustomColor"), Color::Red());
  c.gameObject().SetActive(true);
  Step();
  Step();
  _renderer->GetPropertyBlock(b);
  EXPECT_EQ(b.GetColor("_CustomColor"), Color::Red());
  EXPECT_EQ(b.GetFloat("_VertexCount"), 300);
}

// Switching the runtime flag off stops the writes made by a step, while SetColor goes to the block
// at once, which leaves exactly one entry.
TEST_F(GPUAnimationControllerTest, OffOrWithoutAssetNothingIsWrittenButColourStillIs) {
  auto& off = Make("data/Set");
  off.SetIsRuntime(false);
  Step();
  MaterialPropertyBlock b;
  _renderer->GetPropertyBlock(b);
  EXPECT_TRUE(b.IsEmpty());
  off.SetColor(Color::Blue());
  _renderer->GetPropertyBlock(b);
  EXPECT_EQ(b.Entries().size(), 1u);

  // The new character has its own renderer and block. Since b still holds the blue entry, finding
  // it empty also relies on GetPropertyBlock replacing the previous contents.
  auto& none = Make("");
  Step();
  _renderer->GetPropertyBlock(b);
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_TRUE(none.AnimationNames().empty());
}

// An asset given after creation without PlayAnimation plays the editor's
// entry instead of writing empty frame values.
TEST_F(GPUAnimationControllerTest, AnAssetGivenLaterPlaysTheEditorChosenEntry) {
  // Index 2 is stored while there is no list to check it against; once the asset arrives it
  // selects Run, which starts at 30 + 20 = 50.
  auto& c = Make("", 2);
  c.SetAnimationData(store->Load<GPUAnimationDataScriptableObject>("data/Set"));
  Step();
  EXPECT_EQ(Written("_BakedCurrentAnimationInitialFrame"), 50);
  EXPECT_EQ(Written("_BakedCurrentAnimationFrames"), 40);
}

// A broken set would send the shader outside its textures: it is logged
// once and nothing is written.
TEST_F(GPUAnimationControllerTest, BrokenAnimationDataIsLoggedAndNotPlayed) {
  // Each text breaks one rule of Validate. In the last, 6 frames of 3 vertices need 18 texels and
  // a 4 x 4 texture has 16.
  struct Case {
    const char* json;
    const char* problem;
  } cases[] = {
      {R"({"type": "GPUAnimationDataScriptableObject", "TextureWidth": 0, "TextureHeight": 4})",
       "texture size 0 x 4"},
      {R"({"type": "GPUAnimationDataScriptableObject", "TextureWidth": 4, "TextureHeight": 4,
          "VertexCount": 3, "GPUAnimationFrames": [{"AnimationName": "A", "Frames": -2}]})",
       "negative frame count"},
      {R"({"type": "GPUAnimationDataScriptableObject", "TextureWidth": 4, "TextureHeight": 4,
          "VertexCount": 3, "GPUAnimationFrames": [{"AnimationName": "A", "Frames": 6}]})",
       "6 frames of 3 vertices do not fit a 4 x 4 texture"},
  };
  for (const Case& c : cases) {
    Write("data/Broken.json", c.json);
    // The cases share one path, so the asset of the previous case must be unloaded for the new
    // text to be read.
    store->Unload("data/Broken.json");
    _log->Clear();
    Make("data/Broken");
    Step();
    // The second step would expose an error that is logged again on every step.
    Step();
    MaterialPropertyBlock b;
    _renderer->GetPropertyBlock(b);
    EXPECT_TRUE(b.IsEmpty()) << c.problem;
    int logged = 0;
    for (const std::string& line : _log->Lines())
      logged += line.find(c.problem) != std::string::npos &&
                line.find("data/Broken.json") != std::string::npos;
    // A line counts when it names both the problem and the asset's file, so the message has to
    // tell which asset to repair.
    EXPECT_EQ(logged, 1) << c.problem;
  }
}

// Hiding goes straight to the renderer, so no step is needed before the flag changes.
TEST_F(GPUAnimationControllerTest, VisibilityIsTheRenderersEnabledFlag) {
  auto& c = Make("data/Set");
  c.SetVisible(false);
  EXPECT_FALSE(_renderer->Enabled());
  c.SetVisible(true);
  EXPECT_TRUE(_renderer->Enabled());
}

}  // namespace
}  // namespace lump
