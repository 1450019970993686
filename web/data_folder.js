// The data folder /data in the browser: IndexedDB's copy, held by one game at a time and
// written back file by file.
//
// One game at a time: the page holds the Web Lock "quorbel-data" for as long as it runs. A
// page that finds it taken says so and offers to play here; playing here takes the lock
// from the other page, which from then on saves nothing and says so. On top of the lock,
// every holder writes its own mark into IndexedDB before it loads the folder, and each save
// checks that mark in the same transaction: a page whose mark was replaced saves nothing,
// even where the browser has no Web Locks (a page served without HTTPS) or has not told it
// yet that its lock was taken.
//
// Written back file by file: a save writes the files this page changed since it loaded or
// last saved them and deletes the ones it removed, nothing else, so a page never deletes or
// overwrites a file it did not touch. The entries are IDBFS's own, which loads them.
(function() {
  const FOLDER = "/data";
  const STORE = "FILE_DATA";
  // Not a path, so IDBFS, which lists the store by its entries' timestamps, never sees it.
  const HOLDER_KEY = "quorbel:holder";
  const LOCK = "quorbel-data";
  const mark = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2);

  const state = {
    lost: false,  // another page took the game over: nothing more is saved
    saved: {},    // path: its stamp as IndexedDB holds it from this page
  };

  // Every file and folder under the data folder with its stamp: the node and its time, so a
  // file renamed over (a new node) counts as changed even within the same millisecond.
  function stamps() {
    const found = {};
    const pending = [FOLDER];
    while (pending.length) {
      const folder = pending.pop();
      FS.readdir(folder).forEach(function(name) {
        if (name === "." || name === "..") return;
        const path = PATH.join2(folder, name);
        const info = FS.stat(path);
        if (FS.isDir(info.mode)) pending.push(path);
        found[path] = info.ino + ":" + info.mtime.getTime();
      });
    }
    return found;
  }

  function database() {
    return new Promise(function(resolve, reject) {
      IDBFS.getDB(FOLDER, function(error, db) { if (error) reject(error); else resolve(db); });
    });
  }

  // Runs `work(store)` in one read-write transaction; resolves when it committed.
  function transact(work) {
    return database().then(function(db) {
      return new Promise(function(resolve, reject) {
        const transaction = db.transaction([STORE], "readwrite");
        transaction.oncomplete = function() { resolve(); };
        transaction.onabort = function() { reject(transaction.error || new Error("aborted")); };
        work(transaction.objectStore(STORE), transaction);
      });
    });
  }

  // --- What the page shows -------------------------------------------------------------

  function notice(text, detail, onPlayHere) {
    let panel = document.getElementById("quorbel-notice");
    if (!panel) {
      panel = document.createElement("div");
      panel.id = "quorbel-notice";
      document.body.appendChild(panel);
    }
    panel.textContent = "";
    const title = document.createElement("p");
    title.textContent = text;
    const more = document.createElement("p");
    more.className = "detail";
    more.textContent = detail;
    const button = document.createElement("button");
    button.textContent = "PLAY HERE";
    button.onclick = function() {
      button.disabled = true; // once: a second take-over would take the game from this page
      onPlayHere();
    };
    panel.append(title, more, button);
    const status = document.getElementById("status");
    if (status) status.style.visibility = "hidden";
  }

  function closeNotice() {
    const panel = document.getElementById("quorbel-notice");
    if (panel) panel.remove();
    const status = document.getElementById("status");
    if (status) status.style.visibility = "";
  }

  function lose() {
    if (state.lost) return;
    state.lost = true;
    console.warn("quorbel: the game is open in another tab or window: this one saves nothing more");
    notice("Quorbel is open in another tab or window.",
           "This one no longer saves. Playing here reloads it with what the other one saved " +
           "and takes the game back.",
           function() {
             sessionStorage.setItem("quorbel-take-over", "1");
             location.reload();
           });
  }

  // --- Holding the game ----------------------------------------------------------------

  // Asks for the lock; resolves true once held, false when `options.ifAvailable` found it
  // taken. Losing the lock this page holds (taken by another page) makes it stop saving.
  let grants = 0, holding = 0;
  function requestLock(options) {
    return new Promise(function(resolve, reject) {
      let grant = 0;
      navigator.locks.request(LOCK, options, function(lock) {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        grant = holding = ++grants;
        resolve(true);
        return new Promise(function() {}); // held for the page's life
      }).catch(function(error) {
        if (!grant) reject(error);
        else if (grant === holding) lose(); // not a grant of ours that a later one replaced
      });
    });
  }

  // Resolves once this page holds the game: at once when no other page does; otherwise when
  // the other page closes or the player chooses to play here.
  function holdTheGame() {
    if (!navigator.locks) return Promise.resolve();
    if (sessionStorage.getItem("quorbel-take-over")) {
      sessionStorage.removeItem("quorbel-take-over");
      return requestLock({steal: true});
    }
    return requestLock({ifAvailable: true}).then(function(held) {
      if (held) return undefined;
      return new Promise(function(resolve) {
        const waiting = new AbortController();
        let started = false;
        const start = function() {
          if (started) return;
          started = true;
          closeNotice();
          resolve();
        };
        requestLock({signal: waiting.signal}).then(start, function() {});
        notice("Quorbel is open in another tab or window.",
               "Playing here takes it over: the other one stops saving, and what it saved " +
               "plays on here.", function() {
                 if (started) return;
                 waiting.abort();
                 requestLock({steal: true}).then(start);
               });
      });
    });
  }

  // IDBFS, but a file's fsync keeps it in memory: with ASYNCIFY, emscripten's fsync would
  // copy the whole folder to IndexedDB (writing the temporary file, deleting what this page
  // never had). The persist step after the rename writes the page's changes instead.
  function folderType() {
    return Object.assign({}, IDBFS, {
      syncfs: function(mount, populate, callback) {
        if (populate) IDBFS.syncfs(mount, populate, callback);
        else callback(null);
      },
    });
  }

  // Mounts the folder, holds the game, puts this page's mark into IndexedDB and loads the
  // folder from it.
  function open() {
    FS.mkdir(FOLDER);
    FS.mount(folderType(), {}, FOLDER);
    return holdTheGame()
      .then(function() { return transact(function(store) { store.put(mark, HOLDER_KEY); }); })
      .then(function() {
        return new Promise(function(resolve) {
          FS.syncfs(true, function(error) {
            if (error) console.error("quorbel: cannot read the saved data: " + error);
            resolve();
          });
        });
      })
      .catch(function(error) { console.error("quorbel: cannot read the saved data: " + error); })
      .then(function() { state.saved = stamps(); });
  }

  // Writes to IndexedDB what this page changed in the folder since it loaded or saved it;
  // resolves to null once the transaction committed, else to the reason.
  function persist() {
    if (state.lost) return Promise.resolve("the game is open in another tab or window, which keeps its data");
    const now = stamps();
    const changed = Object.keys(now).filter(function(path) { return state.saved[path] !== now[path]; });
    const removed = Object.keys(state.saved).filter(function(path) { return !(path in now); });
    if (!changed.length && !removed.length) return Promise.resolve(null);
    let taken = false;
    return transact(function(store, transaction) {
      const holder = store.get(HOLDER_KEY);
      holder.onsuccess = function() {
        if (holder.result !== mark) {
          taken = true;
          transaction.abort();
          return;
        }
        // Folders before the files in them; files before the folders that held them.
        changed.sort().forEach(function(path) {
          IDBFS.loadLocalEntry(path, function(error, entry) {
            if (error) transaction.abort();
            else store.put(entry, path);
          });
        });
        removed.sort().reverse().forEach(function(path) { store.delete(path); });
      };
    }).then(function() {
      changed.forEach(function(path) { state.saved[path] = now[path]; });
      removed.forEach(function(path) { delete state.saved[path]; });
      return null;
    }, function(error) {
      if (!taken) return "the browser's storage refused it (" + error + ")";
      lose();
      return "the game is open in another tab or window, which keeps its data";
    });
  }

  Module.quorbelDataFolder = {open: open, persist: persist, lost: function() { return state.lost; }};
})();
