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
// next one, so every write is stored and no two copies overlap. A copy the store refused is
// tried again a little later, the game meanwhile saying that it cannot save (a full store has
// the notice of a full disk), so the files still in memory reach it once there is room.
var quillPersisting = false;
var quillPersistAgain = false;
var quillRetry = 0;
var kQuillRetryMs = 5000;
Module.quillPersisted = 0;
// What the game's save notice shows until a copy succeeds: 0 none, 1 the store is full, 2 it
// refused the copy for another reason (platform.cpp reads it).
Module.quillStoreFailure = 0;
Module.quillPersist = function () {
  if (quillPersisting) {
    quillPersistAgain = true;
    return;
  }
  quillPersisting = true;
  clearTimeout(quillRetry);
  quillStore(function (error) {
    quillPersisting = false;
    if (error) {
      err('The game could not be stored in the browser: ' + (error.name || '') + ' ' + (error.message || error));
      Module.quillStoreFailure = error.name === 'QuotaExceededError' ? 1 : 2;
      quillRetry = setTimeout(Module.quillPersist, kQuillRetryMs);
    } else {
      Module.quillStoreFailure = 0;
      Module.quillPersisted++;
    }
    if (quillPersistAgain) {
      quillPersistAgain = false;
      Module.quillPersist();
    }
  });
};

// One copy, in one transaction: the store's list of files, and, in the same turn as they are
// put, the folder's files read from memory. So the store holds the whole folder as it was at
// one moment, before or after the copy, whatever stops the page meanwhile. (The library's own
// copy reads the files a turn after listing them, commits what it could when one is gone by
// then, and never answers when the store is full.) Entries are the library's, so its read at
// the start finds them.
function quillStore(done) {
  var answered = false;
  var answer = function (error) {
    if (answered) return;
    answered = true;
    done(error);
  };
  var mount = FS.lookupPath(quillDataFolder).node.mount;
  IDBFS.getDB(mount.mountpoint, function (error, db) {
    if (error || !db) return answer(error || new Error('IndexedDB could not be opened'));
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return answer(e);
    }
    transaction.oncomplete = function () { answer(null); };
    transaction.onabort = function () { answer(transaction.error || new Error('the copy was abandoned')); };
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var stored = {};
    store.index('timestamp').openKeyCursor().onsuccess = function (event) {
      var cursor = event.target.result;
      if (cursor) {
        stored[cursor.primaryKey] = cursor.key.getTime();
        cursor.continue();
        return;
      }
      try {
        IDBFS.getLocalSet(mount, function (failure, local) {
          if (failure) throw failure;
          Object.keys(local.entries).sort().forEach(function (path) {
            if (stored[path] === local.entries[path].timestamp.getTime()) return;
            IDBFS.loadLocalEntry(path, function (unread, entry) {
              if (unread) throw unread;
              store.put(entry, path);
            });
          });
          Object.keys(stored).forEach(function (path) {
            if (!local.entries[path]) store.delete(path);
          });
        });
      } catch (e) {
        // Nothing of this copy is kept.
        try { transaction.abort(); } catch (ignored) { /* ended already */ }
        answer(e);
      }
    };
  });
}

// ---------------------------------------------------------------- a phone's page

// A phone hides, closes or freezes the page without warning, and a hidden page gets no more
// turns: at the first word of it the game saves and stops, its sound too; shown or resumed,
// it goes on as back from the background.
var quillStarted = false;
var quillAway = false;
function quillSound(on) {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (!context) return;
  if (on) context.resume().catch(function () {});
  else context.suspend().catch(function () {});
}
function quillLeave() {
  if (quillAway) return;
  quillAway = true;
  if (quillStarted) Module._quill_page_hidden();
  quillSound(false);
  quillReminderAway();
}
function quillBack() {
  if (!quillAway || document.visibilityState !== 'visible') return;
  quillAway = false;
  quillReminderBack();
  quillSound(true);
  if (quillStarted) Module._quill_page_shown();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') quillLeave();
  else quillBack();
});
window.addEventListener('pagehide', quillLeave);
document.addEventListener('freeze', quillLeave);
document.addEventListener('resume', quillBack);
window.addEventListener('pageshow', function (event) {
  if (event.persisted) quillBack();
});

Module.onRuntimeInitialized = function () {
  quillStarted = true;
};

// The sounds, a package of their own (quillmoor-sounds.js, written by emscripten's packager),
// are fetched once the game has shown its first frame, so a first visit waits for none of the
// music; the game opens its sound when they are there. The page fetches the package itself,
// since the packager's own download throws on a failed network instead of saying so.
Module.quillFetchSounds = function () {
  var get = function (file, as) {
    return fetch(file).then(function (response) {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      return response[as]();
    });
  };
  Promise.all([get('quillmoor-sounds.js', 'text'), get('quillmoor-sounds.data', 'arrayBuffer')])
    .then(function (got) {
      Module.getPreloadedPackage = function () { return got[1]; };
      var script = document.createElement('script');
      script.textContent = got[0];
      document.body.appendChild(script);  // runs at once: the files are in place after it
      delete Module.getPreloadedPackage;
      Module._quill_sounds_arrived();
    }).catch(function (error) {
      err('The game\'s sounds could not be fetched, it plays without them: ' + error);
    }).then(quillKeepOffline);
};

