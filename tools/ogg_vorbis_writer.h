#pragma once
// Encodes a clip as an Ogg Vorbis file with libvorbisenc. The stream's serial
// number is fixed, so the same clip always gives the same bytes.

#include <string>

#include "platform/audio/audio_clip.h"

namespace lump {

// `quality` is libvorbisenc's VBR quality, from -0.1 (smallest) to 1 (best).
std::string EncodeOggVorbis(const AudioClip& clip, float quality);

}  // namespace lump
