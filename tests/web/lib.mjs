// What the web tests share: a server of a folder on 127.0.0.1, and the three browser engines a
// player may have, driven through one small interface: Debian's Chromium and Firefox ESR through
// puppeteer-core, WebKitGTK's MiniBrowser through WebKitWebDriver (selenium-webdriver), which needs
// an X server (the tests run it under xvfb-run).
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import webdriver from 'selenium-webdriver';

export const engines = ['chromium', 'firefox', 'webkit'];

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.ico': 'image/x-icon',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
    '.txt': 'text/plain; charset=utf-8',
};

// The script a page of the tests runs before its own (served as /test-hooks.js): what a test
// watches for in every engine alike.
export const hooksPath = '/test-hooks.js';
export const hooks = `(function () {
    // Script errors.
    window.testErrors = [];
    window.addEventListener('error', function (e) { window.testErrors.push(String(e.message)); });
    window.addEventListener('unhandledrejection',
        function (e) { window.testErrors.push(String(e.reason)); });
    // What a policy of the host refuses.
    window.refused = [];
    document.addEventListener('securitypolicyviolation',
        function (e) { window.refused.push(e.violatedDirective + ' ' + e.blockedURI); });
    // The links the page opens: noted, the mail link not handed on (no mail program here), any
    // other sent to a page of this server (/landing), which has no network to go further: what
    // the new tab is given shows there.
    window.linksOpened = [];
    var click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
        window.linksOpened.push({href: this.href, target: this.target, rel: this.rel});
        if (this.protocol !== 'mailto:') {
            this.href = location.origin + '/landing?to=' + encodeURIComponent(this.href);
            click.call(this);
        }
    };
    // The first frame painted with the game window: what has the focus in it (firstFocus), and
    // when the next frame's callbacks come, once it is on the screen (nextFrameAt).
    var observer = new MutationObserver(function () {
        var node = document.querySelector('[data-name=KaNoBu]');
        if (node && getComputedStyle(node).display !== 'none') {
            observer.disconnect();
            requestAnimationFrame(function () {
                var active = document.activeElement;
                window.firstFocus = (active && active.dataset && active.dataset.name) ||
                    (active && active.tagName);
                requestAnimationFrame(function () { window.nextFrameAt = performance.now(); });
            });
        }
    });
    observer.observe(document, {subtree: true, childList: true, attributes: true});
})();
`;

// serve(DIR, {pages, headers, refuse, hooks, under}): serves the files of DIR at UNDER (a folder
// of the host, '/' unless given), a folder's index.html at the folder's address, with the test
// hooks put into each index.html unless HOOKS is false; PAGES ({'/path': 'html text'}) besides;
// every response with HEADERS ({name: value}); the paths of REFUSE answered 404; /landing, where
// the hooks send the links, a page of its own. The files are read as they are asked for. Resolves to {origin, requests, landings, close()}: the
// paths asked, and the landing page's requests ({to, referer}); close() stops the server and
// ends its connections.
export function serve(folder, {pages = {}, headers = {}, refuse = [], hooks: hooked = true,
    under = '/'} = {}) {
    const dir = path.resolve(folder);
    const requests = [];
    const landings = [];
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        requests.push(url.pathname);
        const send = (type, body) => {
            response.writeHead(200, {'Content-Type': type, 'Cache-Control': 'no-store', ...headers});
            response.end(body);
        };
        if (pages[url.pathname] !== undefined) {
            send(types['.html'], pages[url.pathname]);
            return;
        }
        if (url.pathname === '/landing') {
            landings.push({to: url.searchParams.get('to'), referer: request.headers.referer});
            send(types['.html'], '<!DOCTYPE html><title>landing</title>');
            return;
        }
        if (url.pathname === hooksPath) {
            send(types['.js'], hooks);
            return;
        }
        const inside = url.pathname.startsWith(under) ? url.pathname.slice(under.length) : null;
        const file = path.join(dir, inside ?? '..', url.pathname.endsWith('/') ? 'index.html' : '');
        if (refuse.includes(url.pathname) || !file.startsWith(dir) || !fs.existsSync(file) ||
            !fs.statSync(file).isFile()) {
            response.writeHead(404, headers);
            response.end();
            return;
        }
        if (hooked && path.basename(file) === 'index.html') {
            send(types['.html'], fs.readFileSync(file, 'utf8').replace(
                '<script', `<script src="${hooksPath}"></script><script`));
            return;
        }
        response.writeHead(200, {
            'Content-Type': types[path.extname(file)] || 'application/octet-stream',
            'Cache-Control': 'no-store',
            ...headers,
        });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({
                origin: `http://127.0.0.1:${server.address().port}`,
                requests,
                landings,
                close: () => new Promise((done) => {
                    server.closeAllConnections?.();
                    server.close(done);
                }),
            });
        });
    });
}

