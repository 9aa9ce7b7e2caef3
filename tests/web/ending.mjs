// The ways out of the game, in one browser engine: the author window's links (the mail program, and
// a new tab given nothing of the game), «Выход» and the close box ending the game and offering a
// new one, and that the page stores nothing, asks for nothing but its own files and plays under a
// strict Content-Security-Policy.
//   node ending.mjs ENGINE PAGE-FOLDER      (ENGINE: chromium, firefox or webkit)
import fs from 'node:fs';
import {
    author, authorWindow, center, clickControl, control, ended, errors, game, gameWindow, hooksPath,
    openAuthor, pageTests, ready, row, serve, shown,
} from './lib.mjs';

const [engine, folder] = process.argv.slice(2);
const {check, test, finish, open, server} = await pageTests(engine, folder);
// The addresses of the author window's links, as the browser writes them.
const [mail, home] = ['Label2', 'Label3'].map((name) => new URL(row(authorWindow, name).link).href);

await test('the links: the mail program and a new tab that is given nothing of the game', async () => {
    const page = await open();
    await openAuthor(page);
    const landed = server.landings.length;
    await clickControl(page, author('Label2'));
    await clickControl(page, author('Label3'));
    const tab = await page.newTab(10000);
    const links = await page.evaluate(() => window.linksOpened);
    check(links.length === 2, 'two links', links);
    check(links[0]?.href === mail && links[0]?.target === '',
        'the mail link, in the mail program', links[0]);
    check(links[1]?.href === home && links[1]?.target === '_blank' &&
          links[1]?.rel.split(' ').includes('noopener') &&
          links[1]?.rel.split(' ').includes('noreferrer'),
        'the home page, a new tab, noopener noreferrer', links[1]);
    // The new tab: the home page's address, and neither a way back to the game (its opener) nor
    // the game's address (the referrer, in the request or in the page).
    const landing = server.landings[landed];
    check(server.landings.length === landed + 1 && landing.to === home,
        'the new tab asks for the home page', server.landings.slice(landed));
    check(landing?.referer === undefined, 'and tells no referrer', landing);
    check(tab !== null && tab.opener === null && tab.referrer === '',
        'the new tab knows nothing of the game', tab);
    check(await shown(page, 'Form1'), 'the author window stays open');
    await page.close();
});

await test('"Выход" and the close box end the game', async () => {
    for (const way of ['Button1', 'close box']) {
        const page = await open();
        await clickControl(page, 'Play');
        await openAuthor(page);
        if (way === 'Button1') {
            await clickControl(page, 'Button1');
        } else {
            const at = await center(page, '[data-name=KaNoBu] .k-window-close');
            await page.mouse.click(at.x, at.y);
        }
        const end = await ended(page);
        check(end.status === 0 && end.windows === 0, `${way}: both windows gone, status 0`, end);
        check(end.line === game.pageEnded &&
              end.again === `${server.origin}/`, `${way}: a new game offered`, end);
        await clickControl(page, '.k-end a');
        await ready(page);
        check((await control(page, 'Play')).text === row(gameWindow, 'Play').text,
            `${way}: a new game`);
        await page.close();
    }
});

await test('nothing stored, nothing asked of other hosts', async () => {
    const own = await serve(folder);
    const page = await open({origin: own.origin});
    await clickControl(page, 'Play');
    await clickControl(page, 'Bum');
    await openAuthor(page);
    await page.keyboard.press('Escape');
    // Its service worker's cache of the page's own files, named after the page's folder, is all
    // it may keep (app.mjs tests what it holds).
    const stored = await page.evaluate(async () => ({cookie: document.cookie,
        local: localStorage.length, session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        caches: (await caches.keys()).filter((name) => !name.startsWith(`kanobu ${location.href} `))}));
    check(stored.cookie === '' && stored.local === 0 && stored.session === 0 &&
          stored.databases === 0 && stored.caches.length === 0, 'no storage', stored);
    const foreign = await page.evaluate((origin) => performance.getEntriesByType('resource')
        .map((entry) => entry.name).filter((url) => !url.startsWith(`${origin}/`)), own.origin);
    check(foreign.length === 0, 'requests of its own origin only', foreign);
    // The files asked of the server: those the page runs; the icon only where the browser shows
    // one; the manifest, its icons and the worker, and the files the worker keeps, only where the
    // browser asks for them (the worker fetches the page's files when it is installed).
    const files = [...new Set(own.requests)].filter((file) => file !== hooksPath).sort();
    const needed = ['/', '/kanobu-picture.js', '/kanobu-picture.wasm', '/kanobu.js', '/kanobu.wasm'];
    const pageFiles = fs.readdirSync(folder).filter((name) => name !== 'NOTICES.txt')
        .map((name) => `/${name}`);
    check(needed.every((file) => files.includes(file)) &&
          files.every((file) => file === '/' || pageFiles.includes(file)),
    'the page\'s own files', files);
    await page.close();
    await own.close();
});

// The policy a host that sends headers can serve the page with (README): scripts and wasm of the
// page's own origin only, no script in the page itself.
await test('served with a strict Content-Security-Policy: plays, nothing refused', async () => {
    const strict = await serve(folder, {headers: {'Content-Security-Policy':
        "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'"}});
    const page = await open({origin: strict.origin});
    await clickControl(page, 'Play');
    await clickControl(page, 'Kam');
    check((await control(page, 'Label8')).text !== '', 'a round played');
    await openAuthor(page);
    const picture = await page.evaluate(() => {
        const canvas = document.querySelector('[data-name=Form1] canvas');
        if (!canvas || canvas.width === 0) {
            return false;
        }
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        return pixels.some((value, at) => at % 4 === 3 && value !== 0);
    });
    check(picture, 'the picture decoded and drawn');
    const refused = await page.evaluate(() => window.refused);
    check(refused.length === 0, 'nothing refused by the policy', refused);
    check((await errors(page)).length === 0, 'no page errors', await errors(page));
    await page.close();
    await strict.close();
});

await finish();
