#include "Engine/Core/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace Engine {

void RunBelowMainThread(int nice) {
    // NOTE: a failure leaves the thread at the normal priority, which only costs speed.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice);
}

}  // namespace Engine
