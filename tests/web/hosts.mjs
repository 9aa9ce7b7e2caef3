// Wherever players meet the page, in one browser engine: in a portal's frame on another site, in a
// frame sandboxed to scripts alone, on a host that is not a secure context, in a browser that keeps
// no site data or runs no service workers, opened from a file; there the game plays as in a tab.
// Where its program cannot be fetched or run (refused to the frame by the host, refused to a file,
// missing, no WebAssembly in the browser, scripts off), the page's one plain line says so instead
// of a blank page. And each part the page fetches after its first frame comes on its own: one that
// fails leaves the others.
//   node hosts.mjs ENGINE PAGE-FOLDER      (ENGINE: chromium, firefox or webkit)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
    clickControl, ended, game, harness, hooks, hooksPath, launch, messages, openAuthor,
    pictureColours, ready, serve, shown, state,
} from './lib.mjs';

const [engine, folder] = process.argv.slice(2);
const {check, say, test, finish} = harness(engine);
const index = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
// The page's own lines: where its program could not start, and where scripts are off.
const failedLine = /<p class="k-failed" hidden>([^<]*)<\/p>/.exec(index)?.[1];
const noScriptLine = /<noscript><p class="k-failed">([^<]*)<\/p><\/noscript>/.exec(index)?.[1];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kanobu-hosts-'));

// The page's index.html with the test hooks and SCRIPT (run before the game's script) put in.
const hooked = (script = '') => index.replace('<script',
    `<script src="${hooksPath}"></script><script>${script}</script><script`);

// A portal's page that holds the game, at SRC, in a frame sandboxed to SANDBOX.
const portal = (src, sandbox) => '<!DOCTYPE html><title>portal</title><style>body { margin: 0 } ' +
    'iframe { position: absolute; left: 40px; top: 30px; width: 960px; height: 720px; ' +
    `border: 3px solid }</style><iframe sandbox="${sandbox}" src="${src}"></iframe>`;

// The browser as a player has it, for every test here that needs no setting of its own; each page
// in a context of its own (visit).
const browser = await launch(engine);

// A browser started with OPTIONS (launch's) for BODY(browser), closed after it; the browser above
// where there are no OPTIONS.
async function within(options, body) {
    if (!options) {
        await body(browser);
        return;
    }
    const own = await launch(engine, options);
    try {
        await body(own);
    } finally {
        await own.close();
    }
}

// A new page of BROWSER at URL, SETUP(page) done first; in Chromium with the errors its driver
// sees: there a sandboxed frame's scripts, another origin's to it, report no rejections to its
// window. (Firefox's driver gives its own warnings as errors; its frame reports them all.)
async function visit(browser, url, setup) {
    const page = await browser.newPage();
    await page.setViewport({width: 1100, height: 820});
    page.thrown = [];
    if (page.engine === 'chromium') {
        page.raw.on('pageerror', (error) => page.thrown.push(String(error.message ?? error)));
    }
    await setup?.(page);
    await page.goto(url);
    return page;
}

// The game in the portal's frame, as the helpers use a page: its scripts run inside the frame, the
// mouse's points are the frame's, moved by its place in the portal.
async function framed(page) {
    await page.waitForFunction(() => document.querySelector('iframe') !== null, {timeout: 30000});
    const at = await page.evaluate(() => {
        const frame = document.querySelector('iframe');
        const box = frame.getBoundingClientRect();
        return {x: box.left + frame.clientLeft, y: box.top + frame.clientTop};
    });
    const mouse = {click: (x, y, options) => page.mouse.click(x + at.x, y + at.y, options)};
    if (page.engine === 'webkit') {
        await page.raw.switchTo().frame(0);
        return {...page, mouse};
    }
    // The frame once it has the game's address: Chromium moves a sandboxed frame's page to a
    // process of its own as it commits, and the frame first seen is gone then.
    const frame = await page.raw.waitForFrame((f) => f.parentFrame() !== null &&
        f.url().endsWith('/'), {timeout: 30000});
    return {...page, mouse, evaluate: (fn, ...args) => frame.evaluate(fn, ...args),
        waitForFunction: (fn, options, ...args) => frame.waitForFunction(fn, options, ...args)};
}

const pageErrors = async (view) => [...await view.evaluate(() => window.testErrors ?? []),
    ...view.thrown];

// The whole game in VIEW: the game window, a round, the author window with its picture, «Выход»
// and the end line; the failure line never shown, and no errors.
async function playsThrough(view, where) {
    await ready(view);
    await clickControl(view, 'Play');
    await clickControl(view, 'Kam');
    const round = await state(view);
    check(messages.includes(round.result), `${where}: a round played`, round);
    await openAuthor(view);
    check(await shown(view, 'Form1'), `${where}: the author window`);
    const painted = await pictureColours(view);
    check(painted > 20, `${where}: its picture drawn`, painted);
    await clickControl(view, 'Button1');
    const end = await ended(view);
    check(end.status === 0 && end.windows === 0 && end.line === game.pageEnded,
        `${where}: the end line`, end);
    check(await view.evaluate(() => [...document.querySelectorAll('p.k-failed')]
        .every((line) => line.hidden)), `${where}: no failure line`);
    const errors = await pageErrors(view);
    check(errors.length === 0, `${where}: no script errors`, errors);
}

