// The page's service worker. It keeps the game's files of one build and answers the page from
// them, so that the game plays with its host out of reach. The build writes the names of the
// files here, each with what it is checked by, and the page's version, a digest of every byte of
// the files and of this worker's own text (make-worker.cmake).
//
// - Installed, it fetches every file from the host anew and keeps them only when each is the one
//   listed: while a host is part way through putting a new build up, it keeps nothing, and the
//   worker before it goes on answering. What a host may add to the page (a script of its own) or
//   do to the pictures (encode them anew) is let through, and a page the host changes so after the
//   install is kept anew as a player loads it. It takes over at once, or, where a page is loading,
//   once the page has its files.
// - A page is answered from one build's files from its first request to its last, whatever the
//   worker: the load of a page notes its build in that build's cache (a page mark), and every
//   later request of that page is answered from the cache its mark is in. A new build reaches
//   every page loaded after it has been installed; pages of an older build keep theirs.
// - A build's cache is deleted once no open page has its mark, and never while one does. Caches
//   are named after the worker's scope as well, so that two copies of the game on one host keep
//   apart.
'use strict';

const version = '@KANOBU_PAGE_VERSION@';
const files = JSON.parse('@KANOBU_PAGE_FILES@');

const scope = self.registration.scope;
const prefix = `kanobu ${scope} `;
const cacheName = prefix + version;

const digestOf = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
    (byte) => byte.toString(16).padStart(2, '0')).join('');

// Whether BODY, served as TYPE, is this build's FILE, by what the build checks it by: the digest
// of the whole; the digests of the page's lines (their first 16 digits), each found in the host's
// copy after the one before; or, for a picture, only that it is one.
async function isThisBuilds(file, body, type) {
    const check = files[file];
    if (check === null) {
        return /^image\//.test(type || '');
    }
    if (!Array.isArray(check)) {
        return await digestOf(body) === check;
    }
    const encoder = new TextEncoder();
    const lines = await Promise.all(new TextDecoder().decode(body).split('\n')
        .map(async (line) => (await digestOf(encoder.encode(line.replace(/\r$/, '')))).slice(0, 16)));
    let at = 0;
    return check.every((line) => {
        at = lines.indexOf(line, at) + 1;
        return at > 0;
    });
}

// FILE from the host, checked to be this build's, as it is to be kept: with the type it was served
// as (the wasm's streaming compile needs it), no other header.
async function fetchChecked(file) {
    const url = new URL(file, scope).href;
    const response = await fetch(url, {cache: 'no-cache'});
    const body = await response.arrayBuffer();
    const type = response.headers.get('Content-Type');
    if (!response.ok || !await isThisBuilds(file, body, type)) {
        throw new Error(`${file} on the host is not this build's`);
    }
    return [url, new Response(body, {headers: type ? {'Content-Type': type} : {}})];
}

// Every file of the build from the host, checked, then kept.
async function keepFiles() {
    const fetched = await Promise.all(Object.keys(files).map(fetchChecked));
    const cache = await caches.open(cacheName);
    await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
}

// The page as the host serves it now kept in place of the one kept, where it is still this
// build's: what a host adds to it after the install (a script of its own) reaches the player by
// the next load.
async function keepHostsPage() {
    const [url, response] = await fetchChecked('index.html');
    if (await caches.has(cacheName)) {
        await (await caches.open(cacheName)).put(url, response);
    }
}

// The host's page being looked for after the last load: the next load waits for it, so that a
// page the host changed reaches the player by the second load however quickly it follows; but a
// host that does not answer holds no load for more than a few seconds.
let keepingHostsPage = Promise.resolve();
const hostsPageWait = 3000;
const hostsPageLooked = () => Promise.race([keepingHostsPage,
    new Promise((done) => setTimeout(done, hostsPageWait))]);

// The version covers every byte the worker serves and its own text, so no other worker has
// this cache: one whose install fails deletes only what it kept itself.
self.addEventListener('install', (event) => {
    event.waitUntil(keepFiles().then(() => self.skipWaiting(), async (error) => {
        await caches.delete(cacheName);
        throw error;
    }));
});

// A page mark: the address, in a build's cache, that notes a page loaded from that build. Its
// text says whether the page has been seen open ('open'), or when it was loaded (the page is not
// open yet while its load is answered).
const markPrefix = `${scope}kanobu-page/`;
const markOf = (page) => markPrefix + encodeURIComponent(page);
const pageOfMark = (request) => decodeURIComponent(request.url.slice(markPrefix.length));
// How long a page mark is kept for a load that never opened a page.
const loadLimit = 10 * 60 * 1000;

const pageCaches = async () => (await caches.keys()).filter((name) => name.startsWith(prefix));

// The cache of the build that loaded PAGE (a client's id), this worker's own where it has no mark.
async function cacheOfPage(page) {
    if (page) {
        for (const name of [cacheName, ...await pageCaches()]) {
            if (await caches.match(markOf(page), {cacheName: name})) {
                return name;
            }
        }
    }
    return cacheName;
}

