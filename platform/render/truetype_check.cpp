/*
 * Finds out whether stb_truetype can read a font's bytes, by following the same offsets and counts
 * through bounds-checked views. Checker::Run goes from the table directory to the sizes, then to
 * glyph locations, outlines, the character map and kerning. The order matters, because the early
 * steps fill _tables, _glyphs and _locations, which later steps index with. A Span shares the
 * caller's bytes and throws Bad when a read would pass its end. The first Bad ends the walk, and
 * CheckTrueType turns it into the returned message.
 */
#include "platform/render/truetype_check.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace lump {
namespace {

// A type of its own lets CheckTrueType catch rejections alone; other exceptions, such as
// std::bad_alloc, pass through to the caller.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A table's bytes; every read is checked against its end.
class Span {
 public:
  // The bytes are viewed, not owned, so the font data must outlive this Span and the ones Sub and
  // From cut from it.
  Span(std::string_view bytes, std::string name) : _bytes(bytes), _name(std::move(name)) {}

  std::size_t Size() const { return _bytes.size(); }
  void Need(std::size_t at, std::size_t count, const char* what) const {
    // Comparing count with the room left avoids computing at + count, which could wrap around. In
    // 10 bytes, at 8 with count 2 passes and count 3 throws; at 10 passes only with count 0.
    if (at > _bytes.size() || count > _bytes.size() - at)
      throw Bad(_name + ": " + what + " runs past its end");
  }
  std::uint8_t U8(std::size_t at) const {
    Need(at, 1, "a field");
    return static_cast<std::uint8_t>(_bytes[at]);
  }
  std::uint16_t U16(std::size_t at) const {
    Need(at, 2, "a field");
    // Numbers are big-endian, so bytes 0x01 0x02 give 258. The single Need above covers both
    // unchecked reads.
    return static_cast<std::uint16_t>(U8Unchecked(at) << 8 | U8Unchecked(at + 1));
  }
  std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2);
  }
  Span Sub(std::size_t at, std::size_t count, std::string name) const {
    Need(at, count, name.c_str());
    return Span(_bytes.substr(at, count), std::move(name));
  }
  // From `at` to the end.
  Span From(std::size_t at, std::string name) const {
    // A count of 0 still rejects a start past the end, before the subtraction below could wrap
    // around.
    Need(at, 0, name.c_str());
    return Sub(at, _bytes.size() - at, std::move(name));
  }

 private:
  std::uint8_t U8Unchecked(std::size_t at) const { return static_cast<std::uint8_t>(_bytes[at]); }

  std::string_view _bytes;
  std::string _name;
};

class Checker {
 public:
  explicit Checker(std::string_view ttf) : _file(ttf, "the file") {}

  // Metrics sets _glyphs and _longLocations for Locations, which then sizes _locations and
  // _checked for Glyph. Kern and Gpos need only the directory.
  void Run() {
    const std::uint32_t version = _file.U32(0);
    if (version != 0x00010000u && version != 0x74727565u)  // or 'true'
      throw Bad("not a TrueType font");  // collections and CFF outlines are not read
    Directory();
    Metrics();
    Locations();
    for (std::uint32_t g = 0; g < _glyphs; ++g) Glyph(g, 0);
    CharacterMap();
    Kern();
    Gpos();
  }

 private:
  // Glyphs reached from Run start at depth 0 and each component adds one, so a walk that arrives
  // at depth 9 throws.
  static constexpr int kMaxComponentDepth = 8;
  // Font only asks stb_truetype about characters below this (see font.cpp).
  static constexpr std::uint32_t kLookedUpCharacters = 256;

  // The first table of each tag, as stb_truetype finds it; 0 size when absent.
  struct Entry {
    std::uint32_t offset = 0, length = 0;
    bool present = false;
  };

  void Directory() {
    const std::uint16_t count = _file.U16(4);
    _file.Need(12, std::size_t(count) * 16, "the table directory");
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::size_t at = 12 + std::size_t(i) * 16;
      std::string name;
      for (int k = 0; k < 4; ++k) name += static_cast<char>(_file.U8(at + k));
      Entry& e = EntryFor(name);
      // A repeated tag keeps its first entry; the offset and length of the later record are not
      // looked at.
      if (e.present) continue;
      e = {_file.U32(at + 8), _file.U32(at + 12), true};
      _file.Need(e.offset, e.length, ("table '" + name + "'").c_str());
    }
    for (const char* required : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
      if (!EntryFor(required).present) throw Bad(std::string("no '") + required + "' table");
  }

