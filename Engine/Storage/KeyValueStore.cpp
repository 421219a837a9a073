#include "Engine/Storage/KeyValueStore.h"

#include <atomic>

#include "Engine/Log/Log.h"

namespace Engine {

namespace {
std::atomic<KeyValueStore*>& CurrentStore() {
    static std::atomic<KeyValueStore*> store{nullptr};
    return store;
}
}  // namespace

KeyValueStore& KeyValueStore::Current() {
    if (KeyValueStore* store = CurrentStore().load()) return *store;
    // NOTE: reached only when nothing set a store; the game keeps running on
    // a store that lives for this run alone.
    static MemoryStore fallback;
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true)) Log::Error("STORE: no store set; using a memory store for this run");
    return fallback;
}

bool KeyValueStore::HasCurrent() {
    return CurrentStore().load() != nullptr;
}

void KeyValueStore::SetCurrent(KeyValueStore* store) {
    CurrentStore().store(store);
}

}  // namespace Engine
