#include "platform/audio/vorbis_setup_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace lump {
namespace {

struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// All that stb_vorbis may allocate for one stream's codebooks and residues.
// libvorbis's own streams need 90 to 220 KB in all; this is far above that
// and far below where stb_vorbis's int sizes wrap round.
constexpr std::uint64_t kMaxSetupBytes = 16u << 20;
// stb_vorbis keeps a mapping's submaps in arrays of 15.
constexpr int kMaxSubmaps = 15;
// stb_vorbis sorts the codewords longer than this for a binary search.
constexpr std::uint32_t kFastHuffmanLength = 10;
constexpr std::uint32_t kLinearSearchEntries = 8;
constexpr std::uint64_t kIntMax = 0x7fffffff;

int ILog(std::uint32_t n) {
  int bits = 0;
  for (; n != 0; n >>= 1) ++bits;
  return bits;
}

// stb_vorbis rounds each allocation up to 8 bytes.
std::uint64_t Table(std::uint64_t count, std::uint64_t size) {
  return (count * size + 7) & ~std::uint64_t(7);
}

// base^exponent, or some value above `cap` once it passes it.
std::uint64_t PowerPast(std::uint64_t base, std::uint32_t exponent, std::uint64_t cap) {
  std::uint64_t power = 1;
  for (std::uint32_t i = 0; i < exponent && power <= cap; ++i) power *= base;
  return power;
}

struct Codebook {
  std::uint32_t dimensions = 0, entries = 0;
};

class Checker {
 public:
  Checker(std::string_view packet, int channels) : _packet(packet), _channels(channels) {}

  void Run() {
    _place = "setup header";
    if (_packet.size() < 7 || _packet[0] != 5 || _packet.substr(1, 6) != "vorbis")
      Fail("not a Vorbis setup header");
    _bit = 7 * 8;
    Codebooks();
    TimeDomainTransforms();
    Floors();
    Residues();
    Mappings();
    Modes();
    _place = "setup header";
    if (Get(1) != 1) Fail("no framing bit at its end");
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw Bad(_place + ": " + what); }

  void Place(const char* what, std::size_t index) {
    _place = "setup header, " + std::string(what) + " " + std::to_string(index);
  }

  // Vorbis packs its fields from the lowest bit of each byte up.
  std::uint32_t Get(int bits) {
    Need(bits);
    std::uint32_t value = 0;
    for (int i = 0; i < bits; ++i, ++_bit) {
      const unsigned byte = static_cast<unsigned char>(_packet[_bit >> 3]);
      value |= std::uint32_t((byte >> (_bit & 7)) & 1) << i;
    }
    return value;
  }
  void Skip(std::uint64_t bits) {
    Need(bits);
    _bit += bits;
  }
  void Need(std::uint64_t bits) const {
    if (bits > std::uint64_t(_packet.size()) * 8 - _bit) Fail("runs past the end of its packet");
  }

  void Allocate(std::uint64_t bytes, const char* what) {
    _allocated += bytes;
    if (_allocated > kMaxSetupBytes)
      Fail(std::string(what) + " would take the setup past " +
           std::to_string(kMaxSetupBytes >> 20) + " MB");
  }

  const Codebook& Book(std::uint32_t index) const {
    if (index >= _books.size())
      Fail("uses codebook " + std::to_string(index) + " of " + std::to_string(_books.size()));
    return _books[index];
  }

  void Codebooks() {
    const std::uint32_t count = Get(8) + 1;
    for (std::uint32_t i = 0; i < count; ++i) {
      Place("codebook", i);
      _books.push_back(ReadCodebook());
    }
  }

  Codebook ReadCodebook() {
    if (Get(24) != 0x564342) Fail("no codebook sync pattern");
    Codebook book;
    book.dimensions = Get(16);
    book.entries = Get(24);
    if (book.dimensions == 0 || book.entries == 0) Fail("no entries or no dimensions");
    const bool ordered = Get(1);
    const bool sparse = !ordered && Get(1);
    const Lengths lengths = ordered ? OrderedLengths(book.entries) : Listed(book.entries, sparse);
    // stb_vorbis looks a sparse book's missing codeword up in a table it never made.
    if (lengths.used == 0) Fail("no entry has a codeword");
    // stb_vorbis searches a book this small one codeword at a time, masking
    // with (1 << length) - 1 in int.
    if (book.entries <= kLinearSearchEntries && lengths.longest >= 31)
      Fail("a codeword of 31 bits in a book of 8 entries or fewer");
    // Lengths (and a copy), codewords (and their symbols), sorted codewords and values.
    const std::uint64_t sorted = sparse ? lengths.used : lengths.sorted;
    Allocate(2 * Table(book.entries, 1) + 2 * Table(book.entries, 4) + 2 * Table(sorted + 1, 4),
             "its codeword tables");
    Lookup(book);
    return book;
  }

