#pragma once
// stb_image trusts a PNG's chunk lengths: it grows its buffer for a data
// chunk to the length the file claims before reading a byte of it, so a few
// hundred forged bytes make it ask for gigabytes. CheckPng walks the
// signature and every chunk up to IEND first; in a file it accepts every
// chunk lies within the file's bytes.

#include <cstdint>
#include <span>
#include <string>

namespace lump {

// Empty when stb_image may read `png`; otherwise what is wrong and where
// ("chunk 'IDAT' at byte 33 claims 4000000000 bytes, past the end of the file").
std::string CheckPng(std::span<const std::uint8_t> png);

}  // namespace lump
