#pragma once
// Test helpers: a fresh folder per test, whole-file reads and writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"

namespace lump::prefs_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = ::testing::TempDir() + "lump_prefs_XXXXXX";
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    _path = pattern + "/data";  // below the temporary folder, so the store must create it
  }
  ~TempFolder() { std::filesystem::remove_all(std::filesystem::path(_path).parent_path()); }
  const std::string& Path() const { return _path; }
  std::string File(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline MemoryLogSink& AddMemorySink(Log& log) {
  return static_cast<MemoryLogSink&>(log.AddSink(std::make_unique<MemoryLogSink>()));
}

}  // namespace lump::prefs_test
