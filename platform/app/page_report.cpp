/*
 * Passes the run's state on to the page through PublishStatus, sending status entries only when
 * they have changed since the last look and the frame count only now and then.
 */
#include "platform/app/page_report.h"

#include <cstdio>

#include "platform/app/web/page_status.h"
#include "platform/core/world.h"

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

void PageReport::FrameDone(const World& world) {
  const StatusBoard& status = world.Status();
  if (status.Version() != _statusSeen) {
    // With version 7 seen and the board at 9, only entries stamped 8 or 9 go out.
    for (const auto& [key, entry] : status.Entries())
      if (entry.version > _statusSeen) PublishStatus(key, entry.value);
    _statusSeen = status.Version();
  }
  if (++_frames % kFramesBetweenCounts == 0) PublishStatus("frames", std::to_string(_frames));
}

}  // namespace lump
