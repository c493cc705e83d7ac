/*
 * Walks a PNG chunk by chunk from the signature to IEND, reading just the length and type of a
 * chunk and stepping over its data. It returns at the first problem, or with an empty string at
 * IEND; bytes after IEND are not looked at.
 */
#include "platform/render/png_check.h"

#include <cstring>

namespace lump {
namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Each chunk: its data's length, its type, the data, a CRC.
constexpr std::size_t kChunkHeader = 8, kChunkFraming = 12;

std::uint32_t BigEndian32(const std::uint8_t* p) {
  // Widened before shifting, as a byte of 0x80 or more shifted by 24 would not fit a signed int.
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// A forged type may hold any bytes; the error shows them as '?'.
std::string ChunkType(const std::uint8_t* p) {
  std::string type(p, p + 4);
  for (char& c : type)
    if (c < 0x20 || c > 0x7e) c = '?';
  return type;
}

}  // namespace

std::string CheckPng(std::span<const std::uint8_t> png) {
  if (png.size() < sizeof kSignature || std::memcmp(png.data(), kSignature, sizeof kSignature))
    return "not a PNG file";
  for (std::size_t at = sizeof kSignature;;) {
    if (png.size() - at < kChunkHeader)
      return "cut short at byte " + std::to_string(at) + ": no IEND chunk";
    const std::uint32_t length = BigEndian32(&png[at]);
    const std::string type = ChunkType(&png[at + 4]);
    // The first test keeps the subtraction from wrapping. In a 100-byte file with at = 33, a
    // length of 55 fits and 56 does not, so at never passes the end.
    if (png.size() - at < kChunkFraming || length > png.size() - at - kChunkFraming)
      return "chunk '" + type + "' at byte " + std::to_string(at) + " claims " +
             std::to_string(length) + " bytes, past the end of the file";
    if (type == "IEND") return {};
    at += kChunkFraming + length;
  }
}

}  // namespace lump
