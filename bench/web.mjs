// The web page's start-up against a bare page built the same way, in turn, each load cold (a new
// browser context), and the size of what the page transfers, gzip-compressed. A third page in the
// turn, the floor, is the bare page's program putting the game window's elements and style sheet,
// as the game made them, into the page in one go: what the window costs with none of the game's
// code. A fourth and a fifth, the page again in a context where it has been before: a returning
// player's load, answered by the page's service worker, once with the worker running and once
// with it stopped, as a browser stops it a while after the player leaves, so that the load starts
// it.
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
// Firefox lets the benchmark's driver reach its own scripts, where it stops a service worker.
const browser = (await launch(engine, {args: engine === 'firefox' ?
    ['--remote-allow-system-access'] : []})).puppeteer;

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

// A returning player's browser: CONTEXT, where the page has been, its service worker active and
// its files kept, so that the page is answered from them.
async function beenThere(context) {
    const page = await context.newPage();
    await page.goto(`${game.origin}/`);
    await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration?.active?.state === 'activated';
    }, {timeout: 30000});
    await page.close();
}

// The service worker of CONTEXT, a returning player's: stop() stops it and resolves once it is
// stopped; starts() resolves to how many times it has started. Chromium: through the DevTools
// protocol, whose stopAllWorkers answers while the worker is still stopping. Firefox: through its
// own scripts, the worker of the context's registration (the one registered while the context was
// made); it is stopped as soon as it is told, its end of life then 0.
async function chromiumWorker(context) {
    const watcher = await context.newPage();
    const session = await watcher.createCDPSession();
    const running = new Map();
    let starts = 0, changed = () => {};
    session.on('ServiceWorker.workerVersionUpdated', ({versions}) => {
        for (const {versionId, runningStatus} of versions) {
            starts += runningStatus === 'starting' && running.get(versionId) !== 'starting';
            running.set(versionId, runningStatus);
        }
        changed();
    });
    await session.send('ServiceWorker.enable');
    await beenThere(context);
    return {
        async stop() {
            await session.send('ServiceWorker.stopAllWorkers');
            while ([...running.values()].some((status) => status !== 'stopped')) {
                await new Promise((resolve) => { changed = resolve; });
            }
        },
        starts: async () => starts,
    };
}

async function firefoxWorker(context) {
    const {connection} = browser;
    const tree = await connection.send('browsingContext.getTree', {'moz:scope': 'chrome'});
    const target = {context: tree.result.contexts[0].context};
    const chrome = async (expression) => {
        const {result} = await connection.send('script.evaluate', {target, awaitPromise: false,
            expression: `JSON.stringify((() => {
                const all = Cc['@mozilla.org/serviceworkers/manager;1']
                    .getService(Ci.nsIServiceWorkerManager).getAllRegistrations();
                const registrations = Array.from({length: all.length},
                    (_, i) => all.queryElementAt(i, Ci.nsIServiceWorkerRegistrationInfo))
                    .filter((registration) => registration.scope === '${game.origin}/');
                ${expression}
            })())`});
        if (result.type !== 'success') {
            throw new Error(`Firefox's own script: ${result.exceptionDetails.text}`);
        }
        return JSON.parse(result.result.value);
    };
    const contexts = 'registrations.map((registration) => registration.principal.originAttributes.userContextId)';
    const before = await chrome(`return ${contexts};`);
    await beenThere(context);
    const mine = (await chrome(`return ${contexts};`)).filter((id) => !before.includes(id));
    if (mine.length !== 1) {
        throw new Error(`the returning context has ${mine.length} registrations of the page`);
    }
    const worker = `const worker = registrations.find((registration) =>
        registration.principal.originAttributes.userContextId === ${mine[0]}).activeWorker;`;
    return {
        async stop() {
            if (!await chrome(`${worker} worker.terminateWorker(); return worker.lifetimeDeadline === 0;`)) {
                throw new Error('Firefox has not stopped the service worker');
            }
        },
        starts: () => chrome(`${worker} return worker.launchCount;`),
    };
}

// An older build, without a worker, is measured cold only (before and after, in turn).
const hasWorker = fs.existsSync(path.join(pageFolder, 'service-worker.js'));
const returning = hasWorker ? await browser.createBrowserContext() : null;
const worker = returning && await (engine === 'firefox' ? firefoxWorker : chromiumWorker)(returning);

