#pragma once
// LUMP_ASSERT(condition, message): a programmer error (a wrong slot, an index
// outside a list, a call out of order) that the code would otherwise trust.
// Where checks are on, a failed assertion prints the condition, the message
// and the place to stderr and aborts, so a debug run stops at the fault.
// Checks are on in builds without NDEBUG; a file may set LUMP_ASSERTS to 1
// or 0 before including this header to choose for itself (the tests do).
// Bad input (files, saves, the network) is never asserted: it gets an error.

#ifndef LUMP_ASSERTS
#ifdef NDEBUG
#define LUMP_ASSERTS 0
#else
#define LUMP_ASSERTS 1
#endif
#endif

namespace lump::detail {
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line);
}  // namespace lump::detail

#if LUMP_ASSERTS
#define LUMP_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0)   \
               : ::lump::detail::AssertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define LUMP_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