  // Adds an entry with present false when the tag is unknown, so callers test present instead of a
  // null. Adding may move the vector's storage, so a returned reference must not be kept across
  // another call.
  Entry& EntryFor(const std::string& tag) {
    for (auto& [name, entry] : _tables)
      if (name == tag) return entry;
    _tables.push_back({tag, {}});
    return _tables.back().second;
  }

  Span Table(const std::string& tag) {
    const Entry& e = EntryFor(tag);
    return _file.Sub(e.offset, e.length, "table '" + tag + "'");
  }

  void Metrics() {
    const Span head = Table("head");
    head.Need(0, 54, "the header");
    const std::uint16_t unitsPerEm = head.U16(18);
    if (unitsPerEm < 16 || unitsPerEm > 16384)
      throw Bad("table 'head': units per em " + std::to_string(unitsPerEm) + " is not 16..16384");
    // Holds 0 for 16-bit locations stored halved, or 1 for full 32-bit ones; Locations picks its
    // reads by it.
    _longLocations = head.U16(50);
    if (_longLocations > 1) throw Bad("table 'head': unknown location format");
    const Span maxp = Table("maxp");
    _glyphs = maxp.U16(4);
    if (_glyphs == 0) throw Bad("table 'maxp': no glyphs");
    const Span hhea = Table("hhea");
    hhea.Need(0, 36, "the header");
    const std::uint16_t longMetrics = hhea.U16(34);
    if (longMetrics == 0) throw Bad("table 'hhea': no horizontal metrics");
    std::size_t needed = std::size_t(longMetrics) * 4;
    // Glyphs beyond the long metrics store a 2-byte side bearing only. With 10 glyphs and 4 long
    // metrics the table needs 4 * 4 + 6 * 2 = 28 bytes.
    if (_glyphs > longMetrics) needed += std::size_t(_glyphs - longMetrics) * 2;
    Table("hmtx").Need(0, needed, "the metrics of every glyph");
  }

  void Locations() {
    const Span loca = Table("loca");
    const std::size_t glyfSize = Table("glyf").Size();
    // The extra last entry marks where the final glyph ends, so glyph g spans _locations[g] to
    // _locations[g + 1].
    _locations.resize(_glyphs + 1);
    for (std::uint32_t i = 0; i <= _glyphs; ++i) {
      // The short form stores half the offset: a stored 150 means byte 300 of 'glyf'.
      _locations[i] = _longLocations ? loca.U32(i * 4) : std::uint32_t(loca.U16(i * 2)) * 2;
      if (_locations[i] > glyfSize)
        throw Bad("glyph " + std::to_string(i) + ": its outline starts past table 'glyf'");
      // Offsets that never fall keep the unsigned end - start in Glyph from wrapping around.
      if (i > 0 && _locations[i] < _locations[i - 1])
        throw Bad("glyph " + std::to_string(i - 1) + ": its outline ends before it starts");
    }
    _checked.assign(_glyphs, false);
  }

  // Checks one outline and, through CompoundGlyph, the glyphs it is built from. The mark in
  // _checked is set only after the components are done, so a finished glyph is not walked again,
  // while a glyph that contains itself finds no mark and runs into the depth limit.
  void Glyph(std::uint32_t g, int depth) {
    if (_checked[g]) return;
    const std::string name = "glyph " + std::to_string(g);
    if (depth > kMaxComponentDepth) throw Bad(name + ": components nested too deep (or in a loop)");
    const std::uint32_t start = _locations[g], end = _locations[g + 1];
    if (start != end) {
      const Span glyph = Table("glyf").Sub(start, end - start, name);
      glyph.Need(0, 10, "the outline header");
      const std::int16_t contours = glyph.S16(0);
      // A positive count means a simple outline and a negative one a compound; with 0 contours
      // nothing after the header is walked.
      if (contours > 0) SimpleGlyph(glyph, contours, name);
      if (contours < 0) CompoundGlyph(glyph, depth, name);
    }
    _checked[g] = true;
  }

