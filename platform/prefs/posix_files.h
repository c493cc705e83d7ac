#pragma once
// The few POSIX file operations the file prefs backend needs. Each returns
// false (or an empty result) with errno set; callers name the path in their message.

#include <optional>
#include <string>
#include <string_view>

namespace lump::posix {

// "what PATH: reason" from errno, for log lines.
std::string Describe(std::string_view what, const std::string& path);

enum class ReadStatus { Ok, Missing, Failed };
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

}  // namespace lump::posix
