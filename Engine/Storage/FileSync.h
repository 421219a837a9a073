#pragma once
// FileSync: where files need an explicit step to last. On the desktop a commit
// that returned is on disk already; in the browser the save folder lives in
// IndexedDB and is copied there after each commit (and when the page hides).

namespace Engine::FileSync {

// After a write to a file that must survive (the store calls it after each commit).
void Committed();

}  // namespace Engine::FileSync
