/*
 * Scans JSON text byte by byte for nesting beyond a limit and for numbers beyond a double, so that
 * both can be turned down before parsing. Both scans track whether they are inside a string, so
 * brackets and digits there are passed over. Neither checks that the JSON is well formed.
 */
#include "platform/core/json_depth.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace lump {

namespace {

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Only an exponent or some 309 digits can leave a double's range.
bool MayOverflow(std::string_view number) {
  return number.size() > 300 || number.find_first_of("eE") != std::string_view::npos;
}

}  // namespace

std::size_t FindTooDeepJson(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // whatever is escaped cannot end the string
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[[" returns 2, the offset of the third bracket.
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

std::size_t FindOverflowingJsonNumber(std::string_view text) {
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i;
      while (end < text.size() && IsNumberChar(text[end])) ++end;
      const std::string_view number = text.substr(i, end - i);
      // strtod needs an ending NUL, which the view lacks, hence the copy; testing MayOverflow
      // first spares ordinary numbers that cost.
      if (MayOverflow(number) && std::isinf(std::strtod(std::string(number).c_str(), nullptr)))
        return i;
      // The loop's ++i then lands on end.
      i = end - 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace lump
