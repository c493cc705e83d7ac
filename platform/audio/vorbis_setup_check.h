#pragma once
// Checks a Vorbis setup header (codebooks, floors, residues, mappings and
// modes) before stb_vorbis reads it. stb_vorbis computes its allocation sizes
// in int from 24-bit entry counts times 16-bit dimensions, reads codebook
// values past the end of the packet as zeros, and keeps submaps in arrays of
// 15, so forged sizes wrap round to small buffers that it then writes past.
// This reads every field as stb_vorbis will, refuses a read past the end of
// the packet, sums what stb_vorbis will allocate in 64 bits against a bound,
// and refuses the few layouts its decoder reads past its tables with or
// overflows an int on.

#include <string>
#include <string_view>

namespace lump {

// Empty when stb_vorbis may read `packet` (the whole third header packet) of
// a stream with `channels` channels; otherwise what is wrong and where
// ("codebook 3: its value table needs 4294967300 bytes").
std::string CheckVorbisSetup(std::string_view packet, int channels);

}  // namespace lump
