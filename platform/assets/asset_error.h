#pragma once
// A load failure. The message names the file, the object path and the field:
//   "prefabs/Human.json: Human/Mesh: field '_speed': expected a number, got a string"

#include <stdexcept>
#include <string>

namespace lump {

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lump