// The marks of the pages that are gone deleted, and the cache itself where it is another build's
// and no page has a mark in it any more: one with marks, or, where UNMARKED, one without any (an
// earlier worker's, that marked none). A cache without marks is otherwise left alone: it may be a
// new worker's, still being installed.
async function tidyCache(name, open, unmarked) {
    const cache = await caches.open(name);
    const marks = (await cache.keys()).filter((request) => request.url.startsWith(markPrefix));
    const gone = [];
    for (const mark of marks) {
        const page = pageOfMark(mark);
        const text = await (await cache.match(mark))?.text();
        if (open.has(page)) {
            if (text !== 'open') {
                await cache.put(mark, new Response('open'));
            }
        } else if (text === 'open' || !(Date.now() - Number(text) < loadLimit)) {
            gone.push(mark);
        }
    }
    if (name !== cacheName && gone.length === marks.length && (marks.length > 0 || unmarked)) {
        await caches.delete(name);
    } else {
        await Promise.all(gone.map((mark) => cache.delete(mark)));
    }
}

// One tidying at a time, and at most one more waiting for it.
let tidying = Promise.resolve();
let tidyWaiting = false;
function tidy(unmarked = false) {
    if (!tidyWaiting || unmarked) {
        tidyWaiting = true;
        tidying = tidying.then(async () => {
            tidyWaiting = false;
            const open = new Set((await self.clients.matchAll({includeUncontrolled: true}))
                .map((client) => client.id));
            for (const name of await pageCaches()) {
                await tidyCache(name, open, unmarked);
            }
        }).catch(() => {});
    }
    return tidying;
}

// Activated: the caches of earlier builds that no open page was loaded from deleted.
self.addEventListener('activate', (event) => {
    event.waitUntil(tidy(true));
});

// The file of the build that a request asks for, or null: the page itself (the folder, or
// index.html), or one of the files by its own address; any query left aside.
function fileOf(request) {
    const url = new URL(request.url);
    url.hash = '';
    url.search = '';
    if (request.method !== 'GET' || !url.href.startsWith(scope)) {
        return null;
    }
    const path = url.href.slice(scope.length);
    if (request.mode === 'navigate') {
        return path === '' || path === 'index.html' ? 'index.html' : null;
    }
    return Object.hasOwn(files, path) ? path : null;
}

// A load of the page from this worker's build, its page marked before the page can ask for its
// files; the page's other requests from the build that loaded it. Where the browser has let the
// cache go, or cannot read it, the host still has the file.
async function answer(event, file) {
    const {request} = event;
    const loading = request.mode === 'navigate';
    if (loading) {
        await hostsPageLooked();
    }
    const name = loading ? cacheName : await cacheOfPage(event.clientId);
    const url = new URL(file, scope).href;
    const kept = await caches.match(url, {cacheName: name}).catch(() => undefined);
    if (!kept) {
        return fetch(request);
    }
    if (loading && event.resultingClientId) {
        await caches.open(cacheName).then((cache) => cache.put(markOf(event.resultingClientId),
            new Response(String(Date.now())))).catch(() => {});
    }
    return kept;
}

// The loads going on: each page (its client's id) that a load of this worker's made, and what ends
// its load, until the page says it has every file it fetches at its start ('kanobu-loaded'), or is
// gone, or the limit is reached. A new worker takes over only once no load is going on: Firefox
// sends a page's requests made while one takes over to the host, not to a worker, and the page
// would run the host's files with its build's.
const loadsGoingOn = new Map();
const loadingLimit = 30 * 1000;

function untilLoaded(page) {
    return new Promise((loaded) => {
        let seen = false;
        const end = () => {
            clearTimeout(limit);
            clearInterval(look);
            loadsGoingOn.delete(page);
            loaded();
        };
        const limit = setTimeout(end, loadingLimit);
        const look = setInterval(async () => {
            const open = await self.clients.get(page).catch(() => undefined);
            if (open) {
                seen = true;
            } else if (seen) {
                end();
            }
        }, 500);
        loadsGoingOn.set(page, end);
    });
}

self.addEventListener('message', (event) => {
    if (event.data === 'kanobu-loaded' && event.source) {
        loadsGoingOn.get(event.source.id)?.();
    }
});

// A load held open until its page has its files; the caches tidied after each answer, and the page
// as the host now serves it looked for after each load, neither holding the request open.
self.addEventListener('fetch', (event) => {
    if (event.request.mode === 'navigate' && event.resultingClientId) {
        event.waitUntil(untilLoaded(event.resultingClientId));
    }
    const file = fileOf(event.request);
    if (file !== null) {
        const answered = answer(event, file);
        event.respondWith(answered);
        answered.then(() => tidy(), () => tidy());
        if (file === 'index.html') {
            keepingHostsPage = answered.then(keepHostsPage).catch(() => {});
        }
    }
});
