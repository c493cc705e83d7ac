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

// The byte offset of the first number outside strings too large for a double
// (1e400), or npos. The reader refuses one with a message that names no place.
std::size_t FindOverflowingJsonNumber(std::string_view text);

}  // namespace lump
