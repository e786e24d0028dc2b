// The page's service worker: keeps the game's files in a cache named after this build, so a second
// visit starts without a network, and a new build (a new version below, worked out from the files'
// contents when the page is built) fills a cache of its own and deletes the old one.
'use strict';

var version = '@CROWDBURST_PAGE_VERSION@';
var cacheName = 'crowdburst-' + version;
var files = [
  './', 'index.html', 'loader.js', 'crowdburst.js', 'crowdburst.wasm', 'crowdburst.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    // Checked with the server (a copy the browser just downloaded is taken when it is still current),
    // so the files match the version without downloading them twice on a first visit.
    return cache.addAll(files.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('crowdburst-') === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's files from the cache (the page's address with any flags is the page itself); anything
// else from the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  var page = event.request.mode === 'navigate';
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(page ? 'index.html' : event.request, { ignoreSearch: page }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