// A browser of the engine: launch(ENGINE, {media, args, prefs, userDataDir}) resolves to {engine,
// newPage(options), close()}; MEDIA ({name, value}), a media feature the browser is started with
// where it cannot be emulated in a page (Firefox: from the preferences that a player's settings
// give); ARGS, more arguments for the browser; PREFS, more preferences of Firefox;
// USERDATADIR, Chromium's profile folder (a new one of its own unless given). A page:
//   goto(url), front(), title(), evaluate(fn, ...args), waitForFunction(fn, {timeout}, ...args),
//   setViewport({width, height, deviceScaleFactor, isMobile, hasTouch}), screenshot(options),
//   mouse.click/move/down/up, keyboard.press/down/up (puppeteer's key names),
//   touch.tap(x, y), touch.hold(x, y, ms), touch.drag(from, to), newTab(timeout), close();
//   lacks(FEATURE): why the engine's driver cannot do it ('' when it can): 'cdp', 'menu key',
//   'touch', 'density', 'mobile', 'tabs' (two pages of the browser's own context at once),
//   'button release' (a right or middle press then a left one),
//   'media' (emulateMedia([{name, value}]): media features such as prefers-contrast), 'media at
//   start' (launch's MEDIA).
export async function launch(engine, {media, args = [], prefs = {}, userDataDir} = {}) {
    if (engine === 'chromium' || engine === 'firefox') {
        return launchPuppeteer(engine, media, {args, prefs, userDataDir});
    }
    if (engine === 'webkit') {
        return launchWebKit(args);
    }
    throw new Error(`no such engine: ${engine} (${engines.join(', ')})`);
}

// Debian's Chromium, headless, without its omnibox popup: a page of the browser's own that it
// loads in a process of its own for every new window, which on two cores took the CPU from the
// page under test while it loaded. Firefox ESR, headless, over WebDriver BiDi.
// The preferences of Firefox that give a media feature, as its settings do.
const firefoxMedia = {
    'prefers-contrast: more': {'ui.useAccessibilityTheme': 1},
    'forced-colors: active': {'browser.display.document_color_use': 2},
};

// Firefox starts in a new profile a second or more later, and with more work, than in one it has
// been started in once: each Firefox of the tests starts in a copy of such a profile, made once
// for each build of Firefox (beside the machine's temporary files) by starting it on a blank page.
// What a test does in its copy goes when the browser is closed.
async function firefoxProfile() {
    const build = /^BuildID=(\w+)$/m.exec(
        fs.readFileSync('/usr/lib/firefox-esr/application.ini', 'utf8'))?.[1] ?? 'unknown';
    const started = path.join(os.tmpdir(), `kanobu-firefox-${process.getuid()}-${build}`);
    if (!fs.existsSync(started)) {
        const making = fs.mkdtempSync(`${started}-`);
        const browser = await puppeteer.launch({browser: 'firefox', protocol: 'webDriverBiDi',
            executablePath: '/usr/bin/firefox-esr', headless: true, userDataDir: making});
        await browser.close();
        // Another test may have made it meanwhile: the first one kept.
        try {
            fs.renameSync(making, started);
        } catch {
            fs.rmSync(making, {recursive: true, force: true});
        }
    }
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'kanobu-firefox-'));
    fs.cpSync(started, copy, {recursive: true});
    return copy;
}

