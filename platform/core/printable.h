#pragma once
// Text from outside (a path, a bad token) shown in a message: control bytes,
// NUL and bytes that are not UTF-8 become \xNN, so the message is never cut
// short or garbled on a terminal, and it is capped at a readable length.

#include <cstddef>
#include <string>
#include <string_view>

namespace lump {

std::string Printable(std::string_view text, std::size_t maxBytes = 200);

// The offset of the first byte that is NUL or not UTF-8, or npos: such text is binary data.
std::size_t FindBinaryByte(std::string_view text);

}  // namespace lump
