// The page's service worker: every file of the page kept in the browser at the first visit, and
// every later request answered from there, so that the page works without a network and asks
// nothing of anyone once it has loaded. A new build has a new list and so a new store.
'use strict';
const store = 'riegenlos-@PAGE_HASH@';
const files = [@PAGE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(store).then((cache) => cache.addAll(files))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== store)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  event.respondWith(caches.match(event.request, {ignoreSearch: true})
                        .then((kept) => kept || fetch(event.request)));
});
