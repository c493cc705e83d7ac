#include "platform/app/page_report.h"

#include <cstdio>

#include "platform/app/web/page_status.h"

namespace lump {

namespace {

constexpr int64_t kFramesBetweenCounts = 30;

}  // namespace

void PageReport::ContextReady(const std::string& glVersion) {
  PublishStatus("gl", glVersion);
  // Browsers name a WebGL2 context "OpenGL ES 3.0 (WebGL 2.0 ...)".
  PublishStatus("webgl", glVersion.find("WebGL 2") != std::string::npos ? "2" : "none");
}

void PageReport::Running() {
  PublishStatus("state", "Running");
}

void PageReport::FrameDone(const PointerState& pointer) {
  bool changed = false;
  if (pointer.touchCount > 0) {
    switch (pointer.touches[0].phase) {
      case TouchPhase::Began:
        ++_presses;
        changed = true;
        break;
      case TouchPhase::Moved:
        ++_moves;
        changed = true;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        ++_releases;
        changed = true;
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  ++_frames;
  if (changed) {
    char text[64];
    std::snprintf(text, sizeof text, "down %d moves %d up %d", _presses, _moves, _releases);
    PublishStatus("pointer", text);
  }
  if (_frames % kFramesBetweenCounts == 0) PublishStatus("frames", std::to_string(_frames));
}

}  // namespace lump