// A returning load, with the worker STOPPED or running, checked to have started it once where it
// was stopped and not at all where it was running.
async function returningLoad(stopped) {
    if (stopped) {
        await worker.stop();
    }
    const before = await worker.starts();
    const time = await load(game, '[data-name=KaNoBu]', {context: returning});
    const started = await worker.starts() - before;
    if (started !== Number(stopped)) {
        throw new Error(`a returning load, the worker ${stopped ? 'stopped' : 'running'}, started it ` +
            `${started} times`);
    }
    return time;
}

for (let i = 0; i < 3; ++i) {  // warm-up: the disk's cache, the browser's own start
    await load(game, '[data-name=KaNoBu]', {settle: hasWorker});
    await load(floor, '[data-name=KaNoBu]');
    await load(bare, '#bare');
    if (returning) {
        await returningLoad(true);
        await returningLoad(false);
    }
}
const times = {game: [], floor: [], bare: [], stopped: [], returning: []};
for (let i = 0; i < runs; ++i) {
    times.game.push(await load(game, '[data-name=KaNoBu]', {settle: hasWorker}));
    times.floor.push(await load(floor, '[data-name=KaNoBu]'));
    times.bare.push(await load(bare, '#bare'));
    if (returning) {
        // The stopped worker first: the load that starts it leaves it running for the next.
        times.stopped.push(await returningLoad(true));
        times.returning.push(await returningLoad(false));
    }
}
await returning?.close();
await browser.close();
await game.close();
await floor.close();
await bare.close();

const b = median(times.bare);
const [b1, b3] = quartiles(times.bare);
// A row of the table: the median of TIMES against the bare page's, and its quartiles.
const row = (measure, values, target = '–') => {
    const m = median(values), [q1, q3] = quartiles(values);
    return `| ${measure} | ${(m / b).toFixed(2)} × | ${m.toFixed(1)} ms (${q1.toFixed(1)}–` +
        `${q3.toFixed(1)}) | ${b.toFixed(1)} ms${target === '–' ? '' :
        ` (${b1.toFixed(1)}–${b3.toFixed(1)})`} | ${target} |`;
};
// The cores this process may run on (taskset, a container), not the machine's.
const cores = os.availableParallelism?.() ?? os.cpus().length;
console.log(`Start-up of the web page against a bare page built the same way, ${runs} loads each in ` +
    `turn, each in a new browser context, ${new Date().toISOString().slice(0, 10)}, ` +
    `${cores} cores, headless ${engine === 'firefox' ? 'Firefox ESR' : 'Chromium'}.`);
console.log();
console.log('| measure | page / bare | page, median (quartiles) | bare page, median (quartiles) | target |');
console.log('|---|---|---|---|---|');
console.log(row('navigation to first painted frame', times.game, '≤ 1.10 ×'));
console.log(row('the same, the floor: the window\'s elements alone', times.floor));
if (returning) {
    console.log(row('the same, a returning load: the page from its service worker, running',
        times.returning));
    console.log(row('the same, a returning load, its service worker stopped: the load starts it',
        times.stopped));
    console.log();
    console.log(engine === 'firefox' ?
        'The worker stopped before each such load by Firefox\'s own scripts (its terminateWorker), ' +
        'checked by its end of life, then 0; each of those loads started it once, by its count of ' +
        'launches, and each load with the worker running none.' :
        'The worker stopped before each such load by the DevTools protocol (ServiceWorker.' +
        'stopAllWorkers), waited for until the protocol reports it stopped; each of those loads ' +
        'started it once, and each load with the worker running none.');
}
console.log();
console.log('| file of the page | bytes | gzip -9 |');
console.log('|---|---|---|');
let total = 0, totalRaw = 0;
// What the page transfers on a first visit, each file once: every file of its folder but its
// notices, which are there to be read, not loaded. The picture decoder is fetched after the first
// frame, and the service worker and what it keeps besides (the manifest and its icons) after it,
// but they are counted. The worker asks for the page's files again, revalidated: from a host that
// sends validators, those come back as 304s.
const pageFiles = ['index.html', ...fs.readdirSync(pageFolder)
    .filter((name) => name !== 'index.html' && name !== 'NOTICES.txt').sort()];
for (const name of pageFiles) {
    const data = fs.readFileSync(path.join(pageFolder, name));
    const packed = zlib.gzipSync(data, {level: 9}).length;
    total += packed;
    totalRaw += data.length;
    console.log(`| ${name} | ${data.length} | ${packed} |`);
}
console.log(`| all | ${totalRaw} | ${total} (${(total / 1024).toFixed(1)} KB; target ≤ 150 KB) |`);