// The lines of the page that show, once LINE shows; no window, no end line; errors only from the
// runtime's end (its abort, which throws where there is no WebAssembly to throw with).
async function failsPlainly(view, where, line) {
    // Without scripts the line is there once the page has loaded (and there is no waiting in it).
    if (line !== noScriptLine) {
        await view.waitForFunction(() => [...document.querySelectorAll('.k-failed')]
            .some((node) => node.getClientRects().length > 0), {timeout: 30000});
    }
    const seen = await view.evaluate(() => ({
        lines: [...document.querySelectorAll('.k-failed')]
            .filter((node) => node.getClientRects().length > 0).map((node) => node.textContent),
        windows: document.querySelectorAll('.k-window').length,
        ended: document.querySelector('.k-end') !== null,
    }));
    check(JSON.stringify(seen.lines) === JSON.stringify([line]) && seen.windows === 0 &&
          !seen.ended, `${where}: the page's line, alone`, seen);
    if (line === failedLine) {
        const errors = await pageErrors(view);
        check(errors.every((error) => /Aborted\(|WebAssembly/.test(error)),
            `${where}: no errors but the runtime's abort`, errors);
    }
}

await test('the page\'s lines are in index.html', async () => {
    check(failedLine && noScriptLine, 'a line where the program cannot start, one for no scripts',
        [failedLine, noScriptLine]);
});

// In a frame sandboxed to scripts alone, whose origin is then no site's (null), so that it may have
// no storage and no service worker: with the host allowing any origin, the program is fetched and
// the game plays (though in Chromium and WebKit merely asking for a service worker throws there,
// and in Firefox registering one fails); without, the frame shows the line.
await test('a sandboxed frame', async () => {
    await within(null, async (browser) => {
        for (const allowed of [true, false]) {
            const host = await serve(folder, {pages: {'/portal': portal('/', 'allow-scripts')},
                headers: allowed ? {'Access-Control-Allow-Origin': '*'} : {}});
            const page = await visit(browser, `${host.origin}/portal`);
            const view = await framed(page);
            check(await view.evaluate(() => origin) === 'null', 'the frame is of no site');
            if (allowed) {
                await playsThrough(view, 'the host allows any origin');
            } else {
                await failsPlainly(view, 'the host allows no other origin', failedLine);
            }
            await page.close();
            await host.close();
        }
    });
});

// In a portal's frame on another site that keeps the game's origin: the game plays as in a tab.
await test('a portal\'s frame', async () => {
    const host = await serve(folder);
    const site = await serve(folder, {hooks: false, pages: {'/portal': portal(`${host.origin}/`,
        'allow-scripts allow-same-origin')}});
    await within(null, async (browser) => {
        const page = await visit(browser, `${site.origin}/portal`);
        const view = await framed(page);
        check(await view.evaluate(() => origin) === host.origin, 'the frame is of the game\'s host');
        await playsThrough(view, 'a portal\'s frame');
        await page.close();
    });
    await site.close();
    await host.close();
});

// The browser's way to each: a page that is not a secure context (plain HTTP on a name that is
// not localhost: game.test, taken to the test server), one that keeps no site data, one that has
// no service workers; and what shows the browser was so.
const profile = path.join(scratch, 'profile');
fs.mkdirSync(path.join(profile, 'Default'), {recursive: true});
fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
    JSON.stringify({profile: {default_content_setting_values: {cookies: 2}}}));
const hosts = [
    {name: 'not a secure context', insecure: true,
        chromium: () => ({args: ['--host-resolver-rules=MAP game.test 127.0.0.1']}),
        firefox: () => ({prefs: {'network.dns.localDomains': 'game.test'}}),
        webkit: (port) => ({args: [`--proxy=http://127.0.0.1:${port}`]}),
        shows: () => !isSecureContext && navigator.serviceWorker === undefined},
    {name: 'no site data kept',
        chromium: () => ({userDataDir: profile}),
        firefox: () => ({prefs: {'network.cookie.cookieBehavior': 2}}),
        webkit: () => ({args: ['--features=-LocalStorage,-CacheAPI']}),
        shows: () => {
            try {
                localStorage.setItem('kanobu', '');
                return false;
            } catch {
                return true;
            }
        }},
    {name: 'no service workers',
        firefox: () => ({prefs: {'dom.serviceWorkers.enabled': false}}),
        webkit: () => ({args: ['--features=-ServiceWorkers']}),
        shows: () => navigator.serviceWorker === undefined},
];
for (const host of hosts) {
    await test(host.name, async () => {
        if (!host[engine]) {
            say('the browser has no setting for it');
            return;
        }
        const server = await serve(folder);
        const port = new URL(server.origin).port;
        await within(host[engine](port), async (browser) => {
            const page = await visit(browser,
                host.insecure ? `http://game.test:${port}/` : `${server.origin}/`);
            await ready(page);
            check(await page.evaluate(host.shows), 'the browser is so', host.shows.toString());
            await playsThrough(page, host.name);
            await page.close();
        });
        await server.close();
    });
}

