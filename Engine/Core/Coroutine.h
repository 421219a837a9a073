#pragma once
// The coroutine library under one name, Engine::Co: <coroutine> where the
// standard library has it, <experimental/coroutine> where it has only that
// (the libc++ of the web toolchain).

#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::Co
#else
#include <experimental/coroutine>
namespace Engine::Co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::Co
#endif
