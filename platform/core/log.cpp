/*
 * Turns each message into one text line with its level in front and hands it to every sink in the
 * order they were added. A Log owns its sinks, so a reference from AddSink holds only until
 * RemoveSink or the end of the Log. The sinks print to standard error, append to a file or collect
 * the lines in memory.
 */
#include "platform/core/log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/core/file_write.h"

namespace lump {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
  std::string line = LogLevelName(level);
  line += ": ";
  line += message;
  for (auto& sink : _sinks) sink->Write(level, line);
}

LogSink& Log::AddSink(std::unique_ptr<LogSink> sink) {
  _sinks.push_back(std::move(sink));
  return *_sinks.back();
}

void Log::RemoveSink(const LogSink& sink) {
  std::erase_if(_sinks, [&](const auto& s) { return s.get() == &sink; });
}

void StderrLogSink::Write(LogLevel, std::string_view line) {
  // The view need not end in NUL, so its length is passed as the precision.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

FileLogSink::FileLogSink(const std::string& path) {
  OpenedFile file = OpenForWriting(path, WriteMode::Append);
  if (file.fd < 0) throw std::runtime_error("cannot open log file " + path + ": " + file.problem);
  _fd = file.fd;
}

FileLogSink::~FileLogSink() {
  ::close(_fd);
}

// One write per line, unbuffered, so a killed run leaves every line it logged.
void FileLogSink::Write(LogLevel, std::string_view line) {
  // After the first failed write the file gets nothing more, and Failure() keeps that first
  // reason.
  if (!_failure.empty()) return;
  _line.assign(line);
  _line += '\n';
  if (!WriteAll(_fd, _line)) _failure = std::strerror(errno);
}

void MemoryLogSink::Write(LogLevel, std::string_view line) {
  _lines.emplace_back(line);
}

bool MemoryLogSink::Contains(std::string_view fragment) const {
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace lump
