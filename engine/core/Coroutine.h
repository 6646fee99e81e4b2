#pragma once
// The coroutine names the engine uses, from <coroutine>, or where the standard library
// has them only as experimental (the web build's libc++), from there under std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
