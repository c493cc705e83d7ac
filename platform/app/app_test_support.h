#pragma once
// For tests only: runs the built `lump` executable (LUMP_EXECUTABLE) as a
// player or CI would.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace lump::testing {

struct RunResult {
  int status;          // the exit status, or -1 when the process did not exit
  std::string output;  // stdout and stderr
};

// `launcher` goes before the executable on the command line (xvfb-run, say).
inline RunResult RunLump(const std::string& args, const std::string& launcher = "") {
  const std::string command = launcher + " " + LUMP_EXECUTABLE + " " + args + " 2>&1";
  RunResult r{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
  const int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace lump::testing
