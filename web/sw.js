// Starts the game offline after one visit: every file of the page is kept in a cache, and served
// from it when the network does not answer. The network comes first, so an update shows at once.
"use strict";
const CACHE = "glitter-gallop-v1";
const FILES = ["./", "index.html", "shell.js", "shell.css", "manifest.webmanifest", "icon.svg", "icon-192.png",
               "icon-512.png", "gallop.js", "gallop.wasm", "gallop.data"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })));
});
