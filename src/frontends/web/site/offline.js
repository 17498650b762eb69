'use strict';
// The static site's service worker: every file of the site is kept once the
// site has been visited, so that it plays with no network; each is answered
// from what is kept, and the network is asked only for what is not.
// tools/web-site.sh writes the next line: the site's files and a digest of
// them, so that a changed site is a changed worker, which the browser then
// installs, keeping the new files and dropping the old.
const SITE = { version: 'unbuilt', files: [] };
const KEPT = `gourd-feud-${SITE.version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(KEPT).then((cache) => cache.addAll(['./', ...SITE.files])).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('gourd-feud-') && n !== KEPT).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(KEPT)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
