// The page's service worker: it keeps this build's files in a cache of its own, so the game starts
// with no network, and serves them from there. A new build brings a new worker (the build id below
// is written at build time from the files' contents): it caches its files while the old build
// plays on, and takes over at the next start (index.html asks it to, before loading the game); its
// first act is to drop the caches of older builds.
'use strict';
const build = '@TENDRIL_BUILD_ID@';
const cacheName = 'tendril-' + build;
const files = ['./', 'index.html', 'tendril.js', 'tendril.wasm', 'tendril.data', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  // Fetched past the browser's HTTP cache, so the cache holds this build and no older file.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('tendril-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page of a start that finds this worker waiting asks it to take over.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') {
    event.waitUntil(self.skipWaiting());
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The page's query holds the game's options, not another page.
  const options = request.mode === 'navigate' ? { ignoreSearch: true } : {};
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, options))
    .then((cached) => cached || fetch(request)));
});