  // Walks the outline the way stb_truetype reads it: end points, instructions,
  // flags (with repeats), then x and y deltas; every point inside the glyph's box.
  void SimpleGlyph(const Span& glyph, int contours, const std::string& name) {
    const std::int16_t xMin = glyph.S16(2), yMin = glyph.S16(4);
    const std::int16_t xMax = glyph.S16(6), yMax = glyph.S16(8);
    // Starting at -1 lets the first contour end at point 0. As end points must rise, the last one
    // is the highest, and the point count below is at least 1.
    int previousEnd = -1;
    for (int c = 0; c < contours; ++c) {
      const int endPoint = glyph.U16(10 + 2 * c);
      if (endPoint <= previousEnd) throw Bad(name + ": contour end points are not increasing");
      previousEnd = endPoint;
    }
    const std::size_t points = std::size_t(previousEnd) + 1;
    std::size_t at = 10 + 2 * std::size_t(contours);
    // Steps over the instruction length and the instructions themselves. The new position is not
    // tested here; the first flag read does that.
    at += 2 + glyph.U16(at);
    std::vector<std::uint8_t> flags(points);
    for (std::size_t i = 0; i < points;) {
      const std::uint8_t f = glyph.U8(at++);
      std::size_t repeat = 1;
      if (f & 8) repeat += glyph.U8(at++);
      // A flag with repeat byte 3 fills four points. Repeats past the last point are dropped,
      // which also keeps the writes inside flags.
      for (; repeat > 0 && i < points; --repeat) flags[i++] = f;
    }
    for (const int axis : {0, 1}) {
      // With the short bit, the delta is one byte and the same bit gives its sign: byte 5 without
      // it means -5. Without the short bit, the same bit means no change and no bytes, and its
      // absence means a signed 16-bit delta.
      const std::uint8_t shortBit = axis ? 4 : 2, sameBit = axis ? 32 : 16;
      const int low = axis ? yMin : xMin, high = axis ? yMax : xMax;
      int value = 0;
      for (std::size_t i = 0; i < points; ++i) {
        if (flags[i] & shortBit) {
          const int delta = glyph.U8(at++);
          value += (flags[i] & sameBit) ? delta : -delta;
        } else if (!(flags[i] & sameBit)) {
          value += glyph.S16(at);
          at += 2;
        }
        // The running sum can leave the 16-bit range; 40000 is kept as -25536, and that wrapped
        // value is what the box has to contain.
        const std::int16_t kept = static_cast<std::int16_t>(value);  // as stb_truetype keeps it
        if (kept < low || kept > high) throw Bad(name + ": a point lies outside its box");
      }
    }
  }

  void CompoundGlyph(const Span& glyph, int depth, const std::string& name) {
    std::size_t at = 10;
    for (bool more = true; more;) {
      const std::uint16_t flags = glyph.U16(at);
      const std::uint16_t component = glyph.U16(at + 2);
      at += 4;
      // stb_truetype asserts on components placed by matching points.
      if (!(flags & 2)) throw Bad(name + ": a component is placed by points, not offsets");
      // The offsets take two words or two bytes, then an optional transform of one, two or four
      // 16-bit values follows. Flags 1 and 8 together make a record of 4 + 4 + 2 = 10 bytes.
      at += (flags & 1) ? 4 : 2;
      if (flags & 8)
        at += 2;
      else if (flags & 64)
        at += 4;
      else if (flags & 128)
        at += 8;
      // The offsets and transform were stepped over without being read, so this tests that they
      // lie inside the outline.
      glyph.Need(0, at, "a component");
      // Has to come before the call to Glyph, which indexes _checked and _locations with the
      // number.
      if (component >= _glyphs)
        throw Bad(name + ": component glyph " + std::to_string(component) + " does not exist");
      Glyph(component, depth + 1);
      more = flags & 32;
    }
  }

  // The subtable stb_truetype picks (the last Unicode or Windows Unicode one),
  // looked up as it looks it up, for every character the game asks for.
  void CharacterMap() {
    const Span cmap = Table("cmap");
    const std::uint16_t count = cmap.U16(2);
    // 0 stands for nothing found, so a record whose offset is 0 counts as no map.
    std::uint32_t chosen = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::size_t record = 4 + std::size_t(i) * 8;
      const std::uint16_t platform = cmap.U16(record), encoding = cmap.U16(record + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
        chosen = cmap.U32(record + 4);
    }
    if (chosen == 0) throw Bad("table 'cmap': no Unicode character map");
    const Span map = cmap.From(chosen, "table 'cmap' subtable");
    const std::uint16_t format = map.U16(0);
    if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
      throw Bad("table 'cmap': character map format " + std::to_string(format) + " is not read");
    for (std::uint32_t c = 0; c < kLookedUpCharacters; ++c) {
      const std::uint32_t glyph = Lookup(map, format, c);
      // Characters without a mapping give glyph 0, which passes because Metrics insists on at
      // least one glyph.
      if (glyph >= _glyphs)
        throw Bad("table 'cmap': maps character " + std::to_string(c) + " to glyph " +
                  std::to_string(glyph) + ", which does not exist");
    }
  }

