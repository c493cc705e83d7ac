#include "platform/app/web/page_status.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <string>
#endif

namespace lump {

#ifdef __EMSCRIPTEN__

namespace {

// clang-format off
EM_JS(void, SetPageStatus, (const char* key, const char* value), {
  key = UTF8ToString(key);
  value = UTF8ToString(value);
  window.lumpStatus = window.lumpStatus || {};
  window.lumpStatus[key] = value;
  console.log("lump: " + key + " " + value);
});
// clang-format on

}  // namespace

void PublishStatus(std::string_view key, std::string_view value) {
  // JavaScript reads C strings: copy the views so they end in a NUL.
  SetPageStatus(std::string(key).c_str(), std::string(value).c_str());
}

#else

void PublishStatus(std::string_view, std::string_view) {}

#endif

}  // namespace lump
