/*
 * Keeps the enabled canvases and selectables, and turns the canvases into one flat list of
 * graphics in back-to-front order. Drawing walks that list forwards and batches its quads; hit
 * testing walks it backwards, so the topmost graphic comes first. Both rebuild the list before
 * using it, in a buffer they share, so its contents last only until the next draw or raycast.
 * Pointer events are processed at the start of the frame, the drawing when the render system calls
 * its overlays.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/enabled_components.h"
#include "platform/core/pointer_list.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace lump {
namespace {

Vector2 ScreenSizeOf(World& world) {
  if (RenderSystem* render = world.Find<RenderSystem>())
    return {static_cast<float>(render->ScreenWidth()), static_cast<float>(render->ScreenHeight())};
  if (InputSystem* input = world.Find<InputSystem>()) {
    const PointerState& p = input->State();
    return {static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
  }
  return UiScreen{}.size;
}

}  // namespace

// Collects screen quads and draws runs that share a texture as one batch.
class UiSystem::Batcher final : public UiQuadSink {
 public:
  void Begin(RenderDevice& device) {
    _device = &device;
    _texture = nullptr;
    _vertices.clear();
  }
  void AddQuad(const Texture2D* texture, Vector2 min, Vector2 max, Rect uv, Color color) override {
    // A batch carries a single texture, so the waiting quads must go out before _texture changes.
    // Quads with textures A, A, B, A make three batches, which keeps the drawing order intact.
    if (texture != _texture) Flush();
    _texture = texture;
    // Corners run counter-clockwise from the bottom-left, positions and uvs in step.
    _vertices.push_back({{min.x, min.y, 0}, uv.min, color});
    _vertices.push_back({{max.x, min.y, 0}, {uv.max.x, uv.min.y}, color});
    _vertices.push_back({{max.x, max.y, 0}, uv.max, color});
    _vertices.push_back({{min.x, max.y, 0}, {uv.min.x, uv.max.y}, color});
  }
  void Flush() {
    if (_vertices.empty()) return;
    _device->DrawQuads({_texture, _vertices, QuadSpace::Screen});
    _vertices.clear();
  }

 private:
  RenderDevice* _device = nullptr;
  const Texture2D* _texture = nullptr;
  std::vector<QuadVertex> _vertices;
};

UiScreen UiScreenOf(World& world) {
  if (UiSystem* ui = world.Find<UiSystem>()) return ui->Screen();
  return {ScreenSizeOf(world), {}};
}

UiSystem::UiSystem(World& world)
    : _world(world),
      _render(world.Find<RenderSystem>()),
      _events(*this, world.Log()),
      _batcher(std::make_unique<Batcher>()) {
  if (_render) _render->AddOverlay(*this);
  ForEachEnabledComponent(world, [&](Component& comp) {
    if (auto* canvas = dynamic_cast<Canvas*>(&comp)) Add(*canvas);
    if (auto* selectable = dynamic_cast<Selectable*>(&comp)) Add(*selectable);
  });
}

// The render system was installed first, so it is still there.
UiSystem::~UiSystem() {
  if (_render) _render->RemoveOverlay(*this);
}

UiScreen UiSystem::Screen() const {
  return {ScreenSizeOf(_world), _safeArea, _bannerHeight};
}

void UiSystem::Add(Canvas& canvas) {
  AddOnce(_canvases, &canvas);
}
void UiSystem::Remove(Canvas& canvas) {
  Erase(_canvases, &canvas);
}
void UiSystem::Add(Selectable& selectable) {
  AddOnce(_selectables, &selectable);
}
void UiSystem::Remove(Selectable& selectable) {
  Erase(_selectables, &selectable);
}

void UiSystem::OnFrameStart() {
  if (InputSystem* input = _world.Find<InputSystem>()) _events.Process(input->State());
}

void UiSystem::CollectNodes() {
  _nodes.clear();
  _sortedCanvases.clear();
  // Inserted after their equals, so ties keep the order of enabling.
  for (Canvas* c : _canvases) {
    if (!c->IsRoot()) continue;
    // Searches for the first canvas with a higher order. Canvases enabled with orders 0, 5, 0 end
    // up as first 0, second 0, 5, so the later of two equals draws on top.
    auto at = std::upper_bound(
        _sortedCanvases.begin(), _sortedCanvases.end(), c->SortingOrder(),
        [](int order, const Canvas* other) { return order < other->SortingOrder(); });
    _sortedCanvases.insert(at, c);
  }
  UiScreen screen = Screen();
  for (Canvas* c : _sortedCanvases)
    CollectFrom(c->transform(), c->RootFrame(screen), 1.0f, true, screen);
}

void UiSystem::CollectFrom(const Transform& t, const RectFrame& frame, float opacity, bool blocks,
                           const UiScreen& screen) {
  const GameObject& go = t.gameObject();
  if (!go.ActiveInHierarchy()) return;
  // Groups are applied in a pass of their own, so one listed after a graphic on the same object
  // still affects it. Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. Once a group stops
  // blocking, nothing below it can turn blocking back on.
  for (int i = 0; i < go.ComponentCount(); ++i) {
    Component& c = go.ComponentAt(i);
    if (auto* group = dynamic_cast<CanvasGroup*>(&c); group && group->Enabled()) {
      opacity *= group->Alpha();
      blocks = blocks && group->BlocksRaycasts();
    }
  }
  for (int i = 0; i < go.ComponentCount(); ++i)
    if (auto* g = dynamic_cast<Graphic*>(&go.ComponentAt(i)); g && g->Enabled())
      _nodes.push_back({g, frame, opacity, blocks});
  // Children follow their parent's graphics and so draw over them. A child without a RectTransform
  // passes on its parent's frame unchanged.
  for (int i = 0; i < t.ChildCount(); ++i) {
    const Transform& child = t.GetChild(i);
    const RectTransform* rt = child.gameObject().GetComponent<RectTransform>();
    CollectFrom(child, rt ? rt->FrameIn(frame, screen) : frame, opacity, blocks, screen);
  }
}

void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits) {
  hits.clear();
  if (_coveredByOverlay) return;
  CollectNodes();
  for (auto it = _nodes.rbegin(); it != _nodes.rend(); ++it)
    if (it->blocksRaycasts && it->graphic->RaycastTarget() &&
        it->frame.ScreenRect().Contains(screenPoint))
      hits.push_back(it->graphic);
}

bool UiSystem::IsPointerOverUi(Vector2 screenPoint) {
  const float bannerBottom = _safeArea.bottom;
  // The banner counts across the full width, top edge excluded: with a bottom inset of 20 and a
  // height of 50, y from 20 up to just below 70.
  if (screenPoint.y >= bannerBottom && screenPoint.y < bannerBottom + _bannerHeight) return true;
  RaycastAll(screenPoint, _hits);
  // The flag needs its own test, because a covered UI leaves _hits empty.
  return _coveredByOverlay || !_hits.empty();
}

void UiSystem::DrawOverlay(RenderDevice& device, const Camera*) {
  for (Selectable* s : _selectables) s->RefreshLook();
  CollectNodes();
  _batcher->Begin(device);
  // Fully transparent graphics are skipped only here; they stay in the list and can still be hit.
  for (Node& n : _nodes)
    if (n.opacity > 0) n.graphic->Fill(n.frame, n.opacity, *_batcher);
  // Sends the last run, which no texture change has pushed out.
  _batcher->Flush();
}

}  // namespace lump
