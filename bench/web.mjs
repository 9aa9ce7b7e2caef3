// The web page's start-up against a bare page built the same way, in turn, each load cold (a new
// browser context), and the size of what the page transfers, gzip-compressed. A third page in the
// turn, the floor, is the bare page's program putting the game window's elements and style sheet,
// as the game made them, into the page in one go: what the window costs with none of the game's
// code. A fourth, the page again in a context where it has been before: a returning player's
// load, answered by the page's service worker.
//   node web.mjs ENGINE PAGE-FOLDER BARE-FOLDER RUNS      (ENGINE: chromium or firefox)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {launch, serve} from '../tests/web/lib.mjs';

const [engine, pageFolder, bareFolder, runsText] = process.argv.slice(2);
const runs = Number(runsText || 20);
const game = await serve(pageFolder, {hooks: false});
const bare = await serve(bareFolder, {hooks: false});
const browser = (await launch(engine)).puppeteer;

// Milliseconds from the start of the navigation to the end of the first frame painted with the
// window in it: the frame's callback, then a task queued from it, which runs after the paint. In a
// new browser context, cold; or in CONTEXT, one that has been there before. SETTLE: the page
// installs a service worker.
async function load(server, selector, {context = null, settle = false} = {}) {
    const within = context || await browser.createBrowserContext();
    const page = await within.newPage();
    await page.evaluateOnNewDocument((selector) => {
        window.firstFrame = new Promise((resolve) => {
            const look = () => {
                const node = document.querySelector(selector);
                if (node && getComputedStyle(node).display !== 'none') {
                    requestAnimationFrame(() => {
                        const channel = new MessageChannel();
                        channel.port1.onmessage = () => resolve(performance.now());
                        channel.port2.postMessage(0);
                    });
                    return true;
                }
                return false;
            };
            const observer = new MutationObserver(() => look() && observer.disconnect());
            document.addEventListener('DOMContentLoaded', () => look() && observer.disconnect());
            observer.observe(document, {subtree: true, childList: true, attributes: true});
        });
    }, selector);
    await page.goto(`${server.origin}/`);
    const time = await page.evaluate(() => window.firstFrame);
    if (settle) {
        // The page's service worker, installed after the first frame, is let finish, so that it
        // takes no time from the next load.
        await page.evaluate(() => Promise.race([navigator.serviceWorker.ready,
            new Promise((resolve) => setTimeout(resolve, 5000))]));
    }
    await (context ? page : within).close();
    // The closed context's processes end before the next load starts, not while it runs.
    await new Promise((resolve) => setTimeout(resolve, 300));
    return time;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const quartiles = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return [sorted[Math.floor(sorted.length / 4)], sorted[Math.floor(3 * sorted.length / 4)]];
};

// The game window's elements and the page's style sheets, once the game has made them.
async function windowAsMade() {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${game.origin}/`);
    await page.waitForFunction(() => document.querySelector('[data-name=Form1]') !== null);
    const made = await page.evaluate(() => ({
        style: [...document.querySelectorAll('style')].map((node) => node.outerHTML).join(''),
        window: document.querySelector('[data-name=KaNoBu]').outerHTML,
    }));
    await context.close();
    return made;
}
const bareIndex = fs.readFileSync(path.join(bareFolder, 'index.html'), 'utf8');
const floorConfig = JSON.stringify(await windowAsMade()).replaceAll('</', '<\\/');
const floor = await serve(bareFolder, {hooks: false, pages: {'/': bareIndex.replace('<script src=',
    `<script>var Module = {floor: ${floorConfig}};</script><script src=`)}});

// A returning player's browser: a context where the page has been, its service worker active and
// its files kept, so that the page is answered from them.
async function returningContext() {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${game.origin}/`);
    await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration?.active?.state === 'activated';
    }, {timeout: 30000});
    await page.close();
    return context;
}
// An older build, without a worker, is measured cold only (before and after, in turn).
const hasWorker = fs.existsSync(path.join(pageFolder, 'service-worker.js'));
const returning = hasWorker ? await returningContext() : null;