  // stb_truetype's stbtt_FindGlyphIndex, every read checked.
  static std::uint32_t Lookup(const Span& map, std::uint16_t format, std::uint32_t c) {
    switch (format) {
      case 0:
        // The subtable's own length field limits the range: at length 262, character 255 needs
        // byte 261 and is still read.
        return c + 6 < map.U16(2) ? map.U8(6 + c) : 0;
      case 6: {
        const std::uint32_t first = map.U16(6), count = map.U16(8);
        // With first 32 and count 95 the map covers 32 to 126; character 65 is entry 33, at byte
        // 10 + 66 = 76.
        return c >= first && c < first + count ? map.U16(10 + (c - first) * 2) : 0;
      }
      case 4:
        return SegmentLookup(map, c);
      default:
        return GroupLookup(map, format == 13, c);
    }
  }

  // Finds the first segment whose end is not below c, using the search numbers stored in the font.
  // They may be wrong, but each read is checked, and selector, a 16-bit count that only falls,
  // ends the loop.
  static std::uint32_t SegmentLookup(const Span& map, std::uint32_t c) {
    const std::uint32_t segments = map.U16(6) >> 1;
    std::uint32_t searchRange = map.U16(8) >> 1, selector = map.U16(10);
    const std::uint32_t rangeShift = map.U16(12) >> 1;
    const std::size_t ends = 14;
    std::size_t search = ends;
    if (c >= map.U16(search + rangeShift * 2)) search += rangeShift * 2;
    if (search < 2) return 0;
    // One entry back, so that each step tests the end of a segment still in question. With 4
    // segments, searchRange 4, selector 2 and rangeShift 0, search starts at 12 and tests bytes 16
    // and 18; if c is above both ends it stops at 18, and the step forward gives item (20 - 14) /
    // 2 = 3.
    search -= 2;
    for (; selector > 0; --selector) {
      searchRange >>= 1;
      if (c > map.U16(search + searchRange * 2)) search += searchRange * 2;
    }
    search += 2;
    const std::size_t item = (search - ends) >> 1;
    const std::uint32_t first = map.U16(ends + segments * 2 + 2 + 2 * item);
    const std::uint32_t last = map.U16(ends + 2 * item);
    if (c < first || c > last) return 0;
    const std::size_t rangeAt = ends + segments * 6 + 2 + 2 * item;
    const std::uint16_t offset = map.U16(rangeAt);
    // Offset 0 means the glyph is c plus a delta, kept to 16 bits: character 65 with delta -29
    // gives glyph 36.
    if (offset == 0)
      return static_cast<std::uint16_t>(c + map.S16(ends + segments * 4 + 2 + 2 * item));
    // The offset counts from the position of its own field, hence the rangeAt in the sum.
    return map.U16(offset + (c - first) * 2 + rangeAt);
  }

  static std::uint32_t GroupLookup(const Span& map, bool sameGlyph, std::uint32_t c) {
    // Binary search over 12-byte groups. A false group count needs no test of its own, since it
    // only sends U32 past the end, which throws.
    std::uint64_t low = 0, high = map.U32(12);
    while (low < high) {
      const std::uint64_t mid = low + ((high - low) >> 1);
      const std::size_t at = 16 + std::size_t(mid) * 12;
      const std::uint32_t first = map.U32(at), last = map.U32(at + 4);
      if (c < first) {
        high = mid;
      } else if (c > last) {
        low = mid + 1;
      } else {
        const std::uint64_t glyph = map.U32(at + 8);
        // The sum is made in 64 bits and capped, so a huge start glyph cannot wrap to a small
        // number that CharacterMap would accept.
        return static_cast<std::uint32_t>(
            std::min<std::uint64_t>(sameGlyph ? glyph : glyph + c - first, 0xFFFFFFFFu));
      }
    }
    return 0;
  }

  void Kern() {
    if (!EntryFor("kern").present) return;
    const Span kern = Table("kern");
    if (kern.Size() < 12) throw Bad("table 'kern': too short");
    if (kern.U16(2) < 1 || kern.U16(8) != 1) return;  // stb_truetype stops there
    kern.Need(18, std::size_t(kern.U16(10)) * 6, "the kerning pairs");
  }

