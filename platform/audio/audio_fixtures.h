#pragma once
// For tests only: the bytes of a sound file kept in platform/audio/testdata/.

#include <fstream>
#include <sstream>
#include <string>

namespace lump::testing {

inline std::string AudioFixture(const std::string& name) {
  std::ifstream in(std::string(LUMP_SOURCE_DIR) + "/platform/audio/testdata/" + name,
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace lump::testing