async function launchPuppeteer(engine, media, {args, prefs: more, userDataDir}) {
    const prefs = media && firefoxMedia[`${media.name}: ${media.value}`];
    if (media && (engine !== 'firefox' || !prefs)) {
        throw new Error(`${engine} is not started with ${media.name}: ${media.value}`);
    }
    const profile = engine === 'firefox' ? await firefoxProfile() : undefined;
    const browser = engine === 'chromium' ?
        await puppeteer.launch({
            executablePath: '/usr/bin/chromium',
            headless: true,
            args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run',
                '--font-render-hinting=none',
                '--disable-features=WebUIOmniboxPopup,WebUIOmniboxFullPopup,' +
                    'WebUIOmniboxAimPopup,PreloadTopChromeWebUI', ...args],
            userDataDir,
        }) :
        await puppeteer.launch({
            browser: 'firefox',
            protocol: 'webDriverBiDi',
            executablePath: '/usr/bin/firefox-esr',
            headless: true,
            args,
            extraPrefsFirefox: {...prefs, ...more},
            userDataDir: profile,
        });
    return {
        engine,
        puppeteer: browser,
        // A page in a context of its own, as a new private window is; or, with SHARED, in the
        // browser's own, as a tab of a player's window is (where Chromium offers to install).
        async newPage({shared = false} = {}) {
            const context = shared ? browser.defaultBrowserContext() :
                await browser.createBrowserContext();
            const page = await context.newPage();
            return puppeteerPage(engine, browser, shared ? page : context, page);
        },
        async close() {
            await browser.close();
            if (profile) {
                fs.rmSync(profile, {recursive: true, force: true});
            }
        },
    };
}

// Key names as puppeteer's keyboard has them in both browsers.
const puppeteerKey = (key) => (key === 'Space' ? ' ' : key);

// A page of puppeteer's; closing it closes OWNER, its context or the page itself.
function puppeteerPage(engine, browser, owner, page) {
    return {
        engine,
        raw: page,
        lacks: (feature) => ({
            'cdp': engine === 'chromium' ? '' : 'the browser speaks WebDriver BiDi, not CDP',
            'mobile': engine === 'chromium' ? '' : 'no mobile emulation in its driver',
            'menu key': engine === 'chromium' ? '' : 'WebDriver BiDi has no code for the Menu key',
            'media': engine === 'chromium' ? '' : 'its driver cannot emulate media features',
            'media at start': engine === 'firefox' ? '' : 'it is not started with media features',
            'tabs': '',
        })[feature] || '',
        goto: (url) => page.goto(url),
        // The page's tab brought to the front, where the player looks at it.
        front: () => page.bringToFront(),
        title: () => page.title(),
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        waitForFunction: (fn, options, ...args) => page.waitForFunction(fn, options, ...args),
        setViewport: (viewport) => (engine === 'chromium' ? page.emulate({viewport,
            userAgent: viewport.isMobile ? mobileAgent : undefined}) : page.setViewport(viewport)),
        screenshot: (options) => page.screenshot(options),
        // Through the protocol itself: puppeteer's own call knows no prefers-contrast.
        emulateMedia: async (features) => (await page.createCDPSession())
            .send('Emulation.setEmulatedMedia', {features}),
        mouse: page.mouse,
        keyboard: {
            press: (key) => page.keyboard.press(puppeteerKey(key)),
            down: (key) => page.keyboard.down(puppeteerKey(key)),
            up: (key) => page.keyboard.up(puppeteerKey(key)),
        },
        touch: {
            tap: (x, y) => page.touchscreen.tap(x, y),
            async hold(x, y, ms) {
                const finger = await page.touchscreen.touchStart(x, y);
                await new Promise((done) => setTimeout(done, ms));
                await finger.end();
            },
            async drag(from, to) {
                const finger = await page.touchscreen.touchStart(from.x, from.y);
                for (let step = 1; step <= 5; ++step) {
                    const x = from.x + ((to.x - from.x) * step) / 5;
                    const y = from.y + ((to.y - from.y) * step) / 5;
                    await finger.move(x, y);
                }
                await finger.end();
            },
        },
        // The next tab the page opens: its address and what it knows of its opener.
        async newTab(timeout) {
            const target = await browser.waitForTarget((t) => t.type() === 'page' &&
                t.url().includes('/landing'), {timeout}).catch(() => null);
            if (target === null) {
                return null;
            }
            const opened = await target.page();
            const tab = {url: opened.url(), ...await opened.evaluate(
                () => ({opener: window.opener, referrer: document.referrer}))};
            await opened.close();
            return tab;
        },
        close: () => owner.close(),
    };
}

const mobileAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like ' +
    'Gecko) Chrome/156.0.0.0 Mobile Safari/537.36';

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.on('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const {port} = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, in the X server of DISPLAY. A new page is the
// same window taken back to a blank page; or a new session, where the last page was given a right
// or middle press: WebKitWebDriver releases only the left button, and the other stays held in the
// browser (the next left press is then no pointerdown but a chord).
async function launchWebKit(args) {
    if (!process.env.DISPLAY) {
        throw new Error('WebKit needs an X server: run the test under xvfb-run');
    }
    const port = await freePort();
    const server = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
        {stdio: ['ignore', 'ignore', 'inherit']});
    const exited = new Promise((resolve) => server.once('exit', resolve));
    const session = async () => {
        for (let attempt = 0; ; ++attempt) {
            try {
                return await new webdriver.Builder()
                    .usingServer(`http://127.0.0.1:${port}`)
                    .withCapabilities({
                        'browserName': 'MiniBrowser',
                        'webkitgtk:browserOptions': {
                            binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                            args: ['--automation', ...args],
                        },
                    })
                    .build();
            } catch (error) {
                if (attempt >= 50) {
                    server.kill();
                    throw error;
                }
                await new Promise((done) => setTimeout(done, 200));
            }
        }
    };
    let driver = await session();
    let home = await driver.getWindowHandle();
    let last = null;
    // The window the driver's commands go to, where the tests have more than one.
    const windows = {current: home, home};
    return {
        engine: 'webkit',
        // With SHARED, a page in a new tab beside the last page; else the window taken back.
        async newPage({shared = false} = {}) {
            if (shared && !last?.held) {
                await driver.switchTo().newWindow('tab');
                const handle = await driver.getWindowHandle();
                windows.current = handle;
                return inWindow(webkitPage(driver, handle), driver, handle, windows);
            }
            if (last?.held) {
                await driver.quit();
                driver = await session();
                home = await driver.getWindowHandle();
                Object.assign(windows, {current: home, home});
            }
            for (const handle of await driver.getAllWindowHandles()) {
                if (handle !== home) {
                    await driver.switchTo().window(handle);
                    await driver.close();
                }
            }
            await driver.switchTo().window(home);
            windows.current = home;
            await driver.get('about:blank');
            last = inWindow(webkitPage(driver, home), driver, home, windows);
            return last;
        },
        async close() {
            await driver.quit().catch(() => {});
            server.kill();
            await exited;
        },
    };
}

