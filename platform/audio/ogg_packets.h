#pragma once
// The first packets of an Ogg stream, put together from its pages the way
// stb_vorbis reads them, with every page checked against the file first: its
// header, segment table and body are all there, it belongs to the first
// page's stream, and its "continued" flag agrees with the packet before it.
// A page that stb_vorbis would read differently is refused, so the packets
// checked here are exactly the ones it will read.

#include <string>
#include <string_view>
#include <vector>

namespace lump {

struct OggPackets {
  std::vector<std::string> packets;
  // Empty when `count` packets were found; otherwise what is wrong and where
  // ("Ogg page at byte 58: its body runs past the end of the file").
  std::string fault;
  // Where the page with the fault starts.
  std::size_t faultAt = 0;
};

OggPackets FirstOggPackets(std::string_view ogg, std::size_t count);

}  // namespace lump
