// The page's service worker: keeps every file of this build, so that a page
// visited once starts with the network gone and can be installed. scripts/web.sh
// writes the build's hash and file list in place of the markers; a new build
// changes this file, which the browser notices at the next visit: the new
// worker keeps the new files and drops the old ones.
var kCache = 'gravilune-@GRAVILUNE_HASH@';
var kCachePrefix = 'gravilune-';
var kFiles = [@GRAVILUNE_FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) { return cache.addAll(kFiles); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf(kCachePrefix) === 0 && name !== kCache; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page itself from the network while there is one, so a new build shows at once;
// its other files, named after their build, from the cache first.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(function () {
      return caches.match(request, { ignoreSearch: true }).then(function (kept) {
        return kept || caches.match('index.html');
      });
    }));
    return;
  }
  event.respondWith(caches.match(request).then(function (kept) { return kept || fetch(request); }));
});