// PAGE, a page of the window HANDLE, with each of its calls made in that window: the driver is
// switched to it first where WINDOWS.current is another. Its close() closes a window of its own.
function inWindow(page, driver, handle, windows) {
    const toWindow = async () => {
        if (windows.current !== handle) {
            await driver.switchTo().window(handle);
            windows.current = handle;
        }
    };
    const wrap = (object) => Object.fromEntries(Object.entries(object).map(([name, value]) => [
        name, typeof value === 'function' ? async (...args) => {
            await toWindow();
            return value(...args);
        } : value]));
    const wrapped = wrap(page);
    wrapped.mouse = wrap(page.mouse);
    wrapped.keyboard = wrap(page.keyboard);
    wrapped.lacks = page.lacks;
    Object.defineProperty(wrapped, 'held', {get: () => page.held});
    if (handle !== windows.home) {
        wrapped.close = async () => {
            await toWindow();
            await driver.close();
        };
    }
    return wrapped;
}

// WebDriver's codes of the keys the tests press.
const keyCodes = {
    Tab: webdriver.Key.TAB, Shift: webdriver.Key.SHIFT, Enter: webdriver.Key.ENTER,
    Escape: webdriver.Key.ESCAPE, Space: ' ', F10: webdriver.Key.F10,
    ArrowDown: webdriver.Key.ARROW_DOWN, ArrowUp: webdriver.Key.ARROW_UP,
    ArrowLeft: webdriver.Key.ARROW_LEFT, ArrowRight: webdriver.Key.ARROW_RIGHT,
    Home: webdriver.Key.HOME, End: webdriver.Key.END, Control: webdriver.Key.CONTROL,
    Alt: webdriver.Key.ALT, Backspace: webdriver.Key.BACK_SPACE, Delete: webdriver.Key.DELETE,
};
for (let n = 1; n <= 12; ++n) {
    keyCodes[`F${n}`] = webdriver.Key[`F${n}`];
}
const webdriverKey = (key) => {
    if (keyCodes[key] !== undefined) {
        return keyCodes[key];
    }
    if (key.length === 1) {
        return key;
    }
    throw new Error(`WebDriver has no key ${key}`);
};
const buttons = {left: 0, middle: 1, right: 2};