  void Gpos() {
    if (!EntryFor("GPOS").present) return;
    const Span gpos = Table("GPOS");
    if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return;  // a version stb_truetype skips
    const Span lookups = gpos.From(gpos.U16(8), "table 'GPOS' lookup list");
    const std::uint16_t count = lookups.U16(0);
    for (std::uint16_t i = 0; i < count; ++i) {
      // Offsets are nested: a lookup's counts from the lookup list, and a subtable's from its
      // lookup.
      const Span lookup = lookups.From(lookups.U16(2 + 2 * i), "table 'GPOS' lookup");
      if (lookup.U16(0) != 2) continue;  // only pair kerning is read
      const std::uint16_t subtables = lookup.U16(4);
      for (std::uint16_t s = 0; s < subtables; ++s)
        PairSubtable(lookup.From(lookup.U16(6 + 2 * s), "table 'GPOS' pair kerning"));
    }
  }

  void PairSubtable(const Span& table) const {
    const std::uint16_t format = table.U16(0);
    // Coverage is walked before the value formats are tested, so a damaged one is rejected even in
    // a subtable that is then skipped.
    const std::size_t coverage = Coverage(table.From(table.U16(2), "table 'GPOS' coverage"));
    if (table.U16(4) != 4 || table.U16(6) != 0) return;  // value formats stb_truetype skips
    if (format == 1) {
      const std::uint16_t sets = table.U16(8);
      // A coverage index selects a pair set, so there must be at least as many sets as indices.
      if (coverage > sets) throw Bad("table 'GPOS': coverage larger than its pair sets");
      for (std::size_t i = 0; i < coverage; ++i) {
        const Span set = table.From(table.U16(10 + 2 * i), "table 'GPOS' pair set");
        // Each pair is 4 bytes, the second glyph and one advance value, because the value formats
        // were limited to 4 and 0 above.
        set.Need(2, std::size_t(set.U16(0)) * 4, "the pairs");
      }
    } else if (format == 2) {
      ClassDefinition(table.From(table.U16(8), "table 'GPOS' class definition"));
      ClassDefinition(table.From(table.U16(10), "table 'GPOS' class definition"));
      // One 2-byte advance for each combination of first and second class: 3 by 5 classes need 30
      // bytes after byte 16.
      table.Need(16, std::size_t(table.U16(12)) * table.U16(14) * 2, "the class kerning");
    }
  }

  // How many coverage indices the table can give (one past the largest).
  static std::size_t Coverage(const Span& coverage) {
    const std::uint16_t format = coverage.U16(0);
    if (format == 1) {
      const std::uint16_t glyphs = coverage.U16(2);
      coverage.Need(4, std::size_t(glyphs) * 2, "the covered glyphs");
      return glyphs;
    }
    if (format != 2) return 0;
    const std::uint16_t ranges = coverage.U16(2);
    coverage.Need(4, std::size_t(ranges) * 6, "the covered ranges");
    std::size_t indices = 0;
    for (std::size_t r = 0; r < ranges; ++r) {
      const std::size_t at = 4 + r * 6;
      const std::uint16_t first = coverage.U16(at), last = coverage.U16(at + 2);
      // A range of glyphs 10 to 14 that starts at index 3 reaches index 7, so it gives 8. Reversed
      // ranges cover nothing and are passed over.
      if (last >= first)
        indices = std::max(indices, std::size_t(coverage.U16(at + 4)) + (last - first) + 1);
    }
    return indices;
  }

  static void ClassDefinition(const Span& classes) {
    const std::uint16_t format = classes.U16(0);
    if (format == 1) classes.Need(6, std::size_t(classes.U16(4)) * 2, "the glyph classes");
    if (format == 2) classes.Need(4, std::size_t(classes.U16(2)) * 6, "the class ranges");
  }

  Span _file;
  // Filled by EntryFor, which also adds entries for tags the font lacks.
  std::vector<std::pair<std::string, Entry>> _tables;
  std::uint16_t _longLocations = 0;
  std::uint32_t _glyphs = 0;
  std::vector<std::uint32_t> _locations;
  std::vector<bool> _checked;
};

}  // namespace

std::string CheckTrueType(std::string_view ttf) {
  try {
    Checker(ttf).Run();
  } catch (const Bad& e) {
    // The messages thrown above all contain text, so an empty result means that Run reached its
    // end.
    return e.what();
  }
  return {};
}

}  // namespace lump
