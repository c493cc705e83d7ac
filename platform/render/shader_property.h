#pragma once
// Interned shader property names. Materials, property blocks and the draw
// path compare small ints instead of strings; the id of a name never changes
// for the life of the process.

#include <string>
#include <string_view>

namespace lump {

class ShaderProperty {
 public:
  // Returns the id of `name`, interning it on first use.
  static int Id(std::string_view name);
  // The name an id was made from; throws std::out_of_range for an id never issued.
  static const std::string& Name(int id);
};

}  // namespace lump
