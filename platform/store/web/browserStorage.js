// The page's saved state, read whole before the game starts (Module.hoplineStorage; the game's
// JournalStore reads and writes it through browserStorage.cpp). Kept in IndexedDB (database
// "hopline", object store "items", one text item per key as the game names them), because the
// browser writes IndexedDB to its disk when asked and localStorage only when it gets round to it:
// a browser killed a minute after a run loses that minute from localStorage.
//
// Writes go into the page's copy at once and to IndexedDB in one transaction per step the game
// ends (commit): relaxed for the writes of play, strict for a group that must last (a purchase,
// the first-run values) and for the game's flushes (a run's end, a pause, the page hidden, a
// scene load), which makes everything before them last as well. `lasting`/`lasted` count the strict
// transactions asked for and done: once equal, a killed browser keeps all that was written.
//
// Items an earlier build left in localStorage are moved over once, in one strict transaction,
// and removed from localStorage after it is done. Where IndexedDB cannot be opened, localStorage
// itself is used as before; where neither can, the game keeps the session in memory.
(function () {
  var NAME = 'hopline', ITEMS = 'items';
  var ours = function (key) {
    return key.indexOf('hopline/') === 0 || key === 'hopline~journal' || key.indexOf('hopline-kept/') === 0;
  };
  var describe = function (e) {
    return String((e && e.name) || e) + (e && e.message ? ': ' + e.message : '');
  };
  var storage = {
    kind: 'none', items: new Map(), error: '', failed: false, pending: [], lasting: 0, lasted: 0,
    moved: 0, db: null, local: null, relaxedSince: false, lockHeld: false, waitingForTab: false,
    // Set only by the test page's hook (window.hoplineStopAfterJournal before the page loads):
    // the first group's journal goes to the disk and nothing after it, as if the page were closed.
    stopAfterJournal: false,
    stopped: false
  };

  var openDatabase = function () {
    return new Promise(function (resolve, reject) {
      var request;
      try {
        if (!self.indexedDB) throw new Error('this browser has no IndexedDB');
        request = self.indexedDB.open(NAME, 1);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = function () { request.result.createObjectStore(ITEMS); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  };

  // Every item of ours; a value that is not text (another script's) becomes a text the game sets
  // aside as not its own.
  var readAll = function (db) {
    return new Promise(function (resolve, reject) {
      var tx = db.transaction(ITEMS, 'readonly');
      var cursor = tx.objectStore(ITEMS).openCursor();
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (!at) return;
        if (typeof at.key === 'string' && ours(at.key)) {
          storage.items.set(at.key, typeof at.value === 'string' ? at.value : '?' + String(at.value));
        }
        at.continue();
      };
      tx.oncomplete = function () { resolve(); };
      tx.onabort = tx.onerror = function () { reject(tx.error); };
    });
  };

  var localStore = function () {
    try {
      var ls = self.localStorage;
      if (!ls) return null;
      return ls;
    } catch (e) {
      return null;
    }
  };

  // The items an earlier build kept in localStorage: they are the newest the player has (this
  // build writes none there), so they go over what IndexedDB holds; a kept-aside item keeps a
  // name of its own.
  var moveFromLocalStorage = function (db) {
    var ls = localStore(), found = [];
    if (!ls) return Promise.resolve();
    try {
      for (var i = 0; i < ls.length; i++) {
        var key = ls.key(i);
        if (key !== null && ours(key)) found.push([key, ls.getItem(key)]);
      }
    } catch (e) {
      return Promise.resolve();
    }
    if (found.length === 0) return Promise.resolve();
    var writes = found.map(function (w) {
      var key = w[0], m = /^hopline-kept\/([0-9]+)\/(.*)$/.exec(key);
      if (m && storage.items.has(key) && storage.items.get(key) !== w[1]) {
        var n = Number(m[1]);
        do { key = 'hopline-kept/' + (++n) + '/' + m[2]; } while (storage.items.has(key));
      }
      return [key, w[1]];
    });
    return new Promise(function (resolve) {
      var tx = db.transaction(ITEMS, 'readwrite', {durability: 'strict'});
      var store = tx.objectStore(ITEMS);
      writes.forEach(function (w) { store.put(w[1], w[0]); });
      tx.oncomplete = function () {
        writes.forEach(function (w) { storage.items.set(w[0], w[1]); });
        found.forEach(function (w) { try { ls.removeItem(w[0]); } catch (e) {} });
        storage.moved = writes.length;
        resolve();
      };
      // Left in localStorage for the next start; this session reads them all the same.
      tx.onabort = tx.onerror = function () {
        writes.forEach(function (w) { storage.items.set(w[0], w[1]); });
        resolve();
      };
    });
  };

  var useLocalStorage = function (why) {
    var ls = localStore();
    try {
      if (!ls) throw new Error('no localStorage');
      ls.setItem('hopline~probe', '1');
      ls.removeItem('hopline~probe');
      for (var i = 0; i < ls.length; i++) {
        var key = ls.key(i);
        if (key !== null && ours(key)) storage.items.set(key, ls.getItem(key));
      }
      storage.kind = 'localStorage';
      storage.local = ls;
      console.warn('hopline: IndexedDB cannot be opened (' + why + '); saving to localStorage');
    } catch (e) {
      storage.kind = 'none';
      storage.error = describe(e);
    }
  };

  // One tab plays: two on one origin would each write the save over the other's (a purchase in
  // one undone by the other's next write). The first takes the origin's lock for its whole life;
  // a later one waits for it, telling the player, and reads the save only once it has the lock,
  // so it starts from all the first one wrote. Browsers without Web Locks play as before.
  var playLock = function () {
    if (typeof navigator === 'undefined' || !navigator.locks || !navigator.locks.request) {
      return Promise.resolve();
    }
    return new Promise(function (granted) {
      var tell = function (waiting) {
        if (typeof Module['hoplineOtherTab'] === 'function') Module['hoplineOtherTab'](waiting);
      };
      var holdForever = function (lock) {
        if (!lock) return null;
        storage.lockHeld = true;
        granted();
        return new Promise(function () {});
      };
      navigator.locks.request('hopline-play', {ifAvailable: true}, function (lock) {
        if (lock) return holdForever(lock);
        storage.waitingForTab = true;
        tell(true);
        navigator.locks.request('hopline-play', function (later) {
          storage.waitingForTab = false;
          tell(false);
          return holdForever(later);
        });
        return null;
      }).catch(function () { granted(); });
    });
  };

  var opened = playLock().then(openDatabase).then(function (db) {
    storage.db = db;
    storage.kind = 'indexedDB';
    return readAll(db).then(function () { return moveFromLocalStorage(db); });
  }).catch(function (e) {
    storage.items.clear();
    storage.db = null;
    useLocalStorage(describe(e));
  });

  // ---- What the game calls (browserStorage.cpp) ----------------------------------------------

  storage.set = function (key, value) {
    if (storage.stopped) return true;
    if (storage.kind === 'localStorage') {
      try {
        storage.local.setItem(key, value);
      } catch (e) {
        storage.error = describe(e);
        return false;
      }
    } else {
      storage.pending.push([key, value]);
    }
    storage.items.set(key, value);
    return true;
  };

  storage.remove = function (key) {
    if (storage.stopped) return true;
    if (storage.kind === 'localStorage') {
      try {
        storage.local.removeItem(key);
      } catch (e) {
        storage.error = describe(e);
        return false;
      }
    } else {
      storage.pending.push([key, null]);
    }
    storage.items.delete(key);
    return true;
  };

  storage.commit = function (mustLast) {
    if (storage.kind !== 'indexedDB' || storage.stopped) return true;
    var writes = storage.pending;
    if (writes.length === 0 && !mustLast) return true;
    storage.pending = [];
    var tx;
    try {
      tx = storage.db.transaction(ITEMS, 'readwrite', {durability: mustLast ? 'strict' : 'relaxed'});
      var store = tx.objectStore(ITEMS);
      // A strict step with nothing new still makes the relaxed ones before it last.
      if (writes.length === 0) store.put(String(storage.lasting + 1), 'hopline~synced');
      writes.forEach(function (w) {
        if (w[1] === null) store.delete(w[0]); else store.put(w[1], w[0]);
      });
    } catch (e) {
      storage.error = describe(e);
      storage.failed = true;
      return false;
    }
    if (storage.stopAfterJournal && writes.some(function (w) { return w[0] === 'hopline~journal'; })) {
      storage.stopped = true;
    }
    var number = mustLast ? ++storage.lasting : 0;
    storage.relaxedSince = !mustLast;
    tx.oncomplete = function () { if (number) storage.lasted = Math.max(storage.lasted, number); };
    tx.onabort = tx.onerror = function (event) {
      if (event && event.preventDefault) event.preventDefault();
      storage.error = describe(tx.error || (event && event.target && event.target.error) || 'the write was aborted');
      storage.failed = true;
    };
    return true;
  };

  // True once everything written so far is on the disk as durably as the browser offers.
  storage.saved = function () {
    return storage.kind === 'indexedDB' && storage.pending.length === 0 && !storage.relaxedSince &&
        storage.lasted === storage.lasting && !storage.failed;
  };

  Module['hoplineStorage'] = storage;
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('hoplineStorage');
    opened.then(function () { removeRunDependency('hoplineStorage'); });
  });
})();
