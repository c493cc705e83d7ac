/*
 * Rebuilds the first packets of an Ogg stream by walking its pages from byte 0. ReadPage checks
 * one page and returns views into the file; Packets joins the segments, carrying an unfinished
 * packet from page to page. Inside, faults travel as a Bad exception, which FirstOggPackets turns
 * into the fault text and offset of its result.
 */
#include "platform/audio/ogg_packets.h"

#include <cstdint>
#include <stdexcept>

namespace lump {
namespace {

struct Bad : std::runtime_error {
  Bad(const std::string& what, std::size_t at) : std::runtime_error(what), at(at) {}
  std::size_t at;
};

[[noreturn]] void Fail(std::size_t at, const std::string& what) {
  throw Bad("Ogg page at byte " + std::to_string(at) + ": " + what, at);
}

constexpr std::size_t kPageHeaderSize = 27;
constexpr std::uint8_t kContinued = 1, kFirstPage = 2, kLastPage = 4;

struct Page {
  std::uint8_t flags = 0;
  std::uint32_t serial = 0;
  std::string_view lacing, body;
  std::size_t end = 0;
};

std::uint8_t Byte(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]);
}

std::uint32_t U32(std::string_view b, std::size_t at) {
  return Byte(b, at) | Byte(b, at + 1) << 8 | Byte(b, at + 2) << 16 |
         std::uint32_t(Byte(b, at + 3)) << 24;
}

Page ReadPage(std::string_view ogg, std::size_t at) {
  // At the exact end of the file substr gives an empty view, so a stream that runs out before
  // enough packets were found ends with this fault.
  if (ogg.substr(at, 4) != "OggS") throw Bad("no Ogg page at byte " + std::to_string(at), at);
  if (ogg.size() - at < kPageHeaderSize) Fail(at, "its header runs past the end of the file");
  if (ogg[at + 4] != 0) Fail(at, "unknown Ogg version " + std::to_string(Byte(ogg, at + 4)));
  Page page;
  page.flags = Byte(ogg, at + 5);
  page.serial = U32(ogg, at + 14);
  const std::size_t segments = Byte(ogg, at + 26);
  // stb_vorbis would read the segment sizes of the page before an empty one.
  if (segments == 0) Fail(at, "a page without segments");
  // Each size is compared with the bytes left after the parts already checked, so none of these
  // subtractions can wrap.
  if (ogg.size() - at - kPageHeaderSize < segments)
    Fail(at, "its segment table runs past the end of the file");
  page.lacing = ogg.substr(at + kPageHeaderSize, segments);
  std::size_t bodySize = 0;
  // The cast matters where char is signed: a lacing byte of 255 would otherwise count as -1.
  for (char size : page.lacing) bodySize += static_cast<std::uint8_t>(size);
  const std::size_t bodyAt = at + kPageHeaderSize + segments;
  if (ogg.size() - bodyAt < bodySize) Fail(at, "its body runs past the end of the file");
  page.body = ogg.substr(bodyAt, bodySize);
  page.end = bodyAt + bodySize;
  return page;
}

// stb_vorbis reads the identification header straight from the first page,
// so that page must hold it alone.
void CheckFirstPage(const Page& page) {
  // Of the three flags only the first-page one may be set: a continued page or one that also ends
  // the stream is refused.
  if ((page.flags & (kContinued | kFirstPage | kLastPage)) != kFirstPage)
    Fail(0, "not marked as the first page of a stream");
  if (page.lacing.size() != 1 || page.body.size() != 30)
    Fail(0, "does not hold a 30-byte identification header alone");
}

// Each lacing byte is a segment size, and a packet runs on while they are 255: 255, 255, 10 make
// one packet of 520 bytes, and 255, 0 one of exactly 255. A count of 0 returns at once without
// reading a page.
std::vector<std::string> Packets(std::string_view ogg, std::size_t count) {
  std::vector<std::string> packets;
  std::string open;
  // Kept across pages together with open: true when the last segment read was 255 bytes long, so
  // that the next page has to carry the continued flag.
  bool inPacket = false;
  std::uint32_t serial = 0;
  for (std::size_t at = 0; packets.size() < count;) {
    const Page page = ReadPage(ogg, at);
    if (at == 0) {
      CheckFirstPage(page);
      serial = page.serial;
    }
    if (page.serial != serial) Fail(at, "belongs to another stream");
    if (bool(page.flags & kContinued) != inPacket)
      Fail(at, inPacket ? "does not continue the packet before it"
                        : "continues a packet that has ended");
    std::size_t from = 0;
    for (char lace : page.lacing) {
      const std::size_t size = static_cast<std::uint8_t>(lace);
      open.append(page.body.substr(from, size));
      from += size;
      // A segment shorter than 255 bytes ends its packet.
      inPacket = size == 255;
      if (inPacket) continue;
      packets.push_back(std::move(open));
      // A moved-from string has no specified content, so it is cleared before the next packet is
      // gathered in it.
      open.clear();
      if (packets.size() == count) break;
    }
    // Always moves forward by at least a page header, so the loop ends. After a first page of 27 +
    // 1 + 30 bytes, the second is looked for at byte 58.
    at = page.end;
  }
  return packets;
}

}  // namespace

OggPackets FirstOggPackets(std::string_view ogg, std::size_t count) {
  try {
    // The list is built in full before it is returned; on a fault the packets found so far are
    // dropped.
    return {Packets(ogg, count), {}, 0};
  } catch (const Bad& e) {
    return {{}, e.what(), e.at};
  }
}

}  // namespace lump
