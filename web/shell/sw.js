// Keeps every file of this build so the game starts with no network. Each build has its own
// cache (the version below changes with any file): a new build is fetched whole on install, takes
// over at once, and the caches of older builds are removed.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'hopline-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: 'reload'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('hopline-') === 0 && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page itself answers to its folder's address and to index.html, with any query.
    return cache.match(request, {ignoreSearch: true}).then(function (hit) {
      if (hit) return hit;
      if (request.mode === 'navigate') {
        return cache.match('index.html').then(function (page) { return page || fetch(request); });
      }
      return fetch(request);
    });
  }));
});
