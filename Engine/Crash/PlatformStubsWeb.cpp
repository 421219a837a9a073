// The few C library entries the web libc declares but does not have. Crash reporting
// calls them and degrades cleanly: no alternate signal stack (wasm has no signals to
// run on it) and no type for an uncaught exception (the build has no exception support,
// an uncaught throw aborts with the browser's trace). SDL names its threads.

#include <errno.h>
#include <pthread.h>
#include <signal.h>

#include <typeinfo>

extern "C" {

int sigaltstack(const stack_t*, stack_t* old) {
    if (old) *old = stack_t{};
    errno = ENOSYS;
    return -1;
}

int pthread_setname_np(pthread_t, const char*) {
    return 0;
}

}  // extern "C"

namespace __cxxabiv1 {
extern "C" std::type_info* __cxa_current_exception_type() {
    return nullptr;
}
}  // namespace __cxxabiv1
