#pragma once
// A world for UI tests: a headless render system on a 540x960 screen, an
// input service fed by hand, the UI system and one canvas at the
// reference resolution 1080x1920 (so one canvas unit is half a pixel).

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/headless_render_device.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace lump::testing {

// Reports whatever the test put in `next`, on the input service's screen.
class HandPointer final : public PointerSource {
 public:
  PointerState next;
  void Sample(double, PointerState& state) override {
    int w = state.screenWidth, h = state.screenHeight;
    state = next;
    state.screenWidth = w, state.screenHeight = h;
  }
};

struct UiWorld {
  static constexpr int kWidth = 540, kHeight = 960;

  World world;
  HeadlessRenderDevice& device = *new HeadlessRenderDevice(LUMP_SOURCE_DIR "/assets/shaders");
  RenderSystem& render =
      world.Install(std::make_unique<RenderSystem>(world, std::unique_ptr<RenderDevice>(&device)));
  HandPointer& pointer = *new HandPointer;
  InputSystem& input = world.Install(std::make_unique<InputSystem>(
      world, std::unique_ptr<PointerSource>(&pointer), kWidth, kHeight));
  UiSystem& ui = world.Install(std::make_unique<UiSystem>(world));
  GameObject& canvasObject = world.CreateGameObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();

  UiWorld() { render.SetScreenSize(kWidth, kHeight); }

  // An element pinned at `anchor` of its parent, `size` canvas units, pivot in the middle.
  RectTransform& Element(const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                         Transform* parent = nullptr) {
    GameObject& go = world.CreateGameObject(name, parent ? parent : &canvasObject.transform());
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
  }

  void Touch(TouchPhase phase, Vector2 at) {
    pointer.next = {};
    pointer.next.isTouchSource = true;
    pointer.next.touchCount = 1;
    pointer.next.touches[0] = {0, at, phase, std::nullopt};
    world.Frame(1.0f / 60);
  }
  void NoTouch() {
    pointer.next = {};
    world.Frame(1.0f / 60);
  }
  void Tap(Vector2 at) { Drag(at, at); }
  void Drag(Vector2 from, Vector2 to) {
    Touch(TouchPhase::Began, from);
    Touch(TouchPhase::Moved, to);
    Touch(TouchPhase::Ended, to);
    NoTouch();
  }
};

}  // namespace lump::testing
