#include "platform/audio/vorbis_check.h"

#include <cstdint>
#include <stdexcept>

#include "platform/audio/ogg_packets.h"
#include "platform/audio/vorbis_setup_check.h"

namespace lump {
namespace {

struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr std::uint8_t kIdentification = 1, kComment = 3;

std::uint32_t U32(std::string_view b, std::size_t at) {
  auto p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

bool IsHeader(std::string_view packet, std::uint8_t type) {
  return packet.size() >= 7 && static_cast<std::uint8_t>(packet[0]) == type &&
         packet.substr(1, 6) == "vorbis";
}

// The 30 bytes of the first packet (the page walk has checked the size).
VorbisHeaders Identification(std::string_view packet) {
  if (!IsHeader(packet, kIdentification))
    throw Bad("not an Ogg Vorbis stream (its first packet is not a Vorbis identification header)");
  const std::string place = "Vorbis identification header: ";
  if (U32(packet, 7) != 0) throw Bad(place + "unknown Vorbis version");
  VorbisHeaders headers;
  headers.channels = static_cast<std::uint8_t>(packet[11]);
  headers.sampleRate = static_cast<long>(U32(packet, 12));
  const int small = packet[28] & 15, large = (packet[28] >> 4) & 15;
  if (small < 6 || large > 13 || small > large)
    throw Bad(place + "block sizes 2^" + std::to_string(small) + " and 2^" + std::to_string(large) +
              " (64 to 8192, the first no larger)");
  if ((packet[29] & 1) == 0) throw Bad(place + "no framing bit at its end");
  if (headers.channels == 0) throw Bad(place + "no channels");
  return headers;
}

// Reads the comment header's lengths, each checked against what is left of
// the packet.
class CommentCursor {
 public:
  explicit CommentCursor(std::string_view packet) : _packet(packet) {}

  std::uint32_t Number(const std::string& what) {
    if (Left() < 4) Fail(what + " runs past the end of its packet");
    _at += 4;
    return U32(_packet, _at - 4);
  }
  void SkipString(const std::string& what) {
    const std::uint32_t size = Number(what);
    if (size > Left())
      Fail(what + " is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(Left()) + " left in its packet");
    _at += size;
  }
  std::size_t Left() const { return _packet.size() - _at; }
  bool FramingBit() const { return Left() > 0 && (_packet[_at] & 1) != 0; }
  [[noreturn]] static void Fail(const std::string& what) {
    throw Bad("Vorbis comment header: " + what);
  }

 private:
  std::string_view _packet;
  std::size_t _at = 7;
};

// A vendor string, then a count of comments, each a length and its bytes.
// stb_vorbis allocates a pointer per comment, and each length plus one, in
// int before it reads a byte, and frees its whole list if one fails.
void Comments(std::string_view packet) {
  if (!IsHeader(packet, kComment))
    throw Bad("the stream's second packet is not a Vorbis comment header");
  CommentCursor cursor(packet);
  cursor.SkipString("the vendor string");
  const std::uint32_t count = cursor.Number("the comment count");
  if (count > cursor.Left() / 4)
    CommentCursor::Fail(std::to_string(count) + " comments cannot fit in the " +
                        std::to_string(cursor.Left()) + " bytes left in its packet");
  for (std::uint32_t i = 0; i < count; ++i)
    cursor.SkipString("comment " + std::to_string(i + 1) + " of " + std::to_string(count));
  if (!cursor.FramingBit()) CommentCursor::Fail("no framing bit at its end");
}

VorbisHeaders Check(std::string_view ogg) {
  OggPackets pages = FirstOggPackets(ogg, 3);
  if (!pages.fault.empty()) {
    // Without a whole first page this is not an Ogg Vorbis stream at all.
    if (pages.faultAt == 0) throw Bad("not an Ogg Vorbis stream (" + pages.fault + ")");
    throw Bad(pages.fault);
  }
  VorbisHeaders headers = Identification(pages.packets[0]);
  Comments(pages.packets[1]);
  const std::string setup = CheckVorbisSetup(pages.packets[2], headers.channels);
  if (!setup.empty()) throw Bad("Vorbis " + setup);
  return headers;
}

}  // namespace

VorbisHeaders CheckVorbisHeaders(std::string_view ogg) {
  try {
    return Check(ogg);
  } catch (const Bad& e) {
    VorbisHeaders refused;
    refused.fault = e.what();
    return refused;
  }
}

}  // namespace lump