  struct Lengths {
    std::uint64_t used = 0, sorted = 0;
    std::uint32_t longest = 0;
  };

  Lengths OrderedLengths(std::uint32_t entries) {
    Lengths lengths;
    std::uint32_t length = Get(5) + 1;
    for (std::uint32_t entry = 0; entry < entries; ++length) {
      const std::uint32_t run = Get(ILog(entries - entry));
      if (length >= 32) Fail("a codeword of 32 bits or more");
      if (run > entries - entry) Fail("more codeword lengths than entries");
      entry += run;
      if (length > kFastHuffmanLength) lengths.sorted += run;
      if (run > 0) lengths.longest = length;
    }
    lengths.used = entries;
    return lengths;
  }

  Lengths Listed(std::uint32_t entries, bool sparse) {
    Lengths lengths;
    for (std::uint32_t entry = 0; entry < entries; ++entry) {
      if (sparse && Get(1) == 0) continue;
      const std::uint32_t length = Get(5) + 1;
      if (length == 32) Fail("a codeword of 32 bits");
      ++lengths.used;
      if (length > kFastHuffmanLength) ++lengths.sorted;
      lengths.longest = std::max(lengths.longest, length);
    }
    return lengths;
  }

  // The vector values: a lattice of values^dimensions (type 1, which
  // stb_vorbis expands to a vector per entry) or a value per dimension of
  // every entry (type 2).
  void Lookup(const Codebook& book) {
    const std::uint32_t type = Get(4);
    if (type == 0) return;
    if (type > 2) Fail("unknown lookup type " + std::to_string(type));
    Skip(64);  // minimum and step
    const std::uint32_t valueBits = Get(4) + 1;
    Skip(1);  // whether values accumulate
    const std::uint64_t everyDimension = std::uint64_t(book.entries) * book.dimensions;
    const std::uint64_t values = type == 1 ? LatticeValues(book) : everyDimension;
    Allocate(Table(values, 2) + Table(everyDimension, 4), "its value table");
    Skip(values * valueBits);
  }

  // The largest r with r^dimensions <= entries. stb_vorbis finds it in
  // floating point and casts the powers of its guess and the next value to
  // int, so those must fit; real streams use a handful of dimensions.
  std::uint64_t LatticeValues(const Codebook& book) const {
    const std::uint32_t d = book.dimensions;
    auto r = static_cast<std::uint64_t>(std::pow(double(book.entries), 1.0 / d));
    while (r > 1 && PowerPast(r, d, book.entries) > book.entries) --r;
    while (PowerPast(r + 1, d, book.entries) <= book.entries) ++r;
    if (PowerPast(r + 2, d, kIntMax) > kIntMax)
      Fail("a value lattice of " + std::to_string(d) + " dimensions that cannot be sized");
    return r;
  }

  void TimeDomainTransforms() {
    _place = "setup header, time domain transforms";
    const std::uint32_t count = Get(6) + 1;
    for (std::uint32_t i = 0; i < count; ++i)
      if (Get(16) != 0) Fail("a transform other than 0");
  }

  void Floors() {
    _place = "setup header, floors";
    _floors = Get(6) + 1;
    for (std::uint32_t i = 0; i < _floors; ++i) {
      Place("floor", i);
      const std::uint32_t type = Get(16);
      if (type == 0) Fail("floor type 0 (streams before 2004) is not supported");
      if (type != 1) Fail("unknown floor type " + std::to_string(type));
      Floor1();
    }
  }

  void Floor1() {
    const std::uint32_t partitions = Get(5);
    std::array<std::uint32_t, 31> partitionClass{};
    std::uint32_t classes = 0;
    for (std::uint32_t p = 0; p < partitions; ++p) {
      partitionClass[p] = Get(4);
      classes = std::max(classes, partitionClass[p] + 1);
    }
    std::array<std::uint32_t, 16> classDimensions{};
    for (std::uint32_t c = 0; c < classes; ++c) {
      classDimensions[c] = Get(3) + 1;
      const std::uint32_t subclasses = Get(2);
      if (subclasses != 0) Book(Get(8));
      for (std::uint32_t k = 0; k < (1u << subclasses); ++k) {
        const std::uint32_t bookPlusOne = Get(8);
        if (bookPlusOne != 0) Book(bookPlusOne - 1);
      }
    }
    Skip(2);  // multiplier
    const std::uint32_t rangeBits = Get(4);
    for (std::uint32_t p = 0; p < partitions; ++p)
      Skip(std::uint64_t(classDimensions[partitionClass[p]]) * rangeBits);
  }

