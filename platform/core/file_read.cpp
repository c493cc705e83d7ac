/*
 * Opens the path once, then takes file type, size and bytes from that one descriptor, so replacing
 * the file at the path midway cannot mix two files. Every failure after the open replaces the
 * whole result, so partly read bytes are dropped, and control still reaches the single close at
 * the end.
 */
#include "platform/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lump {
namespace {

FileRead Failure(FileReadStatus status, std::string problem) {
  FileRead read;
  read.status = status;
  read.problem = std::move(problem);
  return read;
}

std::string TooLarge(std::size_t maxBytes) {
  // The shift gives whole MiB: 67108864 bytes reads as 64.
  return "larger than the " + std::to_string(maxBytes >> 20) + " MiB limit";
}

}  // namespace

const char* NotAFileProblem(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISLNK(mode)) return "a symbolic link, not a file";
  // Callers have already ruled out regular files, which leaves character and block devices.
  return "a device, not a file";
}

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  // c_str() would end at the NUL, and open would then take a different, shorter path.
  if (path.find('\0') != std::string::npos)
    return Failure(FileReadStatus::Failed, "the name holds a NUL byte");
  // O_NONBLOCK: opening a FIFO must not wait for a writer; fstat then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is itself a file, so nothing can exist below it.
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return Failure(missing ? FileReadStatus::Missing : FileReadStatus::Failed,
                   missing ? "missing file" : std::strerror(errno));
  }
  FileRead read;
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    read = Failure(FileReadStatus::Failed, std::strerror(errno));
  } else if (!S_ISREG(info.st_mode)) {
    read = Failure(FileReadStatus::NotRegular, NotAFileProblem(info.st_mode));
  } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    read = Failure(FileReadStatus::TooLarge, TooLarge(maxBytes));
  } else {
    read.status = FileReadStatus::Ok;
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got == 0) break;
      // A signal arrived before any data was read; nothing is lost by trying again.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        read = Failure(FileReadStatus::Failed, std::strerror(errno));
        break;
      }
      read.bytes.append(buffer, static_cast<std::size_t>(got));
      // Checked after each chunk, so memory use passes the limit by one buffer at most.
      if (read.bytes.size() > maxBytes) {  // it grew while being read
        read = Failure(FileReadStatus::TooLarge, TooLarge(maxBytes));
        break;
      }
    }
  }
  ::close(fd);
  return read;
}

}  // namespace lump
