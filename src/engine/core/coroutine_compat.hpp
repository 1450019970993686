#pragma once
// The coroutine library under one name, engine::coro: the standard <coroutine> where the
// library has it, else the pre-standard <experimental/coroutine>, which older
// libc++ (the web toolchain's) ships in its place and the compiler accepts alike.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