function webkitPage(driver, home) {
    const actions = () => driver.actions({async: true});
    let at = {x: 0, y: 0};
    const script = (fn) => `return (${fn}).apply(null, arguments);`;
    const page = {
        engine: 'webkit',
        raw: driver,
        lacks: (feature) => ({
            'cdp': 'WebDriver has no Chrome DevTools Protocol',
            'menu key': 'WebDriver has no code for the Menu key',
            'touch': 'WebKitWebDriver has no touch pointer actions',
            'density': 'WebKitWebDriver cannot set the device pixel ratio',
            'button release': 'WebKitWebDriver releases only the left button',
            'media': 'WebDriver cannot emulate media features',
            'media at start': 'MiniBrowser has no setting for media features',
            'mobile': 'no mobile emulation in its driver',
        })[feature] || '',
        goto: (url) => driver.get(url),
        front: () => driver.switchTo().window(home),
        title: () => driver.getTitle(),
        evaluate: (fn, ...args) => driver.executeScript(script(fn), ...args),
        // As puppeteer's, asked again across a navigation (a page that loads itself once more):
        // a script that could not run then is tried again, and its error given at the end.
        async waitForFunction(fn, {timeout = 30000} = {}, ...args) {
            const end = Date.now() + timeout;
            let failed = null;
            for (;;) {
                try {
                    if (await page.evaluate(fn, ...args)) {
                        return;
                    }
                    failed = null;
                } catch (error) {
                    failed = error;
                }
                if (Date.now() > end) {
                    throw new Error(`waiting for ${fn} failed: ${timeout} ms exceeded` +
                        `${failed ? ` (${failed.message})` : ''}`);
                }
                await new Promise((done) => setTimeout(done, 50));
            }
        },
        // The window's size so that its view is the size asked.
        async setViewport({width, height}) {
            const rect = await driver.manage().window().getRect();
            const view = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
            await driver.manage().window().setRect(
                {width: rect.width + width - view[0], height: rect.height + height - view[1]});
        },
        async screenshot({path: file} = {}) {
            const png = Buffer.from(await driver.takeScreenshot(), 'base64');
            if (file) {
                fs.writeFileSync(file, png);
            }
            return png;
        },
        mouse: {
            async move(x, y, {steps = 1} = {}) {
                let chain = actions();
                for (let step = 1; step <= steps; ++step) {
                    chain = chain.move({x: Math.round(at.x + ((x - at.x) * step) / steps),
                        y: Math.round(at.y + ((y - at.y) * step) / steps), origin: 'viewport'});
                }
                await chain.perform();
                at = {x, y};
            },
            down({button = 'left'} = {}) {
                page.held ||= button !== 'left';
                return actions().press(buttons[button]).perform();
            },
            up: ({button = 'left'} = {}) => actions().release(buttons[button]).perform(),
            async click(x, y, {button = 'left'} = {}) {
                at = {x, y};
                page.held ||= button !== 'left';
                await actions().move({x: Math.round(x), y: Math.round(y), origin: 'viewport'})
                    .press(buttons[button]).release(buttons[button]).perform();
            },
        },
        keyboard: {
            press: (key) => actions().keyDown(webdriverKey(key)).keyUp(webdriverKey(key)).perform(),
            down: (key) => actions().keyDown(webdriverKey(key)).perform(),
            up: (key) => actions().keyUp(webdriverKey(key)).perform(),
        },
        async newTab(timeout) {
            const end = Date.now() + timeout;
            for (;;) {
                const handles = await driver.getAllWindowHandles();
                const other = handles.find((handle) => handle !== home);
                if (other !== undefined) {
                    await driver.switchTo().window(other);
                    await driver.wait(async () => (await driver.getCurrentUrl()) !== 'about:blank',
                        Math.max(0, end - Date.now())).catch(() => {});
                    const tab = {url: await driver.getCurrentUrl(),
                        ...await driver.executeScript(
                            'return {opener: window.opener, referrer: document.referrer}')};
                    await driver.close();
                    await driver.switchTo().window(home);
                    return tab;
                }
                if (Date.now() > end) {
                    return null;
                }
                await new Promise((done) => setTimeout(done, 100));
            }
        },
        close: () => driver.get('about:blank'),
    };
    return page;
}

// What the tests of the page share in every engine.

// A file of tests in ENGINE: test(NAME, BODY) runs one and prints ok or FAIL; check(CONDITION,
// WHAT, DETAIL) notes a failure of the test running; gap(PAGE, FEATURE, WHAT) says by name what the
// engine's driver cannot check (PAGE.lacks(FEATURE)) and is true then; say(WHAT) prints a gap of
// the test's own finding; finish() prints the failures and ends the process, 1 where any.
export function harness(engine) {
    const failures = [];
    let current = '';
    const say = (what) => console.log(`gap  [${engine}] ${current}: ${what}`);
    return {
        check(condition, what, detail) {
            if (!condition) {
                failures.push(`${current}: ${what}` +
                    `${detail === undefined ? '' : ` (${JSON.stringify(detail)})`}`);
            }
        },
        gap(page, feature, what) {
            const why = page.lacks(feature);
            if (why) {
                say(`${what} not checked: ${why}`);
            }
            return why !== '';
        },
        say,
        async test(name, body) {
            current = name;
            const before = failures.length;
            try {
                await body();
            } catch (error) {
                failures.push(`${name}: ${error.stack || error}`);
            }
            console.log(`${failures.length === before ? 'ok  ' : 'FAIL'} [${engine}] ${name}`);
        },
        finish() {
            for (const failure of failures) {
                console.log(`FAIL [${engine}] ${failure}`);
            }
            process.exit(failures.length === 0 ? 0 : 1);
        },
    };
}

