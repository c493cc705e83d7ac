#pragma once
// What the page can read about the running game: the browser test and
// anyone with the developer console.
//
// PublishStatus(key, value) sets window.lumpStatus[key] = value (both strings)
// and prints "lump: KEY VALUE" to the browser console. Keys in use and their
// meaning are listed in docs/web.md. On the desktop there is no page and the
// call does nothing, so app code calls it unconditionally.

#include <string_view>

namespace lump {

void PublishStatus(std::string_view key, std::string_view value);

}  // namespace lump
