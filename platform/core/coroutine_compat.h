#pragma once
// One place that picks the coroutine header: g++ 12 has <coroutine>; the web
// toolchain's libc++ only has <experimental/coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace lump::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace lump::coro
#else
#include <experimental/coroutine>
namespace lump::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace lump::coro
#endif
