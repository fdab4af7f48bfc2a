// The page's service worker: the game's files of one build kept in a cache named after
// the build, so the game starts without a network after the first visit. A new build's
// worker fills its own cache, takes over the open pages and drops the old caches.
// @BUILD@ is the build's hash (finish_build.py writes it in).
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'wingfire-' + BUILD;
const FILES = ['./', 'index.html', 'wingfire.js?v=' + BUILD, 'wingfire.wasm?v=' + BUILD, 'wingfire.data?v=' + BUILD,
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('wingfire-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page itself: the network's (a new build shows at once), the cached one offline.
    event.respondWith(fetch(request).catch(() => caches.open(CACHE).then((cache) => cache.match('index.html'))));
    return;
  }
  // The build's own files never change under their names: the cache first.
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request).then((hit) => hit || fetch(request))));
});
