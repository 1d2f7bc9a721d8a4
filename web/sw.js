// The game kept for play without a network. One cache a version, named by the built files'
// own fingerprint: a new build installs beside the old one, takes over once the running page
// asks, and the page of the next start is the new one. The save lives in IndexedDB, never
// here, so no version change touches it.
const kPrefix = 'quillmoor-';
const kCache = kPrefix + '@QUILL_PAGE_VERSION@';
const kPage = 'quillmoor.html';
const kFiles = [kPage, 'quillmoor.js', 'quillmoor.wasm', 'quillmoor.data', 'quillmoor-sounds.js',
  'quillmoor-sounds.data', 'quillmoor.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  // Checked with the server, never taken unasked from the browser's cache: a file of another
  // build would not match the rest.
  event.waitUntil(caches.open(kCache).then((cache) =>
    cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' })))));
});

// A page that has all its files running asks a new version to take over; until then the old
// one serves, so one start never mixes the files of two builds.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(kPrefix) && n !== kCache)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true }) ||
      (request.mode === 'navigate' ? await cache.match(kPage) : undefined);
    return kept || fetch(request);
  }));
});

// The reminder, tapped: back to the game's page if it is open, else a new one.
self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true })
    .then((pages) => (pages.length ? pages[0].focus() : self.clients.openWindow(kPage))));
});
