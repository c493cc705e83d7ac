#pragma once
// The world's UI service (world().Ui()): the canvases, the event system and
// the drawing of the UI over the scene.
//
// Install it after the InputSystem and the RenderSystem: it reads the
// pointer at the start of each frame, after the input service sampled it,
// and draws as the render system's last overlay, after the 3D text. Without
// a render system it draws nothing; without input nothing presses.
//
// Layout is worked out from the canvases down whenever it is needed, so it
// always follows the screen size and whatever game code changed.

#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/subsystem.h"
#include "platform/render/quad_batch.h"
#include "platform/render/render_overlay.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_rect.h"

namespace lump {

class Button;
class Canvas;
class Graphic;
class RenderSystem;
class Selectable;
class World;

class UiSystem final : public Subsystem, public RenderOverlay {
 public:
  static constexpr ServiceSlot kServiceSlot = ServiceSlot::Ui;

  // Picks up the canvases and selectables already enabled in `world`.
  explicit UiSystem(World& world);
  ~UiSystem() override;

  // The screen size is the render system's, else the pointer's screen.
  UiScreen Screen() const;
  const SafeAreaInsets& GetSafeArea() const { return _safeArea; }
  void SetSafeArea(const SafeAreaInsets& insets) { _safeArea = insets; }
  // The height of the ad banner at the bottom of the safe area, set by the
  // ad SDK while one shows; SafeArea panels end above it, and points on it
  // count as over the UI (IsPointerOverUi), for game code that leaves taps
  // on the UI alone.
  float BannerHeight() const { return _bannerHeight; }
  void SetBannerHeight(float pixels) { _bannerHeight = pixels; }

  EventSystem& Events() { return _events; }
  // Every button's click, after the button's own listeners (for the tap sound).
  Event<Button&>& OnAnyButtonClick() { return _onAnyButtonClick; }
  // While something drawn over the whole UI is up (a full-screen ad, the ad
  // debugger), presses reach no element and every point counts as over the
  // UI, so taps meant for the overlay click nothing below it.
  bool IsCoveredByOverlay() const { return _coveredByOverlay; }
  void SetCoveredByOverlay(bool covered) { _coveredByOverlay = covered; }
  // Replaces `hits` with the graphics under `screenPoint` that take the
  // pointer, topmost first.
  void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits);
  bool IsPointerOverUi(Vector2 screenPoint);

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  void Add(Selectable& selectable);
  void Remove(Selectable& selectable);
  int CanvasCount() const { return static_cast<int>(_canvases.size()); }

  void OnFrameStart() override;
  void DrawOverlay(RenderDevice& device, const Camera* camera) override;

 private:
  struct Node {
    Graphic* graphic;
    RectFrame frame;
    float opacity;
    bool blocksRaycasts;
  };
  class Batcher;
  // Every enabled graphic of the root canvases, in drawing order.
  void CollectNodes();
  void CollectFrom(const Transform& t, const RectFrame& frame, float opacity, bool blocks,
                   const UiScreen& screen);

  World& _world;
  RenderSystem* _render = nullptr;
  SafeAreaInsets _safeArea;
  float _bannerHeight = 0;
  bool _coveredByOverlay = false;
  EventSystem _events;
  Event<Button&> _onAnyButtonClick;
  std::vector<Canvas*> _canvases;  // in the order they were enabled
  std::vector<Selectable*> _selectables;
  std::vector<Canvas*> _sortedCanvases;
  std::vector<Node> _nodes;
  std::vector<Graphic*> _hits;
  std::unique_ptr<Batcher> _batcher;
};

// The screen UI lays out on: the UI system's, else the render system's or
// the pointer's screen without insets, else the default portrait screen.
UiScreen UiScreenOf(World& world);

}  // namespace lump
