// The offline copy of the game: every file of the build is kept at install time, and a
// request is answered from the copy first. A new build has a new version (the hash of its
// files), installs beside the old one and takes over once no page uses the old one; the
// old copy is then dropped.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "quorbel-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
  self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("quorbel-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The query is the page's command line, not another page.
    const kept = await cache.match(event.request, {ignoreSearch: true});
    return kept || fetch(event.request);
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
