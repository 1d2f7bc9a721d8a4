// The page's side of the game: the data folder kept in IndexedDB, and one tab at a time.
var quillDataFolder = '/data';
// The whole log goes to the console, the page's terminal.
Module.arguments = ['--assets', '/assets', '--data-dir', quillDataFolder, '--verbose'];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(quillDataFolder);
  FS.mount(IDBFS, {}, quillDataFolder);
  // The game starts only once the folder is read back.
  addRunDependency('quill-data');
  FS.syncfs(true, function (error) {
    if (error) err('The saved game could not be read from the browser: ' + error);
    removeRunDependency('quill-data');
  });
  // Tabs share the folder's store but not its lock: the browser's lock stands in, held for as
  // long as the page lives. A page being reloaded may hold it a moment longer, hence the few
  // tries. Without the lock API every tab plays.
  if (navigator.locks) {
    addRunDependency('quill-lock');
    var tries = 0;
    var ask = function () {
      navigator.locks.request('quillmoor-data', { ifAvailable: true }, function (lock) {
        if (!lock && ++tries < 5) {
          setTimeout(ask, 400);
          return undefined;
        }
        Module.quillTabHoldsLock = lock !== null;
        removeRunDependency('quill-lock');
        return lock ? new Promise(function () {}) : undefined;
      });
    };
    ask();
  }
});

// Copies the folder back to IndexedDB; a change made while a copy is under way goes with the
// next one, so every write is stored and no two copies overlap.
var quillPersisting = false;
var quillPersistAgain = false;
Module.quillPersisted = 0;
Module.quillPersist = function () {
  if (quillPersisting) {
    quillPersistAgain = true;
    return;
  }
  quillPersisting = true;
  FS.syncfs(false, function (error) {
    quillPersisting = false;
    if (error) err('The game could not be stored in the browser: ' + error);
    else Module.quillPersisted++;
    if (quillPersistAgain) {
      quillPersistAgain = false;
      Module.quillPersist();
    }
  });
};
