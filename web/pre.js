// Runs before the game's main(): the save folder on IndexedDB, one tab per save.
// The engine calls Module.duckSaveCommitted() after each store commit (Engine/Storage/FileSyncWeb.cpp).
if (typeof window !== 'undefined') {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // DefaultDataDir is $HOME/.local/share/<game>: that folder lives in IndexedDB.
    var saveRoot = '/home/web_user/.local/share';
    FS.mkdirTree(saveRoot);
    FS.mount(IDBFS, {}, saveRoot);
    addRunDependency('duck-save');
    var start = function () {
      FS.syncfs(true, function (err) {
        if (err) console.error('STORE: cannot read the saved game from IndexedDB: ' + err);
        removeRunDependency('duck-save');
      });
    };
    // A second tab on the same save would overwrite the first one's writes: it waits
    // and says so instead (Module.onSaveBusy, shown by the page).
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('duckhouse-save', { ifAvailable: true }, function (lock) {
        if (!lock) {
          if (Module.onSaveBusy) Module.onSaveBusy();
          return undefined;
        }
        start();
        return new Promise(function () {});  // held while the page lives
      });
    } else {
      start();
    }
  });

  // Writes go to IndexedDB one sync at a time; commits during a sync ask for one more.
  var syncing = false, again = false;
  Module.duckSaveCommitted = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('STORE: cannot write the saved game to IndexedDB: ' + err);
      if (again) { again = false; Module.duckSaveCommitted(); }
    });
  };
  window.addEventListener('pagehide', function () { Module.duckSaveCommitted(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.duckSaveCommitted();
  });
}
