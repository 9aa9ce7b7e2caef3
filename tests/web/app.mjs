// The web page as an app, in one browser engine: its manifest and icons; that Chromium finds it
// installable, on a desktop and on a phone, each copy of the game on a host an app of its own; that
// once its service worker has kept its files it plays with its host gone, two copies on one host
// each kept apart; that a new build on the host reaches a player by the second load, a page never
// mixing two builds, in one tab or in two, the old build's cache deleted once no page has it; that
// a host's own additions and caching strand no one; and that an update that fails keeps the build
// the player has, until one succeeds.
//   node app.mjs ENGINE PAGE-FOLDER [CMAKE]      (ENGINE: chromium, firefox or webkit)
// CMAKE, the cmake that runs the build's maker of the worker (the one on the PATH unless given).
// The worker's tests serve the page from a folder of a host, under the README's
// Content-Security-Policy, and mark each file of a build so that the page tells whose files it ran.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {
    clickControl, game, harness, hooks, launch, messages, moves, openAuthor, pictureColours, ready,
    serve, state,
} from './lib.mjs';

const [engine, folder, cmake = 'cmake'] = process.argv.slice(2);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// Firefox as players who need pages not to change by themselves set it: no page refreshed by
// itself. An update must reach them all the same.
const browser = await launch(engine, {prefs: {'accessibility.blockautorefresh': true}});
const {check, gap, test, finish, say} = harness(engine);
const {title} = game;
const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
    "style-src 'self' 'unsafe-inline'";
const under = '/games/kanobu/';
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kanobu-app-'));

const manifest = JSON.parse(fs.readFileSync(path.join(folder, 'kanobu.webmanifest'), 'utf8'));
const index = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
const attribute = (tag, name) => new RegExp(`<${tag}[^>]*\\b${name}="([^"]*)"`).exec(index)?.[1];
// Safari's home-screen icon, as the page links it.
const touchIcon = {src: attribute('link rel="apple-touch-icon"', 'href'),
    sizes: attribute('link rel="apple-touch-icon"', 'sizes'), purpose: 'apple-touch-icon'};

