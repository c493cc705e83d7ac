// The page's service worker: keeps one build of the game in a cache named
// after its build hash, so the game starts with no network at all. The build
// writes this file with the hash and the build's files filled in. A new build
// is a new file, so the browser installs it on the next visit beside the
// running one; once it has cached its files it takes over and deletes the old
// caches, and the visit after that plays the new build.
const BUILD = "@LUMP_BUILD_HASH@";
const CACHE = "lump-" + BUILD;
const FILES = [@LUMP_BUILD_FILES@];

self.addEventListener("install", (event) => {
  // Fetched past the HTTP cache: the cache must hold exactly this build.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith("lump-") && name !== CACHE)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The build's files come from the cache (the page's query, ?arg=..., names no
// other file); anything else goes to the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)));
});
