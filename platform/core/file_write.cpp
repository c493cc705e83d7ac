#include "platform/core/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/file_read.h"

namespace lump {
namespace {

int FlagsFor(WriteMode mode) {
  // O_NONBLOCK only for the open: a FIFO without a reader fails at once instead of waiting.
  const int always = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  switch (mode) {
    case WriteMode::AppendExisting:
      return always | O_APPEND;
    case WriteMode::Append:
      return always | O_APPEND | O_CREAT;
    case WriteMode::Replace:
      return always | O_CREAT;  // emptied only once it is known to be a regular file
    case WriteMode::CreateNew:
      return always | O_CREAT | O_EXCL;
  }
  return always;
}

// What a failed open means for a file the game writes.
std::string OpenProblem(int error) {
  if (error == ELOOP) return "a symbolic link, not a file";
  if (error == ENXIO) return "a FIFO, not a file";  // no reader: the non-blocking open fails
  return std::strerror(error);
}

OpenedFile Refused(int fd, std::string problem) {
  ::close(fd);
  return {-1, std::move(problem)};
}

}  // namespace

OpenedFile OpenForWriting(const std::string& path, WriteMode mode) {
  if (path.find('\0') != std::string::npos) return {-1, "the name holds a NUL byte"};
  const int fd = ::open(path.c_str(), FlagsFor(mode), 0644);
  if (fd < 0) return {-1, OpenProblem(errno)};
  struct stat info;
  if (::fstat(fd, &info) != 0) return Refused(fd, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Refused(fd, NotAFileProblem(info.st_mode));
  if (mode == WriteMode::Replace && ::ftruncate(fd, 0) != 0)
    return Refused(fd, std::strerror(errno));
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    return Refused(fd, std::strerror(errno));
  return {fd, ""};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
  OpenedFile file = OpenForWriting(path, WriteMode::Replace);
  if (file.fd < 0) return file.problem;
  const bool written = WriteAll(file.fd, bytes);
  const int error = errno;
  // A full disk may only show at close (on a network file system): it counts too.
  const bool closed = ::close(file.fd) == 0;
  if (!written) return std::strerror(error);
  if (!closed) return std::strerror(errno);
  return "";
}

}  // namespace lump