// The game window shown, and the author window made once the game window's first frame is on the
// screen.
export async function ready(page) {
    await page.waitForFunction(() => {
        const node = document.querySelector('[data-name=KaNoBu]');
        return node !== null && getComputedStyle(node).display !== 'none' &&
            document.querySelector('[data-name=Form1]') !== null;
    }, {timeout: 30000});
}

export function center(page, selector) {
    return page.evaluate((selector) => {
        const box = document.querySelector(selector).getBoundingClientRect();
        return {x: box.left + box.width / 2, y: box.top + box.height / 2};
    }, selector);
}

// A control by its name, or by a selector of its own (an author window's control).
export async function clickControl(page, name, options) {
    const at = await center(page, /^\w+$/.test(name) ? `[data-name="${name}"]` : name);
    await page.mouse.click(at.x, at.y, options);
}

// The author window from the menu, opened by a right press; from the keyboard where the driver
// would leave the right button held (and so make later left presses chords).
export async function openAuthor(page) {
    if (page.lacks('button release')) {
        await page.keyboard.down('Shift');
        await page.keyboard.press('F10');
        await page.keyboard.up('Shift');
    } else {
        const at = await center(page, '[data-name=Label7]');
        await page.mouse.click(at.x, at.y, {button: 'right'});
    }
    await clickControl(page, 'N1');
}

// How many colours the author window's picture shows, a sample of its pixels: none where it is
// not drawn.
export function pictureColours(page) {
    return page.evaluate(() => {
        const canvas = document.querySelector('[data-name=Image1]');
        if (canvas.width === 0) {
            return 0;
        }
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const colours = new Set();
        for (let i = 0; i < pixels.length; i += 4 * 97) {
            colours.add(pixels[i] * 65536 + pixels[i + 1] * 256 + pixels[i + 2]);
        }
        return colours.size;
    });
}

// The game's tables and texts, as every test of the game has them (tests/common/game.json,
// described in docs/testing.md): its title, moves, results and other texts (game), and the layout
// tables of the game window (gameWindow) and of the author window (authorWindow).
export const game = JSON.parse(fs.readFileSync(new URL('../common/game.json', import.meta.url),
    'utf8'));
export const gameWindow = game.game, authorWindow = game.author;
export const moves = game.moves;
// The results of a round: a draw, the player's win, the computer's.
export const messages = [game.results.draw, game.results.playerWins, game.results.computerWins];

// The row of control NAME in the table of WINDOW (gameWindow or authorWindow); an error where
// there is none.
export function row(window, name) {
    const found = window.controls.find((control) => control.name === name);
    if (found === undefined) {
        throw new Error(`no control ${name} in the table of ${window.name}`);
    }
    return found;
}

// The news the game window's live region gives of a round: the computer's MOVE, the RESULT and
// the score.
export const news = ({move, result, player, computer}) => game.news.replace('{move}', move)
    .replace('{result}', result).replace('{player}', player).replace('{computer}', computer);

// A new page of the game in BROWSER (launch's) from ORIGIN (serve's), with the test hooks watching
// its errors and links: a view of 1024 × 768 at SCALE times the density, or VIEWPORT.
export async function openGame(browser, origin, {scale = 1, viewport} = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport || {width: 1024, height: 768, deviceScaleFactor: scale});
    await page.goto(`${origin}/`);
    await ready(page);
    return page;
}

// A file of the page's tests in ENGINE on the page of FOLDER: the harness's calls, the server and
// the browser, open({scale, viewport, origin, within}) for a new page of the game (openGame: from
// the file's server unless ORIGIN, in its browser unless WITHIN), and finish(), which closes them
// before the harness's.
export async function pageTests(engine, folder) {
    const server = await serve(folder);
    const browser = await launch(engine);
    const tests = harness(engine);
    return {
        ...tests,
        server,
        browser,
        open: ({origin = server.origin, within = browser, ...options} = {}) =>
            openGame(within, origin, options),
        async finish() {
            await browser.close();
            await server.close();
            tests.finish();
        },
    };
}

export const errors = (page) => page.evaluate(() => window.testErrors);

