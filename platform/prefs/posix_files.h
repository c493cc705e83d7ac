#pragma once
// The few POSIX file operations the file prefs backend needs. Each returns
// false (or an empty result) with errno set; callers name the path in their message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_write.h"

namespace lump::posix {

// "what PATH: reason" from errno, for log lines.
std::string Describe(std::string_view what, const std::string& path);

// No prefs file is anywhere near this; a bigger one is not ours.
inline constexpr std::size_t kMaxReadBytes = 256u << 20;

enum class ReadStatus {
  Ok,
  Missing,
  NotRegular,  // a symbolic link, folder, FIFO, device or socket: never read, so never blocks
  TooLarge,    // over kMaxReadBytes
  Failed,      // a read error (permissions, I/O): errno says which
};
ReadStatus ReadWholeFile(const std::string& path, std::string& out);

// Creates `path` anew (whatever was at that name is removed first, a symbolic link
// itself and never its target), writes `bytes` and syncs them to the device. Returns
// the still open descriptor (write-only, appending), or -1 and why.
OpenedFile WriteSyncedFile(const std::string& path, std::string_view bytes);

// Opens an existing regular file write-only for appending.
OpenedFile OpenForAppend(const std::string& path);

// Takes an exclusive lock on `folder` that lasts while the returned descriptor stays
// open; the system drops it when the process dies, however it dies. -1 with errno
// EWOULDBLOCK while another holds it.
int LockFolder(const std::string& folder);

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
