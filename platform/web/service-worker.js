// The page's service worker. It keeps the game's files of one build and answers the page from
// them, so that the game plays with its host out of reach. The build writes the names of the
// files here with their SHA-256 digests, and the build's name from those (make-worker.cmake).
//
// - Installed, it fetches every file from the host anew and keeps them only when each is the one
//   listed: while a host is part way through putting a new build up, it keeps nothing, and the
//   worker before it goes on answering.
// - A page is answered by one worker from its start to its end, so one build's files: a load never
//   mixes two builds.
// - A new build's worker, once installed, waits for the old one's pages. When the one page left is
//   loaded again, the old worker hands over and has the page load once more, from the new build.
// - Activated, it deletes the caches of this page's earlier builds. Caches are named after the
//   worker's scope as well, so that two copies of the game on one host keep apart.
'use strict';

const build = '@KANOBU_PAGE_BUILD@';
const files = JSON.parse('@KANOBU_PAGE_FILES@');

const scope = self.registration.scope;
const prefix = `kanobu ${scope} `;
const cacheName = prefix + build;

const hex = (buffer) => Array.from(new Uint8Array(buffer),
    (byte) => byte.toString(16).padStart(2, '0')).join('');

// Every file of the build from the host, checked, then kept; the type it was served as is kept
// with it (the wasm's streaming compile needs it), no other header.
async function keepFiles() {
    const fetched = await Promise.all(Object.entries(files).map(async ([file, digest]) => {
        const url = new URL(file, scope).href;
        const response = await fetch(url, {cache: 'no-cache'});
        const body = await response.arrayBuffer();
        if (!response.ok || hex(await crypto.subtle.digest('SHA-256', body)) !== digest) {
            throw new Error(`${file} on the host is not this build's`);
        }
        const type = response.headers.get('Content-Type');
        return [url, new Response(body, {headers: type ? {'Content-Type': type} : {}})];
    }));
    const cache = await caches.open(cacheName);
    await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
}

self.addEventListener('install', (event) => {
    event.waitUntil(keepFiles().catch(async (error) => {
        await caches.delete(cacheName);
        throw error;
    }));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys().then((names) => Promise.all(names
        .filter((name) => name.startsWith(prefix) && name !== cacheName)
        .map((name) => caches.delete(name)))));
});

// Sent by the worker before this one, when the last page it answers is loaded again.
self.addEventListener('message', (event) => {
    if (event.data === 'hand over') {
        self.skipWaiting();
    }
});

// The file of the build that a request asks for, or null: the page itself (the folder, or
// index.html, with any query), or one of the files by its own address.
function fileOf(request) {
    const url = new URL(request.url);
    url.hash = '';
    if (request.method !== 'GET' || !url.href.startsWith(scope)) {
        return null;
    }
    if (request.mode === 'navigate') {
        url.search = '';
        const path = url.href.slice(scope.length);
        return path === '' || path === 'index.html' ? 'index.html' : null;
    }
    const path = url.href.slice(scope.length);
    return Object.hasOwn(files, path) ? path : null;
}

async function answer(request, file) {
    const waiting = self.registration.waiting;
    if (request.mode === 'navigate' && waiting && (await self.clients.matchAll()).length <= 1) {
        waiting.postMessage('hand over');
        return new Response('', {headers: {'Refresh': '0'}});
    }
    // Where the browser has let the cache go, or cannot read it, the host still has the file.
    const kept = await caches.match(new URL(file, scope).href, {cacheName}).catch(() => null);
    return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
    const file = fileOf(event.request);
    if (file !== null) {
        event.respondWith(answer(event.request, file));
    }
});