// What the page shows of a control: its place in its parent's client area, size, text and style.
export function control(page, name) {
    return page.evaluate((name) => {
        const node = document.querySelector(`[data-name="${name}"]`);
        const parent = node.parentElement.closest('.k-group-box, .k-window-client');
        const box = node.getBoundingClientRect();
        const inside = parent.getBoundingClientRect();
        const style = getComputedStyle(node);
        return {
            left: Math.round(box.left - inside.left), top: Math.round(box.top - inside.top),
            width: Math.round(box.width), height: Math.round(box.height),
            text: node.textContent, shown: style.display !== 'none' && node.offsetParent !== null,
            disabled: !!node.disabled, color: style.color, size: style.fontSize,
            bold: Number(style.fontWeight) >= 700, family: style.fontFamily,
            background: style.backgroundColor, cursor: style.cursor,
            focused: document.activeElement === node,
        };
    }, name);
}

export const focused = (page) => page.evaluate(() => document.activeElement?.dataset?.name ||
    document.activeElement?.getAttribute('role') || document.activeElement?.tagName);
export const shown = (page, name) => page.evaluate(
    (name) => getComputedStyle(document.querySelector(`[data-name="${name}"]`)).display !== 'none',
    name);

// Everything a player can see of the game window, and where the focus is.
export function state(page) {
    return page.evaluate(() => {
        const node = (name) => document.querySelector(`[data-name="${name}"]`);
        const visible = (name) => node(name) !== null && getComputedStyle(node(name)).display !== 'none';
        const active = document.activeElement;
        return JSON.stringify({
            enabled: ['Play', 'Kam', 'Nog', 'Bum', 'Button1'].filter((name) => !node(name).disabled),
            move: visible('Label1') ? node('Label1').textContent : null,
            result: node('Label8').textContent, score: [node('Label4').textContent,
                node('Label6').textContent], play: node('Play').textContent,
            menu: getComputedStyle(document.querySelector('[role=menu]')).display !== 'none',
            author: visible('Form1'), ended: document.querySelector('.k-end') !== null,
            focus: active?.dataset?.name || active?.getAttribute('role') || active?.tagName,
        });
    }).then(JSON.parse);
}

// The phases of a round, by name.
export const phaseNames = ['the start', 'waiting for a move', 'after a round'];

// Tab until the focus is on NAME; false if it never is.
export async function tabTo(page, name) {
    for (let i = 0; i < 6; ++i) {
        if ((await focused(page)) === name) {
            return true;
        }
        await page.keyboard.press('Tab');
    }
    return (await focused(page)) === name;
}

// The context menu: shown or not, its place and items, whether its item has the focus; and the
// game window's client area's top-left.
export function menu(page) {
    return page.evaluate(() => {
        const node = document.querySelector('[role=menu]');
        const box = node.getBoundingClientRect();
        const client = document.querySelector('[data-name=KaNoBu] .k-window-client')
            .getBoundingClientRect();
        return {shown: getComputedStyle(node).display !== 'none', left: box.left, top: box.top,
            width: box.width,
            clientLeft: client.left, clientTop: client.top,
            items: [...node.querySelectorAll('[role=menuitem]')].map((i) => i.textContent),
            highlighted: document.activeElement?.getAttribute('role') === 'menuitem'};
    });
}

// The end of the game, once the program's run is over: its exit status, the windows left, and
// the page's line and its link to a new game.
export async function ended(page) {
    await page.waitForFunction(() => window.kanobuExitStatus !== undefined, {timeout: 10000});
    return page.evaluate(() => ({status: window.kanobuExitStatus,
        windows: document.querySelectorAll('.k-window').length,
        line: document.querySelector('.k-end')?.textContent,
        again: document.querySelector('.k-end a')?.href}));
}

// A selector of the author window's control NAME.
export const author = (name) => `[data-name=Form1] [data-name="${name}"]`;
