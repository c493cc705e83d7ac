#pragma once
// Reading a whole file that comes from outside (assets, timelines, fonts):
// only regular files, never more than a limit, and a reason for every failure.
// Opening never blocks: a FIFO named like an asset is refused, not waited on.

#include <cstddef>
#include <string>

namespace lump {

enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileRead {
  FileReadStatus status = FileReadStatus::Failed;
  std::string bytes;    // when Ok
  std::string problem;  // otherwise: "missing file", "a folder, not a file", ...
  bool Ok() const { return status == FileReadStatus::Ok; }
};

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

// "a folder, not a file", "a FIFO, not a file", ...: why a file of this mode (st_mode) is refused.
const char* NotAFileProblem(unsigned mode);

}  // namespace lump
