// What the screen's UI, the 3D texts and the tweens cost per frame: a play
// screen like the game's (money labels, four shop buttons with sprites and
// two labels each, a faded result panel, a pool of bank-note icons), drawn
// through the headless device, so the figures are the CPU side only.

#include <benchmark/benchmark.h>

#include <cstdio>

#include <string>

#include "platform/core/world.h"
#include "platform/render/bold_font_for_tests.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/canvas_group_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

namespace lump {
namespace {

// The world owns the systems and objects, and this struct keeps references to them. `world` must
// stay the first member: members are initialised in declaration order, and the ones below call it.
struct PlayScreen {
  World world;
  RenderSystem& render = world.Install(std::make_unique<RenderSystem>(
      world, std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")));
  UiSystem& ui = world.Install(std::make_unique<UiSystem>(world));
  GameObject& canvas = world.CreateGameObject("Canvas");
  std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>(std::make_shared<Texture2D>(96, 48));

  PlayScreen() {
    canvas.AddComponent<Canvas>();
    Label(canvas.transform(), {0.5f, 1}, {0, -80}, "$1.23K");
    Label(canvas.transform(), {0.5f, 1}, {0, -200}, "$0/sec");
    // The anchors run from 0.2 to 0.8 across the canvas: i = 2 gives 0.2 + 0.4 = 0.6.
    for (int i = 0; i < 4; ++i) {
      RectTransform& button =
          Element(canvas.transform(), {0.2f + 0.2f * i, 0}, {0, 150}, {200, 240});
      button.gameObject().AddComponent<UiImage>().SetSprite(sprite);
      button.gameObject().AddComponent<Button>();
      // Both labels are children of the button, so their anchors are fractions of it: 0.7 and 0.3
      // put one above the other.
      Label(button.transform(), {0.5f, 0.7f}, {0, 0}, "$12.5K");
      Label(button.transform(), {0.5f, 0.3f}, {0, 0}, "3 / 10");
    }
    RectTransform& panel = Element(canvas.transform(), {0.5f, 0.5f}, {0, 0}, {700, 300});
    panel.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    panel.gameObject().AddComponent<UiImage>();
    // Each icon is 60 wide and sits 10 to the right of the last, so neighbours overlap by 50; the
    // offsets run from 0 to 190.
    for (int i = 0; i < 20; ++i)
      Element(canvas.transform(), {0.5f, 0.8f}, {i * 10.0f, 0}, {60, 30})
          .gameObject()
          .AddComponent<UiImage>()
          .SetSprite(sprite);
  }
  RectTransform& Element(Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rt = world.CreateGameObject("Element", &parent).AddComponent<RectTransform>();
    // Both anchors take the same point, so the element is pinned there and does not stretch with
    // its parent; `size` is then its whole size.
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
  }
  void Label(Transform& parent, Vector2 anchor, Vector2 position, const char* text) {
    Text& t = Element(parent, anchor, position, {400, 100}).gameObject().AddComponent<Text>();
    t.SetFont(testing::BoldFont());
    t.SetText(text);
    t.SetRaycastTarget(false);
  }
};

void BM_DrawPlayScreen(benchmark::State& state) {
  // Built before the loop, so that only Render is timed; the counters are read after it for the
  // same reason.
  PlayScreen screen;
  for (auto _ : state) screen.render.Render();
  state.counters["quads"] = screen.render.Device().Stats().quads;
  state.counters["drawCalls"] = screen.render.Device().Stats().drawCalls;
}
BENCHMARK(BM_DrawPlayScreen);

// One hit test, as the event system makes on every press and drag.
void BM_HitTestPlayScreen(benchmark::State& state) {
  PlayScreen screen;
  // DoNotOptimize keeps the result in use, so the compiler cannot drop the call.
  for (auto _ : state) benchmark::DoNotOptimize(screen.ui.IsPointerOverUi({200, 100}));
}
BENCHMARK(BM_HitTestPlayScreen);

// Income bubbles: N 3D texts, each showing a new amount every frame or not.
void BM_TextMeshes(benchmark::State& state) {
  World world;
  RenderSystem& render = world.Install(std::make_unique<RenderSystem>(
      world, std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")));
  GameObject& eye = world.CreateGameObject("Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  std::vector<TextMesh*> texts;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& go = world.CreateGameObject("Bubble");
    // Ten texts to a row, rows one unit apart in depth. i / 10 is an integer division, so text 37
    // stands at x = 7, z = 8.
    go.transform().SetPosition({static_cast<float>(i % 10), 1, 5.0f + i / 10});
    TextMesh& t = go.AddComponent<TextMesh>();
    t.SetFont(testing::BoldFont());
    t.SetText("$120");
    texts.push_back(&t);
  }
  const bool changing = state.range(1) != 0;
  int n = 0;
  for (auto _ : state) {
    if (changing)
      for (TextMesh* t : texts) {
        char label[16];
        // The amounts cycle through 100 to 999, so a label keeps four characters and only its
        // digits change. n runs on across texts and frames: with 10 texts each one moves on by 10
        // per frame, so no text gets the same label twice running. The formatting is inside the
        // timed loop and counts in the figure.
        std::snprintf(label, sizeof label, "$%d", 100 + n++ % 900);
        t->SetText(label);
      }
    render.Render();
  }
}
// Crosses the two lists into four runs; the first value arrives as range(0), the second as
// range(1).
BENCHMARK(BM_TextMeshes)->ArgsProduct({{10, 100}, {0, 1}})->ArgNames({"texts", "newText"});

// The tween runner's frame with N fades running.
void BM_TweenFrame(benchmark::State& state) {
  World world;
  TweenSystem& tweens = world.Install(std::make_unique<TweenSystem>(world));
  // A fade of 1e9 seconds does not end during the run, so the number of running tweens stays the
  // same.
  for (int i = 0; i < state.range(0); ++i)
    Fade(world.CreateGameObject("Group").AddComponent<CanvasGroup>(), 0.0f, 1e9f, Ease::OutCubic);
  world.Frame(1.0f / 60);
  for (auto _ : state) tweens.OnFrameStart();
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace lump

BENCHMARK_MAIN();
