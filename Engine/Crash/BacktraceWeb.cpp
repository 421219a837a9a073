#include "Engine/Crash/Backtrace.h"

namespace Engine::Backtrace {

// NOTE: wasm has no stack walk the report could use; the browser's console shows the trace.
int Capture(void**, int) {
    return 0;
}

void WriteSymbols(void* const*, int, int) {}

}  // namespace Engine::Backtrace
