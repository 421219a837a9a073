#include <emscripten.h>

#include "Engine/Storage/FileSync.h"

namespace Engine::FileSync {

// NOTE: the copy to IndexedDB is asynchronous and runs on the page's thread; the page
// coalesces commits that come while one is running (web/pre.js).
void Committed() {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.duckSaveCommitted) Module.duckSaveCommitted();
    });
}

}  // namespace Engine::FileSync
