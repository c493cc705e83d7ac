/*
 * Ends the process for a failed LUMP_ASSERT, once its report is out.
 */
#include "platform/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace lump::detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
  // abort() need not flush streams, so buffered text could be lost.
  std::fflush(stderr);
  std::abort();
}

}  // namespace lump::detail
