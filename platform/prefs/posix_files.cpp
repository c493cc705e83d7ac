/*
 * Turns raw POSIX calls into operations that either finish or report failure with the descriptor
 * closed and the reason kept. Reading goes from open to fstat to a bounded loop; writing unlinks,
 * creates, writes and syncs in that order. CopyAside ties the two together: it writes a copy,
 * reads it back through ReadWholeFile and then syncs its folder. Describe reads errno, so it has
 * to run before another system call can change it.
 */
#include "platform/prefs/posix_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lump::posix {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  // lstat looks at the link itself, so a dangling link still counts as a taken name.
  return ::lstat(path.c_str(), &info) == 0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a" gives "/" and "d/a" gives "d"; cutting at slash 0 would leave an empty name.
  return slash == 0 ? "/" : path.substr(0, slash);
}

void CloseKeepingErrno(int fd) {
  // close may set errno itself, which would hide the failure the caller is about to report.
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

}  // namespace

std::string Describe(std::string_view what, const std::string& path) {
  std::string text(what);
  text += " ";
  text += path;
  text += ": ";
  text += std::strerror(errno);
  return text;
}

ReadStatus ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  // O_NONBLOCK: opening a FIFO must not wait for a writer; fstat then refuses it.
  // O_NOFOLLOW: a symbolic link is not a prefs file, whatever it points at.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ELOOP) return ReadStatus::NotRegular;
  if (fd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    CloseKeepingErrno(fd);
    return ReadStatus::Failed;
  }
  if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMaxReadBytes) {
    ::close(fd);
    return S_ISREG(info.st_mode) ? ReadStatus::TooLarge : ReadStatus::NotRegular;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      CloseKeepingErrno(fd);
      return ReadStatus::Failed;
    }
    out.append(buffer, static_cast<std::size_t>(got));
    // Checked after the append, so `out` can pass the limit by at most one 16384-byte buffer.
    if (out.size() > kMaxReadBytes) {
      ::close(fd);
      return ReadStatus::TooLarge;  // it grew while being read
    }
  }
  ::close(fd);
  return ReadStatus::Ok;
}

OpenedFile WriteSyncedFile(const std::string& path, std::string_view bytes) {
  // Created exclusively: a link or file planted at the name between the two calls is
  // refused, never written through.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return {-1, std::strerror(errno)};
  OpenedFile file = OpenForWriting(path, WriteMode::CreateNew);
  if (file.fd < 0) return file;
  if (!WriteAll(file.fd, bytes) || ::fsync(file.fd) != 0) {
    const int error = errno;
    ::close(file.fd);
    return {-1, std::strerror(error)};
  }
  return file;
}

OpenedFile OpenForAppend(const std::string& path) {
  return OpenForWriting(path, WriteMode::AppendExisting);
}

int LockFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  // LOCK_NB fails at once instead of waiting. The lock belongs to this opening of the folder, so a
  // second LockFolder in the same process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    CloseKeepingErrno(fd);
    return -1;
  }
  return fd;
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  CloseKeepingErrno(fd);
  return ok;
}

bool MakeFolders(const std::string& folder) {
  // Starting at 1 skips a leading slash: "/a/b" makes "/a", then "/a/b" once no slash is left.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // mkdir gives EEXIST for a plain file too, so the final path must still prove to be a folder.
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

std::optional<std::string> MoveAside(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    // rename would silently replace an existing file, so taken names are passed over.
    if (Exists(aside)) continue;
    if (::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    return aside;
  }
}

std::optional<std::string> CopyAside(const std::string& path, std::string_view bytes) {
  for (int n = 1;; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    // O_EXCL tests and claims the name in one step; a taken one moves on to the next N.
    const int fd =
        ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::nullopt;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    CloseKeepingErrno(fd);
    std::string readBack;
    const bool verified = written && ReadWholeFile(aside, readBack) == ReadStatus::Ok;
    // A mismatch is not a failed call and sets no errno, so one is supplied for the caller.
    if (verified && readBack != bytes) errno = EIO;
    if (!verified || readBack != bytes || !SyncFolder(FolderOf(aside))) {
      const int saved = errno;
      ::unlink(aside.c_str());
      errno = saved;
      return std::nullopt;
    }
    return aside;
  }
}

}  // namespace lump::posix