// The files the page's worker keeps, as the build listed them.
const workerOf = (dir) => fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
const kept = (dir) => Object.keys(JSON.parse(/JSON\.parse\('([^']*)'\)/.exec(workerOf(dir))[1]));
const versionOf = (dir) => /const version = '([0-9a-f]+)'/.exec(workerOf(dir))[1];

await test('the manifest: names, the page\'s folder, colours, icons', async () => {
    check(attribute('link rel="manifest"', 'href') === 'kanobu.webmanifest', 'linked from the page');
    check(manifest.name === title, 'the name as the taskbar shows it', manifest.name);
    check(manifest.short_name && [...manifest.short_name].length <= 12,
        'a short name that fits under an icon', manifest.short_name);
    check(manifest.lang === 'ru', 'Russian', manifest.lang);
    // An id of "./" would be the host's root: the id is read against the start's origin.
    check(manifest.start_url === './' && manifest.scope === './' && manifest.id === undefined,
        'start and scope the folder of the page, wherever it is, and so its id', manifest);
    check(manifest.display === 'standalone', 'a window of its own', manifest.display);
    const background = /background: (#[0-9a-f]{6})/.exec(index)?.[1];
    check(manifest.background_color === background, 'the page\'s own background',
        [manifest.background_color, background]);
    check(manifest.theme_color === attribute('meta name="theme-color"', 'content') &&
          index.includes(`--k-theme: ${manifest.theme_color};`) &&
          index.includes('linear-gradient(to right, var(--k-theme)'),
    'the caption\'s colour, the page\'s theme colour', manifest.theme_color);
    // What installing asks for: Chromium's icons of 192 and 512 pixels, a launcher's maskable one;
    // no more.
    const icons = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort();
    check(JSON.stringify(icons) === JSON.stringify(['192x192 any', '512x512 any',
        '512x512 maskable']), 'icons of 192 and 512 pixels and a maskable one', icons);
    check(touchIcon.sizes === '180x180', 'an icon for Safari\'s home screen, at its size', touchIcon);
    const pictures = [...manifest.icons, touchIcon].map((icon) => icon.src);
    for (const file of pictures) {
        check(kept(folder).includes(file), `${file} kept by the worker`);
    }
    const keptPictures = kept(folder).filter((file) => file.endsWith('.png'));
    check(keptPictures.length === new Set(pictures).size,
        'no other picture kept than the manifest\'s and the page\'s', keptPictures);
});

// Every icon decoded by the engine at its declared size: the plain ones clear at the corners and
// drawn in the middle; the maskable one and Safari's whole, and nothing but the background outside
// the circle of 80 % of the side that launchers leave of a maskable icon.
await test('the icons decode at their sizes, the maskable one drawn in its safe circle', async () => {
    const server = await serve(folder, {hooks: false});
    const page = await browser.newPage();
    await page.goto(`${server.origin}/NOTICES.txt`);
    const icons = [...manifest.icons, touchIcon];
    for (const icon of icons) {
        const seen = await page.evaluate(async (src, background) => {
            const picture = await createImageBitmap(await (await fetch(src)).blob());
            const canvas = document.createElement('canvas');
            canvas.width = picture.width;
            canvas.height = picture.height;
            const context = canvas.getContext('2d');
            context.drawImage(picture, 0, 0);
            const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
            const side = canvas.width, middle = side / 2;
            const hex = (i) => '#' + [0, 1, 2].map((c) => pixels[i + c].toString(16)
                .padStart(2, '0')).join('');
            let outside = 0, clearPixels = 0;
            const colours = new Set();
            for (let i = 0; i < pixels.length; i += 4) {
                const x = (i / 4) % side + 0.5, y = Math.floor(i / 4 / side) + 0.5;
                clearPixels += pixels[i + 3] === 0 ? 1 : 0;
                if (Math.hypot(x - middle, y - middle) > 0.4 * side) {
                    outside += pixels[i + 3] !== 255 || hex(i) !== background ? 1 : 0;
                } else {
                    colours.add(hex(i));
                }
            }
            const centre = 4 * (side * Math.floor(middle) + Math.floor(middle));
            return {size: `${picture.width}x${picture.height}`, outside, clearPixels,
                colours: colours.size, corner: pixels[3], centre: pixels[centre + 3]};
        }, icon.src, manifest.background_color);
        check(seen.size === icon.sizes, `${icon.src}: decoded at ${icon.sizes}`, seen);
        check(seen.colours >= 8, `${icon.src}: the picture drawn`, seen);
        if (icon.purpose === 'any') {
            check(seen.corner === 0 && seen.centre === 255, `${icon.src}: clear corners`, seen);
        } else {
            check(seen.clearPixels === 0, `${icon.src}: whole, no pixel clear`, seen);
        }
        if (icon.purpose === 'maskable') {
            check(seen.outside === 0, `${icon.src}: only the background outside the safe circle`,
                seen);
        }
    }
    await page.close();
    await server.close();
});

// Chromium's own judgement, over its DevTools protocol, at a desktop's size and a phone's.
await test('installable: Chromium finds no fault, on a desktop and on a phone', async () => {
    const page = await browser.newPage({shared: true});
    if (gap(page, 'cdp', 'Chromium\'s installability')) {
        await page.close();
        return;
    }
    const server = await serve(folder, {hooks: false, under, headers: {
        'Content-Security-Policy': policy}});
    const session = await page.raw.createCDPSession();
    for (const viewport of [{width: 1024, height: 768},
        {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true}]) {
        const view = `${viewport.width} × ${viewport.height}`;
        await page.setViewport(viewport);
        await page.goto(`${server.origin}${under}`);
        await ready(page);
        const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
        check(installabilityErrors.length === 0, `${view}: installable`, installabilityErrors);
        const got = await session.send('Page.getAppManifest');
        check(got.url === `${server.origin}${under}kanobu.webmanifest` && got.errors.length === 0,
            `${view}: the manifest read without errors`, {url: got.url, errors: got.errors});
        check(JSON.stringify(JSON.parse(got.data)) === JSON.stringify(manifest),
            `${view}: the manifest as built`);
    }
    // Two copies on one host are two apps: each one's id is its own folder.
    const other = '/other/kanobu/';
    const copies = await serve(folder, {hooks: false, under: other});
    for (const [origin, at] of [[server.origin, under], [copies.origin, other]]) {
        await page.goto(`${origin}${at}`);
        await ready(page);
        const {appId} = await session.send('Page.getAppId');
        check(appId === `${origin}${at}`, `the app's id is its folder, ${at}`, appId);
    }
    await page.close();
    await copies.close();
    await server.close();
});

// A build of the page as the worker's tests serve it: the test hooks a file of the page, and each
// file marked LETTER where the page shows it: the page's root element, a list of the scripts run
// (window.builds) and a custom section of each wasm module, which the hooks note as it is compiled
// (window.wasmBuilds). Its worker made anew by the build's own maker, for these files.
const wasmHook = `(function () {
    window.wasmBuilds = [];
    var note = function (result) {
        if (result && result.module) {
            WebAssembly.Module.customSections(result.module, 'kanobu-build').forEach(function (b) {
                window.wasmBuilds.push(new TextDecoder().decode(b));
            });
        }
        return result;
    };
    var streaming = WebAssembly.instantiateStreaming, whole = WebAssembly.instantiate;
    WebAssembly.instantiateStreaming = function () {
        return streaming.apply(WebAssembly, arguments).then(note);
    };
    WebAssembly.instantiate = function () { return whole.apply(WebAssembly, arguments).then(note); };
})();
`;

// A load the test holds: where the page's address ends in #held, its later parts wait for the test
// (window.releaseLoad()).
const heldHook = `if (location.hash === '#held') {
    window.Module = window.Module || {};
    (Module.laterParts = Module.laterParts || []).push(function () {
        return new Promise(function (release) { window.releaseLoad = release; });
    });
}
`;

function customSection(name, text) {
    const bytes = (value) => {
        const out = [];
        do {
            out.push((value & 0x7f) | (value > 0x7f ? 0x80 : 0));
            value >>= 7;
        } while (value > 0);
        return out;
    };
    const body = [...bytes(name.length), ...Buffer.from(name), ...Buffer.from(text)];
    return Buffer.from([0, ...bytes(body.length), ...body]);
}

// The build LETTER; with WORKER_NOTE, its worker's own text added to before the worker is made,
// the page's files the same.
function makeBuild(letter, {workerNote} = {}) {
    const dir = path.join(scratch, workerNote ? `${letter}-noted` : letter);
    fs.cpSync(folder, dir, {recursive: true});
    const file = (name) => path.join(dir, name);
    fs.writeFileSync(file('index.html'), fs.readFileSync(file('index.html'), 'utf8')
        .replace('<html lang="ru">', `<html lang="ru" data-build="${letter}">`)
        .replace('<script', '<script src="test-hooks.js"></script><script'));
    fs.writeFileSync(file('test-hooks.js'), hooks + wasmHook + heldHook);
    for (const name of ['kanobu.js', 'kanobu-picture.js']) {
        fs.appendFileSync(file(name), `\n;(self.builds = self.builds || []).push('${letter}');\n`);
    }
    for (const name of ['kanobu.wasm', 'kanobu-picture.wasm']) {
        fs.appendFileSync(file(name), customSection('kanobu-build', letter));
    }
    const files = [...kept(folder), 'test-hooks.js'];
    let maker = path.join(root, 'platform/web');
    if (workerNote) {
        const changed = path.join(scratch, `${letter}-maker`);
        fs.rmSync(changed, {recursive: true, force: true});
        fs.cpSync(maker, changed, {recursive: true});
        fs.appendFileSync(path.join(changed, 'service-worker.js'), `// ${workerNote}\n`);
        maker = changed;
    }
    const made = spawnSync(cmake, [`-DDIR=${dir}`, `-DFILES=${files.join(';')}`,
        `-DOUTPUT=${file('service-worker.js')}`, '-P', path.join(maker, 'make-worker.cmake')],
    {encoding: 'utf8'});
    if (made.status !== 0) {
        throw new Error(`make-worker.cmake: ${made.stderr}`);
    }
    return {dir, letter, version: versionOf(dir), files: [...files, 'service-worker.js']};
}

// Whose files the page ran: one letter where all are one build's, with both programs and both
// modules (the picture decoder's come after the first frame); else the marks seen, in that order
// (a program or module that never ran missing).
async function loadedBuild(page) {
    await page.waitForFunction(() => (window.builds || []).length === 2 &&
        (window.wasmBuilds || []).length === 2, {timeout: 15000}).catch(() => {});
    const marks = await page.evaluate(() => [document.documentElement.dataset.build,
        ...window.builds || [], ...window.wasmBuilds || []]);
    return marks.length === 5 && new Set(marks).size === 1 ? marks[0] : marks.join(' ');
}

// How long the tests wait for the browser's work in the background: a worker's install, its
// tidying of the caches. Each wait ends as soon as what it waits for has happened; a busy machine
// may take its time.
const backgroundWork = 60000;

// FILE of the build in FROM put up in the host's folder LIVE whole at once, as a host's upload
// leaves it.
function putUp(from, live, file) {
    fs.copyFileSync(path.join(from, file), path.join(live, `${file}.part`));
    fs.renameSync(path.join(live, `${file}.part`), path.join(live, file));
}

// Every file of the build in FROM put up in LIVE, each whole at once, the worker last.
function putUpAll(from, live) {
    const files = fs.readdirSync(from).filter((file) => file !== 'service-worker.js');
    for (const file of [...files, 'service-worker.js']) {
        putUp(from, live, file);
    }
}

// The registration of the game at URL and the caches, as a document of the host outside the game's
// folder sees them, made anew in a frame of PAGE for each look: an open page of the game may learn
// of its worker's new state late (in WebKitGTK on a busy machine, a page's worker stayed
// 'activating' in it for over a minute while it answered every page loaded anew), and the page
// itself stays, as a player's would (Chromium looks for a new worker once a load's page is done
// with it, not once it has gone).
const registrationSeen = (page, url) => page.evaluate(async (landing, url) => {
    const frame = document.createElement('iframe');
    frame.hidden = true;
    await new Promise((loaded) => {
        frame.onload = loaded;
        frame.src = landing;
        document.body.append(frame);
    });
    try {
        const registration = await frame.contentWindow.navigator.serviceWorker.getRegistration(url);
        const state = (which) => registration?.[which]?.state ?? null;
        return {active: state('active'), waiting: state('waiting'),
            installing: state('installing'), caches: await frame.contentWindow.caches.keys()};
    } finally {
        frame.remove();
    }
}, new URL('/landing', url).href, url);

// Until FOUND(the registration as seen) holds: null, or what was last seen once the background
// work's time is over.
async function untilSeen(page, url, found) {
    const end = Date.now() + backgroundWork;
    for (;;) {
        const seen = await registrationSeen(page, url);
        if (found(seen)) {
            return null;
        }
        if (Date.now() > end) {
            return seen;
        }
        await new Promise((done) => setTimeout(done, 200));
    }
}

// Null once the worker of the game at URL is activated, nothing installing or waiting, with the
// cache of VERSION; else the registration and the caches as last seen.
const workerLacks = (page, url, version) => untilSeen(page, url, (seen) =>
    seen.active === 'activated' && seen.waiting === null && seen.installing === null &&
    seen.caches.some((name) => name.endsWith(` ${version}`)));

// The worker of the game at URL activated and its files kept, as a document made anew sees it: the
// page's caches then.
async function workerReady(page, url) {
    const lacks = await untilSeen(page, url, (seen) =>
        seen.active === 'activated' && seen.waiting === null && seen.installing === null);
    if (lacks) {
        throw new Error(`the worker of ${url} is not ready: ${JSON.stringify(lacks)}`);
    }
    return page.evaluate(() => caches.keys());
}

// The page's caches once they are NAMES, as the worker tidies them after the pages it answers.
async function cachesBecome(page, names) {
    const want = JSON.stringify([...names].sort());
    const became = await page.waitForFunction(async (want) =>
        JSON.stringify((await caches.keys()).sort()) === want, {timeout: backgroundWork}, want)
        .then(() => true, () => false);
    return {became, caches: await page.evaluate(() => caches.keys())};
}

// Until CONDITION, a function of the test's own state, holds: true, or false once the background
// work's time is over.
async function until(condition) {
    const end = Date.now() + backgroundWork;
    while (!condition()) {
        if (Date.now() > end) {
            return false;
        }
        await new Promise((done) => setTimeout(done, 50));
    }
    return true;
}

async function load(page, url) {
    await page.goto(url);
    await ready(page);
}

const pageErrors = (page) => page.evaluate(() => [...window.testErrors, ...window.refused]);

// Whether the engine keeps service workers for a page of this server's origin: Chromium and
// Firefox must; where WebKitGTK's browser does not, that is said as a gap.
async function keepsWorkers() {
    const server = await serve(folder, {hooks: false});
    const page = await browser.newPage();
    await page.goto(`${server.origin}/NOTICES.txt`);
    const kept = await page.evaluate(() => 'serviceWorker' in navigator);
    await page.close();
    await server.close();
    return kept;
}
const workers = await keepsWorkers();
const noWorkers = (what) => {
    check(workers || engine === 'webkit', 'the browser keeps service workers');
    if (!workers) {
        say(`${what} not checked: the browser keeps no service worker`);
    }
    return !workers;
};

await test('offline: with the host gone, the page comes, plays and shows the picture', async () => {
    if (noWorkers('playing offline')) {
        return;
    }
    const a = makeBuild('A');
    const server = await serve(a.dir, {hooks: false, under, headers: {
        'Content-Security-Policy': policy}});
    const url = `${server.origin}${under}`;
    const page = await browser.newPage();
    await load(page, url);
    const caches = await workerReady(page, url);
    check(JSON.stringify(caches) === JSON.stringify([`kanobu ${url} ${a.version}`]),
        'one cache, named after the folder and the build', caches);
    // Every file the page has asked for, its author window open, is one the worker keeps: the
    // build's list of them misses none.
    await openAuthor(page);
    const asked = new Set(server.requests.filter((at) => at.startsWith(under))
        .map((at) => at.slice(under.length) || 'index.html'));
    const unkept = [...asked].filter((file) => file !== 'service-worker.js' &&
        !a.files.includes(file));
    check(unkept.length === 0, 'every file the page asked for kept by the worker', unkept);
    await server.close();
    await load(page, url);
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
        'the page answered by its worker');
    check(await page.evaluate(() => fetch('kanobu.js?v=1').then((r) => r.ok, () => false)),
        'a file asked for with a query answered too');
    await clickControl(page, 'Play');
    await clickControl(page, 'Kam');
    const played = await page.evaluate(() => document.querySelector('[data-name=Label1]')
        .textContent);
    check(moves.includes(played), 'a round played', played);
    await openAuthor(page);
    check(await pictureColours(page) > 20, 'the author picture drawn');
    check(await loadedBuild(page) === 'A', 'the build\'s own files');
    check((await pageErrors(page)).length === 0, 'no errors, nothing refused',
        await pageErrors(page));
    await page.close();
});

// Two copies of the game on one host, each a build of its own in a folder of its own: a player
// who has been to both has both kept, apart, and plays each with the host gone.
await test('two copies in two folders: each kept apart, each offline', async () => {
    if (noWorkers('two copies')) {
        return;
    }
    const host = path.join(scratch, 'two-copies');
    const copies = [{build: makeBuild('A'), at: under}, {build: makeBuild('B'), at: '/other/kanobu/'}];
    for (const {build, at} of copies) {
        fs.cpSync(build.dir, path.join(host, at), {recursive: true});
    }
    const server = await serve(host, {hooks: false, headers: {'Content-Security-Policy': policy}});
    const page = await browser.newPage();
    const names = [];
    for (const {build, at} of copies) {
        await load(page, `${server.origin}${at}`);
        await workerReady(page, `${server.origin}${at}`);
        names.push(`kanobu ${server.origin}${at} ${build.version}`);
    }
    const both = await cachesBecome(page, names);
    check(both.became, 'a cache for each, named after its folder', both.caches);
    await server.close();
    for (const {build, at} of copies) {
        await load(page, `${server.origin}${at}`);
        await clickControl(page, 'Play');
        await clickControl(page, 'Kam');
        const round = await state(page);
        check(messages.includes(round.result), `offline, ${at}: a round played`, round);
        check(await loadedBuild(page) === build.letter, `offline, ${at}: its own build`);
    }
    check((await pageErrors(page)).length === 0, 'no errors, nothing refused',
        await pageErrors(page));
    await page.close();
});

// The host serving build A from the folder NAME of the scratch folder (a copy of A put there),
// with serve's OPTIONS besides; and a player who has been: a page loaded, its worker ready, and
// loaded again from it.
async function hostWithPlayer(a, name, options = {}) {
    const live = path.join(scratch, name);
    fs.cpSync(a.dir, live, {recursive: true});
    const server = await serve(live, {hooks: false, under, ...options, headers: {
        'Content-Security-Policy': policy, ...options.headers}});
    const url = `${server.origin}${under}`;
    const page = await browser.newPage();
    await load(page, url);
    await workerReady(page, url);
    await load(page, url);
    return {live, server, url, page};
}

// The host has build A; a player has been; the host puts build B up one file at a time, the
// worker first, the page loaded again after each file. Every load runs one build's files; the one
// after B is whole is still A or already B, the next is B, and A's cache is gone.
await test('a new build: by the second load, never mixed with the old', async () => {
    if (noWorkers('updates')) {
        return;
    }
    const a = makeBuild('A'), b = makeBuild('B');
    const {live, server, url, page} = await hostWithPlayer(a, 'live');
    check(await loadedBuild(page) === 'A', 'the first build, from its worker');
    const order = ['service-worker.js', ...b.files.filter((name) => name !== 'service-worker.js')];
    const seen = [];
    for (const name of order) {
        putUp(b.dir, live, name);
        await load(page, url);
        seen.push(`${name}: ${await loadedBuild(page)}`);
    }
    check(seen.every((line) => /: [AB]$/.test(line)), 'every load one build\'s files', seen);
    if (!seen.at(-1).endsWith(' B')) {
        // B's worker installed in the background, and taken over.
        const lacks = await workerLacks(page, url, b.version);
        check(!lacks, 'the new build\'s worker installed once the build is whole', {seen, lacks});
    }
    await load(page, url);
    const second = await loadedBuild(page);
    check(second === 'B', 'the new build by the second load', {seen, second});
    const tidied = await cachesBecome(page, [`kanobu ${url} ${b.version}`]);
    check(tidied.became, 'the old build\'s cache deleted', tidied.caches);
    check((await pageErrors(page)).length === 0, 'no errors, nothing refused',
        await pageErrors(page));
    await page.close();
    await server.close();
});

// The host has A; a player has been and loads the page again. While that page still fetches its
// later parts, the host puts B up and the browser installs B's worker: B waits for the page to have
// its files before it takes over, so the page runs A's files alone, and the next load is B.
await test('a new worker takes over only once the page being loaded has its files', async () => {
    if (noWorkers('updates')) {
        return;
    }
    const a = makeBuild('A'), b = makeBuild('B');
    const {live, server, url, page} = await hostWithPlayer(a, 'held');
    await page.goto(`${url}index.html#held`);
    await page.waitForFunction(() => typeof window.releaseLoad === 'function', {timeout: 30000});
    putUpAll(b.dir, live);
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    const notInstalled = await untilSeen(page, url, (seen) => seen.installing === null &&
        seen.caches.some((name) => name.endsWith(` ${b.version}`)));
    const held = await registrationSeen(page, url);
    check(!notInstalled && held.waiting === 'installed', 'the new worker installed and waiting',
        {notInstalled, held});
    await page.evaluate(() => window.releaseLoad());
    const lacks = await workerLacks(page, url, b.version);
    check(!lacks, 'then taking over, once the page has its files', lacks);
    check(await loadedBuild(page) === 'A', 'the page on its own build\'s files alone');
    await load(page, url);
    check(await loadedBuild(page) === 'B', 'the next load on the new build');
    check((await pageErrors(page)).length === 0, 'no errors, nothing refused',
        await pageErrors(page));
    await page.close();
    await server.close();
});

// The host has A, and lets browsers keep each file for ten minutes, as common static hosts do; a
// player has been; the host puts B up, but adds a script of its own to the page (as a development
// server's reload does) and encodes the icons anew (as some CDNs do). B still installs and reaches
// the player by the second load, with what the host made of those files.
await test('a host that keeps files ten minutes, adds to the page and encodes the icons anew ' +
    'still updates', async () => {
    if (noWorkers('a host\'s changes')) {
        return;
    }
    const a = makeBuild('A'), b = makeBuild('B');
    const {live, server, url, page} = await hostWithPlayer(a, 'host',
        {headers: {'Cache-Control': 'max-age=600'}});
    // B as the host makes it, then put up.
    const hosted = path.join(scratch, 'hosted');
    fs.cpSync(b.dir, hosted, {recursive: true});
    const html = path.join(hosted, 'index.html');
    fs.writeFileSync(html, fs.readFileSync(html, 'utf8')
        .replace('</body>', '<script src="host.js"></script>\n</body>'));
    fs.writeFileSync(path.join(hosted, 'host.js'), 'window.hostWasHere = true;\n');
    const icons = manifest.icons.map((icon) => icon.src);
    for (const icon of icons) {
        // A chunk after the picture's end: other bytes, the same picture.
        fs.appendFileSync(path.join(hosted, icon), Buffer.from('0000000074455874', 'hex'));
    }
    const asked = server.requests.length;
    putUpAll(hosted, live);
    await load(page, url);
    const lacks = await workerLacks(page, url, b.version);
    check(!lacks, 'the new build\'s worker installed', {lacks, asked: server.requests.slice(asked)});
    await load(page, url);
    check(await loadedBuild(page) === 'B', 'the new build by the second load');
    check(await page.evaluate(() => window.hostWasHere === true), 'with the host\'s script');
    const sizes = await page.evaluate((icons) => Promise.all(icons.map(async (icon) =>
        (await (await fetch(icon)).arrayBuffer()).byteLength)), icons);
    check(sizes.every((size, i) => size === fs.statSync(path.join(live, icons[i])).size),
        'and the host\'s icons', sizes);
    check((await pageErrors(page)).length === 0, 'no errors, nothing refused',
        await pageErrors(page));
    await page.close();
    await server.close();
});

// The host has A; a player has been; then the host adds a script of its own to the page, A's files
// otherwise the same. The player gets the host's page by the second load, still all A's files,
// and with the host gone the page still comes and plays.
await test('a host that adds to the page after the install: the host\'s page by the second load',
    async () => {
        if (noWorkers('a host\'s changes')) {
            return;
        }
        const a = makeBuild('A');
        const {live, server, url, page} = await hostWithPlayer(a, 'added');
        const html = path.join(scratch, 'added.html');
        fs.writeFileSync(html, fs.readFileSync(path.join(live, 'index.html'), 'utf8')
            .replace('</body>', '<script src="host.js"></script>\n</body>'));
        fs.writeFileSync(path.join(live, 'host.js'), 'window.hostWasHere = true;\n');
        fs.renameSync(html, path.join(live, 'index.html'));
        const seen = [];
        for (let i = 0; i < 2; ++i) {
            await load(page, url);
            seen.push(await page.evaluate(() => window.hostWasHere === true));
        }
        check(seen[1], 'the host\'s page by the second load', seen);
        check(await loadedBuild(page) === 'A', 'with the build\'s own files');
        check(JSON.stringify(await page.evaluate(() => caches.keys())) ===
            JSON.stringify([`kanobu ${url} ${a.version}`]), 'the build\'s one cache');
        check((await pageErrors(page)).length === 0, 'no errors, nothing refused',
            await pageErrors(page));
        await server.close();
        await load(page, url);
        await clickControl(page, 'Play');
        await clickControl(page, 'Kam');
        const round = await state(page);
        check(messages.includes(round.result) && await loadedBuild(page) === 'A',
            'offline: the build plays', round);
        await page.close();
    });

// What a page of the worker's tests fetches now, by its own address: the build of kanobu.js, the
// mark its last line holds.
const buildFetched = (page) => page.evaluate(async () =>
    /push\('(\w)'\)/.exec(await (await fetch('kanobu.js')).text())?.[1]);

// Two tabs of one browser: the first on build A, the second loaded while B goes up. B takes over
// once its worker has installed; the first tab's page is still answered from A's files, and A's
// cache is kept for it; every page loaded after that is B, and A's cache goes with its last page.
await test('two tabs: each page keeps its build to its end, never mixed', async () => {
    if (noWorkers('two tabs')) {
        return;
    }
    const first = await browser.newPage({shared: true});
    if (gap(first, 'tabs', 'two tabs')) {
        await first.close();
        return;
    }
    const a = makeBuild('A'), b = makeBuild('B');
    const live = path.join(scratch, 'tabs');
    fs.cpSync(a.dir, live, {recursive: true});
    const server = await serve(live, {hooks: false, under, headers: {
        'Content-Security-Policy': policy}});
    const url = `${server.origin}${under}`;
    const [cacheA, cacheB] = [`kanobu ${url} ${a.version}`, `kanobu ${url} ${b.version}`];
    await load(first, url);
    await workerReady(first, url);
    await load(first, url);
    const second = await browser.newPage({shared: true});
    await load(second, url);
    check(await loadedBuild(first) === 'A' && await loadedBuild(second) === 'A',
        'both tabs on the first build');
    const asked = server.requests.length;
    putUpAll(b.dir, live);
    await load(second, url);
    const afterUpload = await loadedBuild(second);
    const lacks = await workerLacks(second, url, b.version);
    check(!lacks, 'the new build\'s worker installed', {lacks, asked: server.requests.slice(asked)});
    check(await buildFetched(first) === 'A', 'the first tab still answered from its own build');
    await load(second, url);
    check(await loadedBuild(second) === 'B', 'the second tab on the new build by its second load',
        afterUpload);
    check(await buildFetched(first) === 'A' && await buildFetched(second) === 'B',
        'each tab answered from its own build');
    const both = await cachesBecome(second, [cacheA, cacheB]);
    check(both.became, 'the first build kept while a page of it is open', both.caches);
    await first.front();
    await load(first, url);
    check(await loadedBuild(first) === 'B', 'the first tab on the new build once loaded again');
    const tidied = await cachesBecome(first, [cacheB]);
    check(tidied.became, 'the old build\'s cache deleted with its last page', tidied.caches);
    check((await pageErrors(first)).length === 0 && (await pageErrors(second)).length === 0,
        'no errors, nothing refused', [await pageErrors(first), await pageErrors(second)]);
    await second.close();
    await first.close();
    await server.close();
});

// The host has A; a player has been; then a new worker goes up, its own text all that changed,
// and the host fails one of the files it fetches. The install fails, and the player's build stays
// whole and kept. Once the host serves the file again, the new worker installs, and with the host
// gone the page comes from it.
await test('an update that fails keeps the build the player has, then succeeds', async () => {
    if (noWorkers('a failed update')) {
        return;
    }
    const a = makeBuild('A'), changed = makeBuild('A', {workerNote: 'a change to the worker'});
    check(changed.version !== a.version, 'a new worker text, a new version', changed.version);
    const refuse = [];
    const {live, server, url, page} = await hostWithPlayer(a, 'failing', {refuse});
    const [cacheA, cacheChanged] = [`kanobu ${url} ${a.version}`,
        `kanobu ${url} ${changed.version}`];
    putUp(changed.dir, live, 'service-worker.js');
    refuse.push(`${under}kanobu.wasm`);
    const asked = server.requests.length;
    await load(page, url);
    // The browser looks for a new worker after the load; its install is over once it has asked
    // for the refused file and nothing is installing.
    const fetched = () => server.requests.slice(asked);
    const tried = await until(() => fetched().includes(`${under}kanobu.wasm`));
    const failed = tried && await untilSeen(page, url, (seen) =>
        seen.installing === null && seen.waiting === null) === null;
    check(failed && fetched().includes(`${under}service-worker.js`),
        'the new worker tried and failed', fetched());
    await load(page, url);
    check(await loadedBuild(page) === 'A', 'the player\'s build whole');
    const kept = await page.evaluate(() => caches.keys());
    check(JSON.stringify(kept) === JSON.stringify([cacheA]), 'its cache kept', kept);
    refuse.length = 0;
    await load(page, url);
    const lacks = await workerLacks(page, url, changed.version);
    check(!lacks, 'the new worker installed once the host serves the file',
        {lacks, asked: server.requests.slice(asked)});
    await load(page, url);
    const tidied = await cachesBecome(page, [cacheChanged]);
    check(tidied.became, 'the new worker\'s cache alone', tidied.caches);
    await server.close();
    await load(page, url);
    await clickControl(page, 'Play');
    await clickControl(page, 'Kam');
    const round = await state(page);
    check(messages.includes(round.result) && await loadedBuild(page) === 'A',
        'offline, from the new worker\'s cache: the build plays', round);
    await page.close();
});

await browser.close();
fs.rmSync(scratch, {recursive: true, force: true});
finish();
