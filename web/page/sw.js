// Keeps the site for use without a network after one visit, one release at
// a time. A release's files are fetched past the browser's HTTP cache and
// checked against the digests the build wrote here, so a cache holds one
// whole release, never a mix (a server that answers with another release's
// file fails the install, which the next visit tries again). It is taken
// into use at once, but a page that is open keeps what it has: the new
// release shows on the next load. Only this site's own caches are touched:
// their names begin with the prefix and the worker's scope, the site's
// folder; any other cache of the origin is another app's.
"use strict";

const kRelease = "@RELEASE@";
const kFiles = @FILES@;
const kOwn = `delenie ${self.registration.scope} `;
const kCache = kOwn + kRelease;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

async function fetchChecked(name, digest) {
    const response = await fetch(new Request(name, { cache: "reload" }));
    if (!response.ok)
        throw new Error(`delenie: ${name}: ${response.status}`);
    const got = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
    if (got !== digest)
        throw new Error(`delenie: ${name} is not of this release`);
    return response;
}

async function install() {
    const responses = await Promise.all(Object.entries(kFiles).map(async ([name, digest]) =>
        [name, await fetchChecked(name, digest)]));
    const cache = await caches.open(kCache);
    for (const [name, response] of responses) {
        // The page also as the site's address names it.
        if (name === "index.html")
            await cache.put("./", response.clone());
        await cache.put(name, response);
    }
}

self.addEventListener("install", (event) => {
    event.waitUntil(install().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith(kOwn) && name !== kCache)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    event.respondWith(caches.open(kCache).then((cache) =>
        cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
