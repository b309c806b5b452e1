// Keeps every file of this build so the game starts with no network. Each build has its own
// cache (the version below changes with any file) and takes over at once; the caches of older
// builds are removed.
//
// The page registers this worker after its first frame, when it has just downloaded the build:
// the install takes each file from the browser's HTTP cache rather than the network, so a first
// visit downloads nothing twice. What the HTTP cache holds may be an older build's file (a static
// host sends no validators), so each one is checked against this build's digest and fetched
// afresh when it differs: a cache never mixes two builds. The home-screen icons are kept only
// once something asks for them (an install), so a visit that never installs never fetches them.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var LATER = @LATER@;
var CACHE = 'hopline-' + VERSION;

var hex = function (buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
    return (b < 16 ? '0' : '') + b.toString(16);
  }).join('');
};

// This build's copy of `name`: from the HTTP cache when it holds this build's bytes, else fetched.
var fetchChecked = function (name, digest) {
  var fresh = function () { return fetch(new Request(name, {cache: 'reload'})); };
  return fetch(new Request(name, {cache: 'force-cache'})).then(function (response) {
    if (!response.ok) return fresh();
    return response.clone().arrayBuffer().then(function (bytes) {
      return crypto.subtle.digest('SHA-256', bytes);
    }).then(function (got) { return hex(got) === digest ? response : fresh(); });
  }, fresh).then(function (response) {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    return response;
  });
};

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(FILES).map(function (name) {
      return fetchChecked(name, FILES[name]).then(function (response) { return cache.put(name, response); });
    }));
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
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  var name = url.pathname.substring(url.pathname.lastIndexOf('/') + 1);
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page itself answers to its folder's address and to index.html, with any query.
    var key = request.mode === 'navigate' || name === 'index.html' ? './' : request;
    return cache.match(key, {ignoreSearch: true}).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok && LATER.indexOf(name) >= 0) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
