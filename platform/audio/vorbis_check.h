#pragma once
// stb_vorbis trusts the sizes in a stream's three headers: a forged comment
// or setup header makes it allocate from wrapped-round sizes, write past its
// buffers, or free pointers it never set (a failed allocation in the comment
// header leaves the rest of its comment list uninitialised). CheckVorbisHeaders
// reads the Ogg pages up to the end of those headers and the headers
// themselves, as stb_vorbis will, with every length checked against its
// packet; a stream it accepts is safe to hand over.

#include <string>
#include <string_view>

namespace lump {

struct VorbisHeaders {
  // Empty when stb_vorbis may open the stream; otherwise what is wrong and
  // where ("Vorbis comment header: comment 2 of 3 runs past the end of its packet").
  std::string fault;
  int channels = 0;
  long sampleRate = 0;
};

VorbisHeaders CheckVorbisHeaders(std::string_view ogg);

}  // namespace lump
