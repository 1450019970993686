// The offline copy of the game: every file of the build is kept at install time, and a
// request is answered from the copy first. A new build has a new version (the hash of its
// files), installs beside the old one at the next start and takes over at once; the page
// that found it runs on with its own build, whose files keep their hashed names in the
// previous copy, and the next start runs the new one. Two builds never mix: the game's
// files are named after their content, and the rest is fetched past the HTTP cache.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "quorbel-" + VERSION;
const BY_CONTENT = /\/quorbel\.[0-9a-f]{12}\.[a-z]+$/;

// A file named after its content is the same in every copy and any cache: it is taken from
// an older copy, or from the HTTP cache, rather than downloaded again.
async function keep(cache, file) {
  const request = new Request(file, {cache: BY_CONTENT.test(new URL(file, self.location).pathname) ? "default" : "reload"});
  if (request.cache === "default") {
    const kept = await caches.match(request);
    if (kept) return cache.put(request, kept);
  }
  const response = await fetch(request);
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  return cache.put(request, response);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file) => keep(cache, file)));
    await self.skipWaiting();
  })());
});

// Drops every copy but this one and the one before it, which a page started on it may
// still be loading from.
self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const copies = (await caches.keys()).filter((name) => name.startsWith("quorbel-"));
    const older = copies.filter((name) => name !== CACHE && name !== "quorbel-downloaded");
    for (const name of older.slice(0, -1)) await caches.delete(name);
    await caches.delete("quorbel-downloaded"); // the page's first download, now in CACHE
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith((async () => {
    // The query is the page's command line, not another page.
    const own = await (await caches.open(CACHE)).match(event.request, {ignoreSearch: true});
    if (own) return own;
    if (BY_CONTENT.test(new URL(event.request.url).pathname)) {
      const older = await caches.match(event.request, {ignoreSearch: true});
      if (older) return older;
    }
    return fetch(event.request);
  })());
});

self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({type: "window"});
    if (pages.length > 0) return pages[0].focus();
    return self.clients.openWindow("./");
  })());
});
