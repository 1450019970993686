// Runs before the game's own script. The page's address query is the command line
// (?seed=3&trace becomes --seed 3 --trace -); the data folder /data is the page's IndexedDB,
// held by one page at a time and loaded before the game starts (data_folder.js); the
// service worker keeps the build for offline play.
(function() {
  const query = new URLSearchParams(location.search);
  const args = [];
  const alone = {trace: "-", record: "/tmp/session.txt"};
  // (No destructuring in this file: the toolchain's preprocessor mangles it.)
  query.forEach(function(value, key) {
    if (!/^[a-z][a-z-]*$/.test(key)) return;
    args.push("--" + key);
    if (value !== "") args.push(value);
    else if (alone[key]) args.push(alone[key]);
  });
  Module.arguments = args;

  // Past about two drawn pixels a CSS pixel a phone's screen shows nothing more, and each
  // frame costs the square of the ratio: the game draws at a pixel ratio of at most 2 (the
  // browser stretches the canvas over the page's real pixels).
  const realRatio = Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio") ||
                    Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
  if (realRatio && realRatio.get) {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get: function() { return Math.min(2, realRatio.get.call(window) || 1); },
    });
  }
  Module.quorbelRecording = query.has("record") ? (query.get("record") || "/tmp/session.txt") : null;

  const status = document.getElementById("status");
  // When main() was called and when it returned: what it spends is measured by
  // bench/web/page_bench.mjs.
  Module.onRuntimeInitialized = function() { window.quorbelMainCalledAt = performance.now(); };
  Module.quorbelStarted = function() {
    if (status) status.remove();
    window.quorbelStartedAt = performance.now();
    document.dispatchEvent(new Event("quorbel-started"));
  };

  // When each frame of the page ended, for the measurements of bench/web/page_bench.mjs and
  // the browser tests: the first one, the last few hundred, and how many ran in all.
  window.quorbelFrameEnds = [];
  window.quorbelFrameCount = 0;
  Module.postMainLoop = function() {
    const now = performance.now();
    ++window.quorbelFrameCount;
    if (window.quorbelFirstFrameAt === undefined) window.quorbelFirstFrameAt = now;
    const ends = window.quorbelFrameEnds;
    ends.push(now);
    if (ends.length > 600) ends.splice(0, ends.length - 600);
  };

  // The game starts once this page holds the data folder and has loaded it (data_folder.js).
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    addRunDependency("quorbel-data");
    Module.quorbelDataFolder.open().then(function() { removeRunDependency("quorbel-data"); });
  });

  // A frame that saves waits for IndexedDB; the animation frames that come meanwhile are
  // skipped, not run inside it.
  Module.preMainLoop = function() {
    return !(typeof Asyncify !== "undefined" && Asyncify.currData);
  };

  // Calls from the page into the game, one at a time and never while a frame waits for
  // IndexedDB: a call may itself save.
  const queue = [];
  let busy = false;
  function drain() {
    if (busy || queue.length === 0) return;
    if (typeof Asyncify !== "undefined" && Asyncify.currData) {
      setTimeout(drain, 5);
      return;
    }
    const call = queue.shift();
    const name = call[0], arg = call[1];
    busy = true;
    Promise.resolve(ccall(name, null, ["number"], [arg], {async: true}))
      .catch(function(error) { console.error("quorbel: " + name + ": " + error); })
      .finally(function() { busy = false; drain(); });
  }
  Module.quorbelCall = function(name, arg) {
    queue.push([name, arg]);
    drain();
  };

  // The recorded session (?record): ends it and hands its script over as a download.
  window.quorbelFinishSession = function() {
    ccall("quorbel_finish_session", null, [], []);
    const file = Module.quorbelRecording;
    return file ? FS.readFile(file, {encoding: "utf8"}) : null;
  };
  window.quorbelDownloadSession = function() {
    const text = window.quorbelFinishSession();
    if (text === null) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], {type: "text/plain"}));
    link.download = "quorbel-session.txt";
    link.click();
  };

  // The service worker: once the game runs, the files this page downloaded are handed to
  // it (its install then downloads nothing again) and it is asked at each start whether
  // the site has a new build, which it installs for the next start.
  const UPDATE_CHECK_DELAY_MS = 3000;
  function keepOffline() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    const handed = navigator.serviceWorker.controller || !Module.quorbelDownloaded || !window.caches
      ? Promise.resolve()
      : Promise.all([Module.quorbelDownloaded, caches.open("quorbel-downloaded")]).then(function(parts) {
          return Promise.all(parts[0].map(function(file) {
            return parts[1].put(new URL(file[0], location.href).href,
                                new Response(file[1], {headers: {"content-type": file[2]}}));
          }));
        });
    handed.catch(function() {}).then(function() {
      return navigator.serviceWorker.register("sw.js", {updateViaCache: "none"});
    }).then(function(registration) {
      // Asked a few seconds in: Chromium holds an update asked for in a reloaded page's
      // first second for about a minute.
      return new Promise(function(resolve) { setTimeout(resolve, UPDATE_CHECK_DELAY_MS); })
        .then(function() { return registration.update(); });
    }).catch(function(error) {
      console.warn("quorbel: no offline copy: " + error);
    });
  }
  document.addEventListener("quorbel-started", keepOffline, {once: true});
})();