// Opened from a file, with the hooks beside it: where the browser lets a file's page fetch the
// files beside it, the game plays; where it does not, the line shows. WebKit, even told to let it,
// answers such a fetch with the status 0, which the runtime (and the picture decoder's) takes for a
// failure: the line shows there too.
const copy = path.join(scratch, 'page');
fs.cpSync(folder, copy, {recursive: true});
fs.writeFileSync(path.join(copy, 'test-hooks.js'), hooks);
fs.writeFileSync(path.join(copy, 'index.html'),
    index.replace('<script', '<script src="test-hooks.js"></script><script'));
const fromFile = {
    chromium: [{args: [], plays: false}, {args: ['--allow-file-access-from-files'], plays: true}],
    firefox: [{plays: true}],
    webkit: [{args: [], plays: false},
        {args: ['--allow-file-access-from-file-urls=true'], plays: false}],
};
await test('opened from a file', async () => {
    for (const {args, prefs, plays} of fromFile[engine]) {
        const where = `${args?.join(' ') || 'as the browser is'}`;
        await within(args?.length || prefs ? {args, prefs} : null, async (browser) => {
            const page = await visit(browser, `file://${copy}/index.html`);
            if (plays) {
                await playsThrough(page, where);
            } else {
                await failsPlainly(page, where, failedLine);
            }
            await page.close();
        });
    }
    if (engine === 'firefox') {
        say('no file refused: Firefox lets a file\'s page fetch the files beside it');
    }
});

// The program that cannot run in the browser: its WebAssembly missing on the host, or no
// WebAssembly in the browser; and scripts off.
await test('the program cannot run: the page says so', async () => {
    await within(null, async (browser) => {
        const cases = [
            {name: 'kanobu.wasm missing', refuse: ['/kanobu.wasm']},
            {name: 'no WebAssembly', script: 'delete window.WebAssembly;'},
        ];
        for (const {name, refuse, script} of cases) {
            const host = await serve(folder, {refuse, pages: script ? {'/': hooked(script)} : {}});
            const page = await visit(browser, `${host.origin}/`);
            await failsPlainly(page, name, failedLine);
            await page.close();
            await host.close();
        }
    });
    const host = await serve(folder);
    const off = {
        chromium: [null, (page) => page.raw.setJavaScriptEnabled(false)],
        firefox: [{prefs: {'javascript.enabled': false}}],
        webkit: [{args: ['--enable-javascript=false']}],
    };
    const [options, setup] = off[engine];
    await within(options, async (browser) => {
        const page = await visit(browser, `${host.origin}/`, setup);
        await failsPlainly(page, 'scripts off', noScriptLine);
        await page.close();
    });
    await host.close();
});

// The parts the page fetches after its first frame, each on its own, in an ordinary tab: the
// service worker asked for in a way that throws or fails, and the author window still comes with
// its picture and the game ends; the picture's decoder missing, and the game still ends.
await test('each later part on its own', async () => {
    const workerFaults = [
        {name: 'asking for the service worker throws', script: 'Object.defineProperty(' +
            'Navigator.prototype, "serviceWorker", {get() { throw new DOMException("refused", ' +
            '"SecurityError"); }});'},
        {name: 'registering throws', script: 'if (window.ServiceWorkerContainer) { ' +
            'ServiceWorkerContainer.prototype.register = function () { ' +
            'throw new DOMException("refused", "SecurityError"); }; }'},
        {name: 'registering fails', script: 'if (window.ServiceWorkerContainer) { ' +
            'ServiceWorkerContainer.prototype.register = function () { ' +
            'return Promise.reject(new DOMException("refused", "SecurityError")); }; }'},
    ];
    await within(null, async (browser) => {
        for (const {name, script} of workerFaults) {
            const host = await serve(folder, {pages: {'/': hooked(script)}});
            const page = await visit(browser, `${host.origin}/`);
            await playsThrough(page, name);
            await page.close();
            await host.close();
        }
        // The decoder's script missing: the author window comes, its picture left out.
        const host = await serve(folder, {refuse: ['/kanobu-picture.js']});
        const page = await visit(browser, `${host.origin}/`);
        await ready(page);
        await openAuthor(page);
        check(await shown(page, 'Form1'), 'no decoder: the author window');
        await clickControl(page, 'Button1');
        const end = await ended(page);
        check(end.status === 0 && end.line === game.pageEnded, 'no decoder: the end line', end);
        await page.close();
        await host.close();
    });
});

await browser.close();
fs.rmSync(scratch, {recursive: true, force: true});
finish();
