// Runs before the game's main(): the save folder on IndexedDB, one tab per save.
// The engine calls Module.duckSaveCommitted() after each store commit (Engine/Storage/FileSyncWeb.cpp)
// and Module.duckLocaleFormat() for a locale's date and time formats (Engine/Clock/LocaleInfoWeb.cpp).

// The strftime pattern of a locale's date (time = 0) or time (time = 1), built from how Intl
// writes 22 Nov 2001 15:04:05; 0 when the browser does not know the language. The result is
// malloc'ed for the caller.
Module.duckLocaleFormat = function (name, time) {
  var tag = name.split('.')[0].split('@')[0].replace('_', '-');
  if (tag === 'C' || tag === 'POSIX' || tag === '') return 0;
  try {
    if (Intl.DateTimeFormat.supportedLocalesOf([tag]).length === 0) return 0;
    var options = time ? { hour: '2-digit', minute: '2-digit', second: '2-digit' }
                       : { year: 'numeric', month: '2-digit', day: '2-digit' };
    var parts = new Intl.DateTimeFormat(tag, options).formatToParts(new Date(2001, 10, 22, 15, 4, 5));
    var map = { day: '%d', month: '%m', year: '%Y', minute: '%M', second: '%S', dayPeriod: '%p' };
    var hour12 = parts.some(function (p) { return p.type === 'dayPeriod'; });
    var out = '';
    for (var i = 0; i < parts.length; ++i) {
      var p = parts[i];
      // Narrow and no-break spaces are written as plain ones (the reader skips any space).
      if (p.type === 'literal') out += p.value.replace(/%/g, '%%').replace(/[\u00a0\u202f\u200e\u200f]/g, ' ');
      else if (p.type === 'hour') out += hour12 ? '%I' : '%H';
      else if (map[p.type]) out += map[p.type];
      else return 0;
    }
    var size = lengthBytesUTF8(out) + 1;
    var text = _malloc(size);
    stringToUTF8(out, text, size);
    return text;
  } catch (e) {
    return 0;
  }
};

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
  // True while a copy is running or asked for (the browser test waits for it before a reload).
  Module.duckSaveSyncing = function () { return syncing || again; };
  window.addEventListener('pagehide', function () { Module.duckSaveCommitted(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.duckSaveCommitted();
  });
}
