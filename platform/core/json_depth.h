#pragma once
// A guard for JSON read from outside. nlohmann-json's reader and its values
// recurse once per nesting level, so a file nested a hundred thousand deep
// overflows the stack before any error handling can run. Every reader checks
// the text with this first; nothing the game writes comes near the limit.

#include <cstddef>
#include <string_view>

namespace lump {

inline constexpr int kMaxJsonDepth = 128;

// The byte offset of the bracket that nests `text` deeper than `limit` arrays
// and objects, or npos. Brackets inside strings do not count.
std::size_t FindTooDeepJson(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace lump
