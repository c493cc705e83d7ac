/*
 * Builds a small panel of figures on a canvas of its own and refreshes it at intervals. Add
 * creates the objects and hands the text to the component. From then on Update adds each frame's
 * times to running sums, and once kInterval has passed Show turns them into averages, writes the
 * lines and starts the sums again. The draw, instance and human counts are not averaged but read
 * at the moment of writing.
 */
#include "platform/app/debug_overlay.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/assets/resource_store.h"
#include "platform/core/world.h"
#include "platform/render/font.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace lump {
namespace {

constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";
constexpr float kFontSize = 30;  // canvas units of a 1080x1920 screen
constexpr float kMargin = 16;
// Six short lines, on the left below the game's top bar (money, buttons).
constexpr Vector2 kPanelSize{300, 6 * 36 + 2 * kMargin};
// Y grows upwards from the parent's top edge, so -300 puts the panel's top 300 units below it.
constexpr Vector2 kPanelAt{kMargin, -300};

// Pinned to the top-left corner of its parent, `size` canvas units.
RectTransform& TopLeft(GameObject& go, Vector2 at, Vector2 size) {
  RectTransform& rt = go.AddComponent<RectTransform>();
  rt.SetAnchorMin({0, 1});
  rt.SetAnchorMax({0, 1});
  rt.SetPivot({0, 1});
  rt.SetAnchoredPosition(at);
  rt.SetSizeDelta(size);
  return rt;
}

// The crowd's status line reads "Human 120 Props 30".
int Humans(const World& world) {
  const auto& entries = world.Status().Entries();
  const auto crowd = entries.find("crowd");
  if (crowd == entries.end()) return 0;
  const std::string& line = crowd->second.value;
  const size_t at = line.find("Human ");
  // Skips the six characters of "Human "; atoi then stops at the first non-digit, so "Human 120
  // Props 30" gives 120.
  return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 6);
}

}  // namespace

DebugOverlay& DebugOverlay::Add(World& world) {
  GameObject& root = world.CreateGameObject("DebugOverlay");
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.SetReferenceResolution({1080, 1920});
  canvas.SetSortingOrder(kSortingOrder);

  GameObject& panel = world.CreateGameObject("Panel", &root.transform());
  TopLeft(panel, kPanelAt, kPanelSize);
  UiImage& shade = panel.AddComponent<UiImage>();
  shade.SetColor({0, 0, 0, 0.55f});
  shade.SetRaycastTarget(false);  // taps go through to the game

  GameObject& label = world.CreateGameObject("Figures", &panel.transform());
  TopLeft(label, {kMargin, -kMargin}, {kPanelSize.x - 2 * kMargin, kPanelSize.y - 2 * kMargin});
  Text& text = label.AddComponent<Text>();
  text.SetFont(world.Assets().Load<Font>(kFont));
  text.SetFontSize(kFontSize);
  text.SetAlignment(TextAnchor::UpperLeft);
  text.SetRaycastTarget(false);

  DebugOverlay& overlay = root.AddComponent<DebugOverlay>();
  overlay._text = text;
  // Needs _text set first, or Show returns at once. This fills in the lines before any frame is
  // counted and starts the first interval.
  overlay.Show(0);
  return overlay;
}

void DebugOverlay::Update() {
  const double now = world().Time().RealtimeSinceStartup();
  if (_since < 0) _since = now;
  // The world's figures are the previous frame's: this one is still running.
  ++_frames;
  _frameMs += world().LastFrameMs();
  _stepMs += world().LastFixedStepsMs();
  if (now - _since >= kInterval) Show(now - _since);
}

void DebugOverlay::Show(double seconds) {
  Text* text = _text.Get();
  if (!text) return;
  // At least 1, so that the call from Add, with no frames yet, does not divide by zero.
  const double frames = _frames > 0 ? _frames : 1;
  const RenderFrameStats& drawn = world().Render().LastFrameStats();
  char lines[192];
  // 15 frames in 0.25 s give fps 60, and 120 ms of work summed over them gives 8.0 ms a frame.
  std::snprintf(lines, sizeof lines,
                "fps %.0f\nframe %.1f ms\nstep %.1f ms\ndraws %d\ninstances %d\nhumans %d",
                seconds > 0 ? _frames / seconds : 0.0, _frameMs / frames, _stepMs / frames,
                drawn.draws, drawn.instances, Humans(world()));
  text->SetText(lines);
  _since = world().Time().RealtimeSinceStartup();
  _frames = 0;
  _frameMs = _stepMs = 0;
}

}  // namespace lump
