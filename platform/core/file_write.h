#pragma once
// Opening the files the game writes (saved progress, logs, captures, reports,
// screenshots): never through a symbolic link, never a FIFO, device or folder.
// Opening never blocks, so a FIFO planted at a file's name cannot hang the game.

#include <string>
#include <string_view>

namespace lump {

enum class WriteMode {
  AppendExisting,  // the file must exist already
  Append,          // created when missing
  Replace,         // created when missing, emptied otherwise
  CreateNew,       // must not exist yet (a temporary file)
};

struct OpenedFile {
  int fd = -1;          // write-only, close-on-exec; appending in the two append modes
  std::string problem;  // when fd < 0: "a FIFO, not a file", "No space left on device", ...
};

OpenedFile OpenForWriting(const std::string& path, WriteMode mode);

// Writes every byte, retrying short writes and interrupted calls; false with errno set.
bool WriteAll(int fd, std::string_view bytes);

// Replaces the file at `path` with `bytes`; "" on success, else why not (errno's words).
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace lump
