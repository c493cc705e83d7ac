#pragma once
// Decoders from a file's bytes to an AudioClip: RIFF WAVE (PCM, 8 or 16
// bits) and Ogg Vorbis (libvorbisfile). The bytes may come from anywhere, so
// every length and offset is checked against what is there; a file that does
// not hold what it claims throws AssetError naming the path and the fault.
// Both run on the clip loader's thread: they touch nothing shared.

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace lump {

// Longest clip accepted, in seconds at its own rate (a bound on memory that
// a hostile header cannot lift).
inline constexpr int kMaxClipSeconds = 600;

std::shared_ptr<AudioClip> ReadWav(std::string_view bytes, const std::string& path);
std::shared_ptr<AudioClip> ReadOgg(std::string_view bytes, const std::string& path);
// By the path's extension: ".wav" or ".ogg".
std::shared_ptr<AudioClip> ReadClip(std::string_view bytes, const std::string& path);
bool IsClipFile(std::string_view path);

}  // namespace lump
