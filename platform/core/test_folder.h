#pragma once
// For tests only: a fresh temporary folder named after the running test and
// this process (ctest runs tests side by side), gone again when it ends.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lump::testing {

class TestFolder {
 public:
  TestFolder() : _path(std::filesystem::path(::testing::TempDir()) / UniqueName()) {
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TestFolder() { std::filesystem::remove_all(_path); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  // `relative` inside the folder, for the interfaces that take a path as text.
  std::string File(const std::string& relative) const { return (_path / relative).string(); }

  // Creates the folders on the way.
  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories((_path / relative).parent_path());
    std::ofstream(_path / relative, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ostringstream text;
    text << std::ifstream(_path / relative, std::ios::binary).rdbuf();
    return text.str();
  }

 private:
  // Parameterised tests have slashes in their names. Each folder of a test gets its own
  // number, so one removed at its end never takes another's files with it.
  static std::string UniqueName() {
    static int made = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("lump_") + test->test_suite_name() + "." + test->name() + "_" +
                       std::to_string(::getpid()) + "_" + std::to_string(++made);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
  }

  std::filesystem::path _path;
};

// While one lives, every write to a file fails (EFBIG) as on a full disk or a
// read-only folder, even for root: the process's file size limit is 0.
class FailingWrites {
 public:
  FailingWrites() {
    ::getrlimit(RLIMIT_FSIZE, &_saved);
    ::signal(SIGXFSZ, SIG_IGN);  // the failing write returns an error instead of killing us
    rlimit none = _saved;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FailingWrites() { ::setrlimit(RLIMIT_FSIZE, &_saved); }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;

 private:
  rlimit _saved{};
};

}  // namespace lump::testing