for (let i = 0; i < 3; ++i) {  // warm-up: the disk's cache, the browser's own start
    await load(game, '[data-name=KaNoBu]', {settle: hasWorker});
    await load(floor, '[data-name=KaNoBu]');
    await load(bare, '#bare');
    if (returning) {
        await load(game, '[data-name=KaNoBu]', {context: returning});
    }
}
const times = {game: [], floor: [], bare: [], returning: []};
for (let i = 0; i < runs; ++i) {
    times.game.push(await load(game, '[data-name=KaNoBu]', {settle: hasWorker}));
    times.floor.push(await load(floor, '[data-name=KaNoBu]'));
    times.bare.push(await load(bare, '#bare'));
    if (returning) {
        times.returning.push(await load(game, '[data-name=KaNoBu]', {context: returning}));
    }
}
await returning?.close();
await browser.close();
await game.close();
await floor.close();
await bare.close();

const g = median(times.game), f = median(times.floor), b = median(times.bare);
const r = median(times.returning);
const [g1, g3] = quartiles(times.game), [f1, f3] = quartiles(times.floor);
const [r1, r3] = quartiles(times.returning);
const [b1, b3] = quartiles(times.bare);
console.log(`Start-up of the web page against a bare page built the same way, ${runs} loads each in ` +
    `turn, each in a new browser context, ${new Date().toISOString().slice(0, 10)}, ` +
    `${os.cpus().length} cores, headless ${engine === 'firefox' ? 'Firefox ESR' : 'Chromium'}.`);
console.log();
console.log('| measure | page / bare | page, median (quartiles) | bare page, median (quartiles) | target |');
console.log('|---|---|---|---|---|');
console.log(`| navigation to first painted frame | ${(g / b).toFixed(2)} × | ${g.toFixed(1)} ms ` +
    `(${g1.toFixed(1)}–${g3.toFixed(1)}) | ${b.toFixed(1)} ms (${b1.toFixed(1)}–${b3.toFixed(1)}) | ≤ 1.10 × |`);
console.log(`| the same, the floor: the window's elements alone | ${(f / b).toFixed(2)} × | ` +
    `${f.toFixed(1)} ms (${f1.toFixed(1)}–${f3.toFixed(1)}) | ${b.toFixed(1)} ms | – |`);
if (returning) {
    console.log(`| the same, a returning load: the page from its service worker | ` +
        `${(r / b).toFixed(2)} × | ${r.toFixed(1)} ms (${r1.toFixed(1)}–${r3.toFixed(1)}) | ` +
        `${b.toFixed(1)} ms | – |`);
}
console.log();
console.log('| file of the page | bytes | gzip -9 |');
console.log('|---|---|---|');
let total = 0, totalRaw = 0;
// What the page transfers on a first visit, each file once: the files it asks for (its notices are
// there to be read, not loaded), then its service worker, and what the worker keeps besides (the
// manifest and its icons). The picture decoder is fetched after the first frame, but it is
// counted. The worker asks for the page's files again, revalidated: from a host that sends
// validators, those come back as 304s.
const pageFiles = ['index.html', 'kanobu.ico', 'kanobu.js', 'kanobu.wasm', 'kanobu-picture.js',
    'kanobu-picture.wasm'];
if (hasWorker) {
    const worker = fs.readFileSync(path.join(pageFolder, 'service-worker.js'), 'utf8');
    const kept = Object.keys(JSON.parse(/JSON\.parse\('([^']*)'\)/.exec(worker)[1]));
    pageFiles.push(...kept.filter((name) => !pageFiles.includes(name)), 'service-worker.js');
}
for (const name of pageFiles) {
    const data = fs.readFileSync(path.join(pageFolder, name));
    const packed = zlib.gzipSync(data, {level: 9}).length;
    total += packed;
    totalRaw += data.length;
    console.log(`| ${name} | ${data.length} | ${packed} |`);
}
console.log(`| all | ${totalRaw} | ${total} (${(total / 1024).toFixed(1)} KB; target ≤ 150 KB) |`);
