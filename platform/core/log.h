#pragma once
// The log console: three levels, any number of sinks. Every message becomes
// one line "info: MESSAGE", "warning: MESSAGE" or "error: MESSAGE".

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lump {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  // `line` is the formatted line without its newline.
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
 public:
  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }
  void Write(LogLevel level, std::string_view message);

  LogSink& AddSink(std::unique_ptr<LogSink> sink);
  void RemoveSink(const LogSink& sink);

 private:
  std::vector<std::unique_ptr<LogSink>> _sinks;
};

// Writes to standard error, flushed per line.
class StderrLogSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
};

// Appends to a file, flushed per line so a crash keeps everything logged.
class FileLogSink final : public LogSink {
 public:
  // Throws std::runtime_error naming the path when the file cannot be opened.
  // Appends, but never through a symbolic link and never to a FIFO, device or folder.
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  void Write(LogLevel level, std::string_view line) override;
  // Why a write failed ("No space left on device"), or "" while all went out.
  const std::string& Failure() const { return _failure; }

 private:
  int _fd = -1;
  std::string _line;  // reused
  std::string _failure;
};

// Keeps every line in memory; tests read them back.
class MemoryLogSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
  const std::vector<std::string>& Lines() const { return _lines; }
  bool Contains(std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<std::string> _lines;
};

}  // namespace lump