  void Residues() {
    _place = "setup header, residues";
    _residues = Get(6) + 1;
    for (std::uint32_t i = 0; i < _residues; ++i) {
      Place("residue", i);
      Residue();
    }
  }

  void Residue() {
    const std::uint32_t type = Get(16);
    if (type > 2) Fail("unknown residue type " + std::to_string(type));
    const std::uint32_t begin = Get(24);
    const std::uint32_t end = Get(24);
    if (end < begin) Fail("ends before it begins");
    const std::uint32_t partitionSize = Get(24) + 1;
    const std::uint32_t classifications = Get(6) + 1;
    const Codebook classbook = Book(Get(8));
    std::array<std::uint32_t, 64> cascade{};
    for (std::uint32_t c = 0; c < classifications; ++c) {
      const std::uint32_t low = Get(3);
      cascade[c] = (Get(1) ? Get(5) << 3 : 0) | low;
    }
    for (std::uint32_t c = 0; c < classifications; ++c)
      for (int pass = 0; pass < 8; ++pass)
        if (cascade[c] & (1u << pass)) PartitionBook(type, partitionSize);
    // For every entry of the classification book, the classes it stands for.
    Allocate(Table(classbook.entries, 8) + classbook.entries * Table(classbook.dimensions, 1),
             "its classification table");
  }

  // stb_vorbis's type 2 decoder stops a vector short at the end of the block
  // with a wrong count and reads past the book's values, so every partition
  // there must be whole vectors.
  void PartitionBook(std::uint32_t type, std::uint32_t partitionSize) {
    const std::uint32_t index = Get(8);
    const Codebook& book = Book(index);
    if (type == 2 && partitionSize % book.dimensions != 0)
      Fail("partitions of " + std::to_string(partitionSize) + " values are not whole vectors of " +
           "codebook " + std::to_string(index) + " (" + std::to_string(book.dimensions) + ")");
  }

  void Mappings() {
    _place = "setup header, mappings";
    _mappings = Get(6) + 1;
    for (std::uint32_t i = 0; i < _mappings; ++i) {
      Place("mapping", i);
      Mapping();
    }
  }

  void Mapping() {
    if (Get(16) != 0) Fail("unknown mapping type");
    const std::uint32_t submaps = Get(1) ? Get(4) + 1 : 1;
    if (submaps > kMaxSubmaps) Fail(std::to_string(submaps) + " submaps (at most 15 are read)");
    if (Get(1)) Coupling();
    if (Get(2) != 0) Fail("reserved bits are set");
    if (submaps > 1)
      for (int c = 0; c < _channels; ++c)
        if (Get(4) >= submaps) Fail("puts a channel in a submap that is not there");
    for (std::uint32_t s = 0; s < submaps; ++s) {
      Skip(8);  // unused
      if (Get(8) >= _floors) Fail("uses a floor that is not there");
      if (Get(8) >= _residues) Fail("uses a residue that is not there");
    }
  }

  void Coupling() {
    const std::uint32_t steps = Get(8) + 1;
    if (steps > std::uint32_t(_channels)) Fail("more coupling steps than channels");
    const int bits = ILog(_channels - 1);
    for (std::uint32_t s = 0; s < steps; ++s) {
      const std::uint32_t magnitude = Get(bits);
      const std::uint32_t angle = Get(bits);
      if (magnitude >= std::uint32_t(_channels) || angle >= std::uint32_t(_channels) ||
          magnitude == angle)
        Fail("couples channels that are not a pair of this stream's");
    }
  }

  void Modes() {
    _place = "setup header, modes";
    const std::uint32_t count = Get(6) + 1;
    for (std::uint32_t i = 0; i < count; ++i) {
      Place("mode", i);
      Skip(1);  // block size
      const std::uint32_t window = Get(16);
      const std::uint32_t transform = Get(16);
      if (window != 0 || transform != 0) Fail("unknown window or transform type");
      if (Get(8) >= _mappings) Fail("uses a mapping that is not there");
    }
  }

  std::string_view _packet;
  int _channels;
  std::uint64_t _bit = 0;
  std::string _place;
  std::uint64_t _allocated = 0;
  std::vector<Codebook> _books;
  std::uint32_t _floors = 0, _residues = 0, _mappings = 0;
};

}  // namespace

std::string CheckVorbisSetup(std::string_view packet, int channels) {
  try {
    Checker(packet, channels).Run();
  } catch (const Bad& e) {
    return e.what();
  }
  return {};
}

}  // namespace lump