// Once the game runs with every file it needs, the service worker keeps them for play without
// a network (web/sw.js); a newer version found meanwhile takes over for the next start. Not
// before: the first visit's downloads are the game's alone.
function quillKeepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (reg) {
    var takeOver = function (worker) {
      if (worker.state === 'installed') worker.postMessage('take-over');
      else worker.addEventListener('statechange', function () { takeOver(worker); });
    };
    [reg.waiting, reg.installing].forEach(function (worker) {
      if (worker) takeOver(worker);
    });
    reg.addEventListener('updatefound', function () {
      if (reg.installing) takeOver(reg.installing);
    });
  }).catch(function (error) {
    err('The game is not kept for play offline: ' + error);
  });
}

// ---------------------------------------------------------------- the reminder

// A page cannot have the browser show a notification at a time of its choosing. So the page
// keeps the reminder's times and shows it itself when one falls while the game is hidden; one
// that falls while the page is closed or frozen is told at the next start.
var kQuillReminder = 'quillmoor-reminder';
var quillReminderTimer = 0;
function quillReminderRead() {
  try {
    return JSON.parse(localStorage.getItem(kQuillReminder) || 'null');
  } catch (e) {
    return null;
  }
}
function quillReminderWrite(reminder) {
  try {
    localStorage.setItem(kQuillReminder, JSON.stringify(reminder));
  } catch (e) {
    // Storage refused (a private window): the reminder lasts as long as the page.
  }
}
// The first showing after the moment `after`, all in milliseconds since 1970.
function quillReminderNext(reminder, after) {
  if (after < reminder.first) return reminder.first;
  return reminder.first + (Math.floor((after - reminder.first) / reminder.every) + 1) * reminder.every;
}
// Asked of the player only at a tap of theirs, as browsers require, and only while undecided.
function quillAskNotifications() {
  if (typeof Notification === 'undefined' || Notification.permission !== 'default') return;
  var ask = function () {
    window.removeEventListener('pointerup', ask, true);
    try {
      Promise.resolve(Notification.requestPermission()).catch(function () {});
    } catch (e) {
      // An old browser without the promise form: no reminder, nothing else changes.
    }
  };
  window.addEventListener('pointerup', ask, true);
}
function quillMayNotify() {
  return typeof Notification !== 'undefined' && Notification.permission === 'granted' &&
    !!navigator.serviceWorker;
}
// False when the page may not show it.
function quillReminderShow(reminder) {
  if (!quillMayNotify()) return false;
  navigator.serviceWorker.ready.then(function (reg) {
    return reg.showNotification(reminder.title,
      { body: reminder.text, tag: 'quillmoor2', icon: 'icon-192.png', badge: 'icon-192.png' });
  }).catch(function (error) {
    err('The reminder could not be shown: ' + error);
  });
  return true;
}
function quillReminderAway() {
  var reminder = quillReminderRead();
  if (!reminder) return;
  var now = Date.now();
  reminder.away = now;
  quillReminderWrite(reminder);
  clearTimeout(quillReminderTimer);
  var wait = function (at) {
    quillReminderTimer = setTimeout(function () {
      var kept = quillReminderRead();
      if (!kept || document.visibilityState === 'visible') return;
      if (quillReminderShow(kept)) {
        kept.shown = at;
        quillReminderWrite(kept);
      }
      wait(quillReminderNext(kept, at));
    }, Math.max(0, at - Date.now()));
  };
  wait(quillReminderNext(reminder, now));
}
function quillReminderBack() {
  clearTimeout(quillReminderTimer);
  var reminder = quillReminderRead();
  if (!reminder || !reminder.away) return;
  var missed = quillReminderNext(reminder, reminder.away);
  if (missed <= Date.now() && missed > (reminder.shown || 0)) {
    err('The reminder of ' + new Date(missed).toLocaleString() + ' was not shown: ' +
        (quillMayNotify() ? 'this browser shows one only while the game\'s page is open in the ' +
          'background' : 'the page may not show notifications'));
  }
  reminder.away = 0;
  quillReminderWrite(reminder);
}
// The game's reminder (services/page_notifications.cpp), in milliseconds since 1970.
Module.quillScheduleReminder = function (title, text, first, every) {
  quillReminderWrite({ title: title, text: text, first: first, every: every, away: 0, shown: 0 });
  quillAskNotifications();
};
Module.quillCancelReminder = function () {
  clearTimeout(quillReminderTimer);
  try {
    localStorage.removeItem(kQuillReminder);
  } catch (e) {
    // Nothing was kept.
  }
};
// A start after the page was closed: what fell meanwhile is told, and a player still undecided
// is asked again.
quillReminderBack();
if (quillReminderRead()) quillAskNotifications();
