// The writable folder in the browser's storage. The folder itself lives in
// memory; before the game starts its files are read back from an IndexedDB
// database, and every finished write is stored again, file by file. Files
// are never deleted from the store, so no page can wipe pictures it never
// read.
//
// One page at a time owns the folder (a Web Lock, as the desktop's folder
// lock): a second tab or window reads the stored folder but plays on
// without saving, and says so. Every storage operation completes or fails
// within a time limit (a browser may never answer a refused or stalled
// request): a read at the start that takes too long leaves the folder in
// memory, never written over the stored one; a write that fails is said
// once, and the next write tries the files again.
//   ?storagelimit=MS   the time limit (default 5000 ms)
// The database keeps the layout older builds wrote (one record a path, its
// contents, mode and time), so their pictures are read back.
Module["storage"] = (function () {
  const params = new URLSearchParams(window.location.search);
  const asked = parseInt(params.get("storagelimit") || "", 10);
  const timeLimit = asked > 0 ? asked : 5000;
  const databaseVersion = 21;
  const storeName = "FILE_DATA";
  const lockName = "dressup-writable-folder";

  let folder = "";
  let database = null;
  let persistent = false;
  let failing = false;
  let writing = null;
  let again = false;
  const dirty = new Set();

  function say(text) { out("dressup: " + text); }
  // Shown on the page and traced (as the host's notices are), for longer
  // than a save's notice: the player should see that nothing is kept.
  function notice(text) {
    Module["host"].notice(text, 12);
  }
  function reason(error) {
    return String(error && (error.name && error.message ? error.name + ": " + error.message : error.message || error.name) || error);
  }

  // Resolves or rejects as `promise` does, or rejects once `ms` have passed.
  function within(promise, ms, what) {
    return new Promise(function (resolve, reject) {
      const timer = setTimeout(function () { reject(new Error(what + " took longer than " + ms + " ms")); }, ms);
      promise.then(function (value) { clearTimeout(timer); resolve(value); },
        function (error) { clearTimeout(timer); reject(error); });
    });
  }

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      const request = indexedDB.open(folder, databaseVersion);
      request.onupgradeneeded = function () {
        const db = request.result;
        const store = db.objectStoreNames.contains(storeName) ? request.transaction.objectStore(storeName) : db.createObjectStore(storeName);
        if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { reject(new Error("the database is blocked by another page")); };
    });
  }

  function readAll(db) {
    return new Promise(function (resolve, reject) {
      const tx = db.transaction(storeName, "readonly");
      const entries = [];
      tx.objectStore(storeName).openCursor().onsuccess = function (event) {
        const cursor = event.target.result;
        if (!cursor) return;
        entries.push([String(cursor.key), cursor.value]);
        cursor.continue();
      };
      tx.oncomplete = function () { resolve(entries); };
      tx.onerror = tx.onabort = function () { reject(tx.error || new Error("the read was aborted")); };
    });
  }

  // Puts the entries read back into the folder in memory.
  function restore(entries) {
    // (No destructuring here: the build's minifier drops it.)
    entries.forEach(function (entry) {
      const path = entry[0];
      const value = entry[1];
      if (!value || path.indexOf(folder + "/") !== 0 || !value.contents) return;
      try {
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        FS.writeFile(path, value.contents, { canOwn: true });
        if (value.timestamp) FS.utime(path, value.timestamp.getTime(), value.timestamp.getTime());
      } catch (error) {
        say("the stored file " + path + " cannot be read back (" + reason(error) + ")");
      }
    });
  }

  // Asks for the folder's lock; resolves true once held (for the page's
  // life), false when another page keeps it, true where the browser has no
  // locks (the writes are merged per file then).
  function takeLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise(function (resolve) {
      // A reloaded page may still wait for its old self to let go.
      const giveUp = new AbortController();
      const timer = setTimeout(function () { giveUp.abort(); }, Math.min(timeLimit, 1500));
      navigator.locks.request(lockName, { signal: giveUp.signal }, function () {
        clearTimeout(timer);
        resolve(true);
        return new Promise(function () {});
      }).catch(function () { clearTimeout(timer); resolve(false); });
    });
  }

  function writeFiles(paths) {
    return new Promise(function (resolve, reject) {
      const tx = database.transaction(storeName, "readwrite");
      const store = tx.objectStore(storeName);
      for (const path of paths) {
        let contents;
        let mode;
        try {
          contents = FS.readFile(path);
          mode = FS.stat(path).mode;
        } catch (gone) {
          continue;
        }
        store.put({ timestamp: new Date(), mode: mode, contents: contents }, path);
      }
      tx.oncomplete = function () { resolve(); };
      tx.onerror = function (event) { event.preventDefault(); };
      tx.onabort = function () { reject(tx.error || new Error("the write was aborted")); };
    });
  }

  function writeBack() {
    again = false;
    const paths = Array.from(dirty);
    dirty.clear();
    let attempt;
    try {
      attempt = within(writeFiles(paths), timeLimit, "storing the folder");
    } catch (error) {
      attempt = Promise.reject(error);
    }
    writing = attempt.then(function () {
      failing = false;
    }, function (error) {
      paths.forEach(function (path) { dirty.add(path); });
      if (!failing) say("the browser refused storage (" + reason(error) + "); the next save tries again");
      failing = true;
    }).then(function () {
      writing = null;
      if (again) writeBack();
    });
  }

  function inMemory(why) {
    say("the browser refused storage (" + why + "); playing on without saving");
    return false;
  }

  return {
    // Mounts `path` (a folder in memory) and reads its stored files back;
    // resolves true when later writes are stored, false when the game plays
    // on in memory (said in one line).
    mount: function (path) {
      folder = path.replace(/\/+$/, "");
      FS.mkdirTree(folder);
      if (typeof indexedDB === "undefined" || !indexedDB) return Promise.resolve(inMemory("no IndexedDB"));
      let late = false;
      const read = within(openDatabase(), timeLimit, "opening the saved folder").then(function (db) {
        if (late) { db.close(); throw new Error("too late"); }
        database = db;
        return within(readAll(db), timeLimit, "reading the saved folder");
      });
      return Promise.all([takeLock(), read]).then(function (done) {
        const owner = done[0];
        restore(done[1]);
        if (!owner) {
          say("the saved folder is in use in another tab or window; playing on without saving");
          notice(Module["texts"].t("OtherTab"));
          return false;
        }
        persistent = true;
        return true;
      }, function (error) {
        late = true;
        if (database) { database.close(); database = null; }
        // Whatever the store holds stays as it is: nothing is written.
        say("the saved folder could not be read (" + reason(error) + "); playing on with a folder in memory, without saving");
        notice(Module["texts"].t("AlbumUnavailable"));
        return false;
      });
    },
    // Stores `path` (or every file written since) once the write before is done.
    flush: function (path) {
      if (!persistent) return;
      if (path) dirty.add(path);
      if (writing) again = true; else writeBack();
    },
    // Resolves once every write asked for so far is done or has failed.
    idle: function () {
      if (!writing) return Promise.resolve();
      return writing.then(function () { return Module["storage"].idle(); });
    },
    isPersistent: function () { return persistent; },
    within: within,
    timeLimit: timeLimit,
  };
})();
