// Keeps the game's files for offline play. The cache is named after the build (scripts/web fills
// in the version), so a new build replaces the old files and the old cache is deleted.
const CACHE = 'pelkin-pets-@BUILD_VERSION@';
const FILES = ['./', 'index.html', 'pelkin-pets.js', 'pelkin-pets.wasm', 'pelkin-pets.data',
               'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('pelkin-pets-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache, then the network; anything else (remote
// configuration, analytics) always goes to the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
