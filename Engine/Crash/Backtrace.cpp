/*
 * Forwards to the execinfo calls; symbols go straight to a descriptor, which needs no malloc.
 */
#include "Engine/Crash/Backtrace.h"

#include <execinfo.h>

namespace Engine::Backtrace {

int Capture(void** frames, int capacity) {
    return ::backtrace(frames, capacity);
}

void WriteSymbols(void* const* frames, int count, int fd) {
    ::backtrace_symbols_fd(frames, count, fd);
}

}  // namespace Engine::Backtrace
