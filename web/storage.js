// The writable folder in the browser's storage: an IndexedDB file system
// mounted at the game's writable folder, read back before the game starts
// and written back after every finished write. Where the browser refuses
// storage (a private window, no quota), the game plays on in memory and one
// line says so.
Module["storage"] = (function () {
  let persistent = false;
  let syncing = false;
  let again = false;
  const waiting = [];

  function refuse(why) {
    if (persistent) {
      out("dressup: the browser refused storage (" + why + "); playing on without saving");
    }
    persistent = false;
  }

  function settle() {
    while (waiting.length) waiting.shift()();
  }

  function sync() {
    syncing = true;
    again = false;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) refuse(String(error && error.message || error));
      if (again && persistent) sync(); else settle();
    });
  }

  return {
    // Mounts `folder` and reads it back; resolves either way.
    mount: function (folder) {
      FS.mkdirTree(folder);
      return new Promise(function (resolve) {
        const inMemory = function (why) {
          out("dressup: the browser refused storage (" + why + "); playing on without saving");
          resolve(false);
        };
        if (typeof indexedDB === "undefined") return inMemory("no IndexedDB");
        try {
          FS.mount(IDBFS, {}, folder);
        } catch (error) {
          return inMemory(String(error && error.message || error));
        }
        FS.syncfs(true, function (error) {
          if (error) {
            try { FS.unmount(folder); FS.mkdirTree(folder); } catch (ignored) {}
            return inMemory(String(error && error.message || error));
          }
          persistent = true;
          resolve(true);
        });
      });
    },
    // Writes the folder back; calls during a write-back run once more after it.
    flush: function () {
      if (!persistent) return;
      if (syncing) again = true; else sync();
    },
    // Resolves once every write-back asked for so far is done.
    idle: function () {
      if (!syncing) return Promise.resolve();
      return new Promise(function (resolve) { waiting.push(resolve); });
    },
    isPersistent: function () { return persistent; },
  };
})();
