/*
 * Builds tiny Ogg Vorbis streams in memory and compares the fault text CheckVorbisHeaders returns
 * with the exact text expected. Stream holds the values a case may forge; Bytes() writes the three
 * header packets from them, packing the setup fields with Bits, and Page wraps each packet in Ogg
 * framing. Apart from the bare RIFF bytes, the refusal cases start from a stream the first test
 * expects to pass, then change fields before it is built or bytes after. Setup() must write its
 * fields in the order the checker reads them, since one misplaced bit shifts everything behind it.
 */
#include "platform/audio/vorbis_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/audio/audio_fixtures.h"

namespace lump {
namespace {

// Lowest byte first. The braces build the string from a list of chars, so zero bytes stay in it.
std::string U32(uint32_t v) {
  return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

// Vorbis packs its setup fields from the lowest bit of each byte up.
class Bits {
 public:
  // Appends the low `count` bits of value, opening a new zero byte whenever _bit reaches a
  // multiple of 8. Put(5, 3) then Put(1, 1) gives the single byte 0x0d.
  Bits& Put(uint64_t value, int count) {
    for (int i = 0; i < count; ++i, ++_bit) {
      if (_bit % 8 == 0) _bytes.push_back(0);
      _bytes.back() = char(_bytes.back() | ((value >> i) & 1) << (_bit % 8));
    }
    return *this;
  }
  const std::string& Bytes() const { return _bytes; }

 private:
  std::string _bytes;
  int _bit = 0;
};

// The bits needed to write n: 0 for 0, 2 for 2, 17 for 100000. It must agree with the width the
// checker reads for a run of lengths.
int ILog(uint32_t n) {
  int bits = 0;
  for (; n != 0; n >>= 1) ++bits;
  return bits;
}

// A codebook whose codewords all have the same length, given as one run.
std::function<void(Bits&)> OrderedBook(uint32_t dimensions, uint32_t entries, int lookup) {
  return [=](Bits& b) {
    b.Put(0x564342, 24).Put(dimensions, 16).Put(entries, 24).Put(1, 1);
    // The length is stored less one, so each codeword has ILog(entries) bits, enough to keep them
    // distinct. The run takes ILog(entries) bits because no entry has a length yet.
    b.Put(ILog(entries) - 1, 5).Put(entries, ILog(entries));
    b.Put(lookup, 4);
    if (lookup == 0) return;
    // No values follow, so a book with a lookup suits only cases refused on size, before the
    // checker skips the values.
    b.Put(0, 32).Put(0, 32).Put(0, 4).Put(0, 1);  // minimum, step, 1-bit values, no sequence
  };
}

// A codebook listing each entry's codeword length.
std::function<void(Bits&)> ListedBook(std::vector<int> lengths) {
  return [=](Bits& b) {
    b.Put(0x564342, 24).Put(1, 16).Put(lengths.size(), 24).Put(0, 1).Put(0, 1);
    for (int length : lengths) b.Put(length - 1, 5);
    b.Put(0, 4);
  };
}

// Eight entries, each with its presence bit 0, so no length follows any of them.
void SparseBookWithoutCodewords(Bits& b) {
  b.Put(0x564342, 24).Put(1, 16).Put(8, 24).Put(0, 1).Put(1, 1).Put(0, 8).Put(0, 4);
}

// A stream's three headers, each on its own page, as small as Vorbis allows:
// one codebook, floor, residue, mapping and mode.
struct Stream {
  uint32_t vendorLength = 4;  // as the header states it; the string is "lump"
  // Only the count is written, never a comment, so anything above 0 promises more than the packet
  // holds.
  uint32_t comments = 0;
  std::function<void(Bits&)> codebook = OrderedBook(1, 2, 0);
  int floorType = 1;
  int residueType = 0;
  // Stored less one, so it must be at least 1.
  uint32_t partitionSize = 2;
  uint32_t submaps = 1;
  bool cutSetup = false;

  std::string Bytes() const {
    // One channel at 22050 Hz; 0xb8 gives block sizes 2^8 and 2^11, the smaller in the low four
    // bits.
    const std::string id =
        "\x01vorbis" + U32(0) + "\x01" + U32(22050) + U32(0) + U32(0) + U32(0) + "\xb8\x01";
    const std::string comment = "\x03vorbis" + U32(vendorLength) + "lump" + U32(comments) + "\x01";
    std::string setup = "\x05vorbis" + Setup();
    // Cutting before Page keeps the Ogg framing consistent, so only the packet is short. The
    // default 52 bytes become 26, leaving 152 bits after the 7-byte prefix; residue 0's 16-bit
    // type starts at bit 145 and runs out.
    if (cutSetup) setup.resize(setup.size() / 2);
    return Page(id, 2) + Page(comment, 0) + Page(setup, 0);
  }

  std::string Setup() const {
    Bits b;
    b.Put(0, 8);
    codebook(b);
    b.Put(0, 6).Put(0, 16);  // one time domain transform
    // With no partitions there are no classes to describe, so the floor ends after its multiplier
    // and range bits.
    b.Put(0, 6).Put(floorType, 16).Put(0, 5).Put(0, 2).Put(0, 4);
    b.Put(0, 6).Put(residueType, 16).Put(0, 24).Put(0, 24).Put(partitionSize - 1, 24);
    b.Put(0, 6).Put(0, 8).Put(1, 3).Put(0, 1).Put(0, 8);  // one class, book 0 in pass 0
    b.Put(0, 6).Put(0, 16).Put(submaps > 1, 1);
    // Four bits holding the count less one can state 16 submaps, one above the checker's limit.
    if (submaps > 1) b.Put(submaps - 1, 4);
    b.Put(0, 1).Put(0, 2);
    if (submaps > 1) b.Put(0, 4);  // the one channel's submap
    for (uint32_t s = 0; s < submaps; ++s) b.Put(0, 8).Put(0, 8).Put(0, 8);
    b.Put(0, 6).Put(0, 1).Put(0, 16).Put(0, 16).Put(0, 8);
    b.Put(1, 1);
    return b.Bytes();
  }

  static std::string Page(const std::string& packet, char flags) {
    // A lacing value below 255 ends the packet, so a multiple of 255 needs a final 0: 510 bytes
    // give 255, 255, 0.
    std::string lacing(packet.size() / 255, '\xff');
    lacing += char(packet.size() % 255);
    return "OggS" + std::string(1, '\0') + flags + std::string(8, '\0') + U32(7) + U32(0) + U32(0) +
           char(lacing.size()) + lacing + packet;
  }
};

// Overwrites without changing the length, so the offsets of later pages still hold.
std::string Patched(std::string bytes, size_t at, const std::string& with) {
  return bytes.replace(at, with.size(), with);
}

TEST(VorbisCheck, PassesEncodedStreamsAndTheSmallestOne) {
  for (const char* name : {"tone.ogg", "stereo.ogg"}) {
    const VorbisHeaders headers = CheckVorbisHeaders(testing::AudioFixture(name));
    EXPECT_EQ(headers.fault, "") << name;
    EXPECT_GT(headers.channels, 0) << name;
  }
  const VorbisHeaders smallest = CheckVorbisHeaders(Stream().Bytes());
  EXPECT_EQ(smallest.fault, "");
  EXPECT_EQ(smallest.channels, 1);
  EXPECT_EQ(smallest.sampleRate, 22050);
}

// What stb_vorbis would read past, wrap round or misread, each named with its place.
TEST(VorbisCheck, RefusesWhatStbVorbisWouldMisread) {
  const auto with = [](auto change) {
    Stream s;
    change(s);
    return s.Bytes();
  };
  const std::string plain = Stream().Bytes();
  // A 27-byte page header, one lacing value and the 30-byte packet. Within a page, byte 5 holds
  // the flags, 14 the stream's serial number and 26 the segment count.
  const size_t secondPage = 58;
  // The lattice of 300000 entries by 12 dimensions needs 14.4 MB at 4 bytes each, which fits
  // alone; the 5.4 MB already counted for codewords takes it past the bound. In the short vendor
  // case, "mp" and two zero bytes are read as the count 28781.
  const struct {
    const char* what;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"no Ogg", "RIFF", "not an Ogg Vorbis stream (no Ogg page at byte 0)"},
      {"first page cut", plain.substr(0, 40),
       "not an Ogg Vorbis stream (Ogg page at byte 0: its body runs past the end of the file)"},
      {"setup page cut", plain.substr(0, plain.size() - 1),
       "Ogg page at byte 106: its body runs past the end of the file"},
      {"empty page", Patched(plain, secondPage + 26, std::string(1, '\0')),
       "Ogg page at byte 58: a page without segments"},
      {"continued flag", Patched(plain, secondPage + 5, "\x01"),
       "Ogg page at byte 58: continues a packet that has ended"},
      {"other stream", Patched(plain, secondPage + 14, U32(8)),
       "Ogg page at byte 58: belongs to another stream"},
      {"vendor length", with([](Stream& s) { s.vendorLength = 0xffffffff; }),
       "Vorbis comment header: the vendor string is 4294967295 bytes, more than the 9 left in "
       "its packet"},
      {"vendor string two bytes short", with([](Stream& s) { s.vendorLength = 2; }),
       "Vorbis comment header: 28781 comments cannot fit in the 3 bytes left in its packet"},
      {"comment count wraps", with([](Stream& s) { s.comments = 0x20000001; }),
       "Vorbis comment header: 536870913 comments cannot fit in the 1 bytes left in its packet"},
      {"setup cut", with([](Stream& s) { s.cutSetup = true; }),
       "Vorbis setup header, residue 0: runs past the end of its packet"},
      {"lattice of 65 dimensions", with([](Stream& s) { s.codebook = OrderedBook(65, 100000, 1); }),
       "Vorbis setup header, codebook 0: a value lattice of 65 dimensions that cannot be sized"},
      {"lattice too large", with([](Stream& s) { s.codebook = OrderedBook(12, 300000, 1); }),
       "Vorbis setup header, codebook 0: its value table would take the setup past 16 MB"},
      {"values wrap", with([](Stream& s) { s.codebook = OrderedBook(30000, 100000, 2); }),
       "Vorbis setup header, codebook 0: its value table would take the setup past 16 MB"},
      {"codewords too many", with([](Stream& s) { s.codebook = OrderedBook(1, 0xffffff, 0); }),
       "Vorbis setup header, codebook 0: its codeword tables would take the setup past 16 MB"},
      {"31-bit codeword", with([](Stream& s) {
         // Two entries keep the book within the 8 that are searched linearly, where the 31-bit
         // limit applies.
         s.codebook = ListedBook({1, 31});
       }),
       "Vorbis setup header, codebook 0: a codeword of 31 bits in a book of 8 entries or fewer"},
      {"no codewords", with([](Stream& s) { s.codebook = SparseBookWithoutCodewords; }),
       "Vorbis setup header, codebook 0: no entry has a codeword"},
      {"classes too many", with([](Stream& s) { s.codebook = OrderedBook(200, 100000, 0); }),
       "Vorbis setup header, residue 0: its classification table would take the setup past 16 MB"},
      {"floor 0", with([](Stream& s) { s.floorType = 0; }),
       "Vorbis setup header, floor 0: floor type 0 (streams before 2004) is not supported"},
      {"partial vectors", with([](Stream& s) {
         // Partitions of 3 values leave one over after a vector of 2, which is refused only for
         // residue type 2.
         s.codebook = OrderedBook(2, 2, 0);
         s.residueType = 2;
         s.partitionSize = 3;
       }),
       "Vorbis setup header, residue 0: partitions of 3 values are not whole vectors of "
       "codebook 0 (2)"},
      {"16 submaps", with([](Stream& s) { s.submaps = 16; }),
       "Vorbis setup header, mapping 0: 16 submaps (at most 15 are read)"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckVorbisHeaders(c.bytes).fault, c.fault) << c.what;
}

}  // namespace
}  // namespace lump
