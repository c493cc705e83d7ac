/*
 * Walks text one UTF-8 sequence at a time, to escape what should not be shown raw or to find the
 * first binary byte, with a length of 0 from Utf8Length marking a byte that starts no sequence.
 */
#include "platform/core/printable.h"

#include <cstdio>

namespace lump {
namespace {

// Bytes in the UTF-8 sequence that starts at `at`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, so they are left out.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t maxBytes) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    // Checked between pieces, so none is split; the text can pass maxBytes by up to three bytes
    // before the dots.
    if (out.size() >= maxBytes) return out + "...";
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = Utf8Length(text, at);
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

std::size_t FindBinaryByte(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // NUL is valid UTF-8, so it needs its own test.
    const std::size_t length = text[at] == '\0' ? 0 : Utf8Length(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

}  // namespace lump
