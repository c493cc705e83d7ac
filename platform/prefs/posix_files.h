#pragma once
// The few POSIX file operations the file prefs backend needs. Each returns
// false (or an empty result) with errno set; callers name the path in their message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lump::posix {

// "what PATH: reason" from errno, for log lines.
std::string Describe(std::string_view what, const std::string& path);

// No prefs file is anywhere near this; a bigger one is not ours.
inline constexpr std::size_t kMaxReadBytes = 256u << 20;

enum class ReadStatus {
  Ok,
  Missing,
  NotRegular,  // a folder, FIFO, device or socket: never opened for reading, so never blocks
  TooLarge,    // over kMaxReadBytes
  Failed,      // a read error (permissions, I/O): errno says which
};
ReadStatus ReadWholeFile(const std::string& path, std::string& out);

// Writes every byte, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes);

// Creates or truncates `path`, writes `bytes` and syncs them to the device.
// Returns the still open descriptor (write-only, appending), or -1.
int WriteSyncedFile(const std::string& path, std::string_view bytes);

// Opens an existing file write-only for appending; -1 on failure.
int OpenForAppend(const std::string& path);

// Makes renames and creations inside `folder` durable.
bool SyncFolder(const std::string& folder);

// mkdir -p.
bool MakeFolders(const std::string& folder);

// Renames `path` to the first free "PATH.corrupt-N" (N = 1, 2, ...); returns the new name.
std::optional<std::string> MoveAside(const std::string& path);

// Writes `bytes` (what was read from `path`) to the first free "PATH.corrupt-N",
// syncs it, reads it back and compares, so `path` itself may then be replaced.
// Returns the copy's name; on failure nothing is left behind.
std::optional<std::string> CopyAside(const std::string& path, std::string_view bytes);

}  // namespace lump::posix
