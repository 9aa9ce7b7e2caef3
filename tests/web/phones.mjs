// The page on phones, in one browser engine: screens narrower than the game window, in both
// orientations and turned; a phone played by touch (taps, a long press for the menu, a finger on
// the author window); and after each kind of input, by the mouse, the keys or a finger, nothing more
// once the page's timers have run out.
//   node phones.mjs ENGINE PAGE-FOLDER      (ENGINE: chromium, firefox or webkit)
import {
    center, control, errors, gameWindow, menu, messages, openAuthor, pageTests, phaseNames, row,
    shown, state, tabTo,
} from './lib.mjs';

const [engine, folder] = process.argv.slice(2);
const {check, gap, test, say, finish, open} = await pageTests(engine, folder);

// Phones. The area the windows live in is scaled to a screen narrower than the game window, so
// that both windows show whole; fingers play: a tap presses, a long press opens the menu at the
// finger, the author window is dragged by its caption and hidden by a tap on its background.
const phones = [[360, 740], [320, 568]];

// Where a window is on the screen, and whether the page can be scrolled sideways.
function onScreen(page, name) {
    return page.evaluate((name) => {
        const box = document.querySelector(`[data-name="${name}"]`).getBoundingClientRect();
        const root = document.documentElement;
        return {left: box.left, top: box.top, right: box.right, bottom: box.bottom,
            width: box.width, view: [root.clientWidth, window.innerHeight],
            sideways: root.scrollWidth > root.clientWidth, zoom: window.visualViewport.scale,
            transform: getComputedStyle(document.querySelector('.k-desk')).transform};
    }, name);
}
// Whether the browser's view is the size asked; if not (a window that cannot be made so narrow),
// said as a gap.
async function sized(page, width, height) {
    // Two frames: the page has had its resize event.
    const view = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(
        () => requestAnimationFrame(() => resolve([window.innerWidth, window.innerHeight])))));
    if (view[0] !== width || view[1] !== height) {
        say(`${width} × ${height} not checked: the browser's view is ${view.join(' × ')}`);
        return false;
    }
    return true;
}
const whole = (box) => box.left >= 0 && box.right <= box.view[0] + 0.5 && box.top >= 0 &&
    !box.sideways;

await test('a narrow screen: the windows scaled to its width, whole, in both orientations', async () => {
    for (const [width, height] of [...phones, ...phones.map(([w, h]) => [h, w])]) {
        const page = await open({viewport: {width, height, deviceScaleFactor: 1}});
        if (!(await sized(page, width, height))) {
            await page.close();
            continue;
        }
        const game = await onScreen(page, 'KaNoBu');
        check(whole(game), `${width} × ${height}: the game window whole, no sideways scrolling`, game);
        if (width < 410) {
            check(Math.abs(game.width - width * 408 / 410) < 1,
                `${width} × ${height}: scaled to the screen's width`, game);
        }
        // The layout inside is as it was: each control's place in its window, scaled alike.
        const scale = game.width / 408;
        const play = await onScreen(page, 'Play');
        const left = row(gameWindow, 'Play').left;
        check(Math.abs(play.left - game.left - (left + 4) * scale) <= 1,
            `${width} × ${height}: the start button where the layout has it`, {play, game});
        await openAuthor(page);
        const author = await onScreen(page, 'Form1');
        check(whole(author), `${width} × ${height}: the author window whole`, author);
        await page.close();
    }
    // 410 pixels and more: nothing scaled, the window as on any screen.
    const page = await open({viewport: {width: 410, height: 740}});
    if (await sized(page, 410, 740)) {
        const game = await onScreen(page, 'KaNoBu');
        check(game.transform === 'none' && game.width === 408 && game.left === 1,
            '410 pixels: not scaled, centred', game);
    }
    await page.close();
});

await test('a phone turned: the windows scaled again and kept in view', async () => {
    const page = await open({viewport: {width: 740, height: 360}});
    await openAuthor(page);
    // The author window dragged to the right end of the wide screen, then the phone turned.
    const bar = await center(page, '[data-name=Form1] .k-window-title');
    await page.mouse.move(bar.x, bar.y);
    await page.mouse.down();
    await page.mouse.move(bar.x + 150, bar.y, {steps: 3});
    await page.mouse.up();
    await page.setViewport({width: 360, height: 740});
    if (!(await sized(page, 360, 740))) {
        await page.close();
        return;
    }
    for (const name of ['KaNoBu', 'Form1']) {
        const box = await onScreen(page, name);
        check(whole(box), `${name} whole after the turn`, box);
    }
    await page.close();
});

async function touchPoint(page, selector, dx = 0.5, dy = 0.5) {
    return page.evaluate((selector, dx, dy) => {
        const box = document.querySelector(selector).getBoundingClientRect();
        return {x: Math.round(box.left + box.width * dx), y: Math.round(box.top + box.height * dy)};
    }, selector, dx, dy);
}

await test('a phone played by touch: taps, a long press for the menu, a finger on the author window', async () => {
    for (const [width, height] of phones) {
        const viewport = {width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
        const page = await open({viewport});
        if (gap(page, 'touch', 'touch input')) {
            await page.close();
            break;
        }
        const size = `${width} × ${height}`;
        const tap = async (selector) => {
            const at = await touchPoint(page, /^\w+$/.test(selector) ? `[data-name="${selector}"]` :
                selector);
            await page.touch.tap(at.x, at.y);
        };
        await tap('Play');
        check(!(await control(page, 'Kam')).disabled, `${size}: a tap starts a round`);
        await tap('Nog');
        check(messages.includes((await control(page, 'Label8')).text), `${size}: a tap makes a move`);
        // A long press anywhere: on a label, on a disabled move, on the start button (which it
        // does not press). The menu at the finger, its item highlighted; a tap elsewhere closes it.
        for (const name of ['Label7', 'Bum', 'Play']) {
            const before = (await control(page, 'Label8')).text;
            const at = await touchPoint(page, `[data-name="${name}"]`, 0.3, 0.5);
            await page.touch.hold(at.x, at.y, 800);
            // At the finger, or as near as the screen's edge lets it be.
            const m = await menu(page);
            const left = Math.min(at.x, width - m.width);
            check(m.shown && Math.abs(m.left - left) <= 1 && Math.abs(m.top - at.y) <= 1 &&
                  m.highlighted, `${size}: a long press on ${name} opens the menu at the finger`,
                {m, at});
            check((await control(page, 'Kam')).disabled &&
                  (await control(page, 'Label8')).text === before,
                `${size}: and presses nothing under it`);
            await tap('GroupBox1');
            check(!(await menu(page)).shown, `${size}: a tap elsewhere closes it (${name})`);
        }
        const at = await touchPoint(page, '[data-name=Label3]');
        await page.touch.hold(at.x, at.y, 800);
        await tap('N1');
        check(await shown(page, 'Form1'), `${size}: a tap on the item opens the author window`);
        // Dragged by a finger on its caption: the point held stays under the finger.
        const before = await onScreen(page, 'Form1');
        const grab = await touchPoint(page, '[data-name=Form1] .k-window-title', 0.3, 0.5);
        const to = {x: grab.x - 20, y: grab.y + 60};
        await page.touch.drag(grab, to);
        const after = await onScreen(page, 'Form1');
        check(Math.abs(after.left - before.left - (to.x - grab.x)) <= 1 &&
              Math.abs(after.top - before.top - (to.y - grab.y)) <= 1,
            `${size}: the author window follows the finger`, {before, after, grab, to});
        await tap('[data-name=Form1] [data-name=Label5]');
        check(await shown(page, 'Form1'), `${size}: a tap on a label leaves it open`);
        const background = await page.evaluate(() => {
            const box = document.querySelector('[data-name=Form1] .k-window-client')
                .getBoundingClientRect();
            return {x: Math.round(box.right - 8), y: Math.round(box.bottom - 6)};
        });
        await page.touch.tap(background.x, background.y);
        check(!(await shown(page, 'Form1')), `${size}: a tap on its background hides it`);
        // Two quick taps on a button: a move and a tap on it disabled, and no zoom.
        await tap('Play');
        await tap('Kam');
        await tap('Kam');
        const zoom = await page.evaluate(() => window.visualViewport.scale);
        check(zoom === 1, `${size}: no double-tap zoom`, zoom);
        check((await errors(page)).length === 0, 'no page errors', await errors(page));
        await page.close();
    }
});

// Longer than any timer of the page's own: the long press's half second, the live region's
// 50 ms, the first frames' waits.
const pastTheTimers = 1000;

// Each kind of input, by the mouse, by the keys and by a finger on either phone: what it does, it
// has done at once. Past the page's timers nothing more happens: no menu, no window shown or
// hidden, no change of phase or of the focus, and no news in the live region but a round's one.
await test('after each input, nothing more once the page\'s timers have run out', async () => {
    const rows = [];
    for (const device of ['mouse', ...phones.map(([w, h]) => `touch ${w} × ${h}`)]) {
        rows.push([device, 0, 'Play'], [device, 1, 'Kam'], [device, 1, 'Label7'],
            [device, 2, 'Label8'], [device, 0, 'background'], [device, 1, 'caption']);
    }
    rows.push(['Space', 0, 'Play'], ['Enter', 1, 'Nog'], ['Space', 2, 'Play'], ['Enter', 0, 'Play']);
    for (const [device, phase, target] of rows) {
        const what = `${phaseNames[phase]}, ${device} on ${target}`;
        const phone = device.match(/^touch (\d+) × (\d+)$/);
        const page = await (phone ? open({viewport: {width: Number(phone[1]),
            height: Number(phone[2]), deviceScaleFactor: 3, isMobile: true, hasTouch: true}}) :
            open());
        if (phone && gap(page, 'touch', `${what}:`)) {
            await page.close();
            continue;
        }
        // Reached by the mouse or a finger as the device plays.
        const press = async (selector) => {
            const at = await touchPoint(page, selector);
            await (phone ? page.touch.tap(at.x, at.y) : page.mouse.click(at.x, at.y));
        };
        if (phase >= 1) {
            await press('[data-name=Play]');
        }
        if (phase === 2) {
            await press('[data-name=Nog]');
            // That round's news told first.
            await page.waitForFunction(() => document.querySelector('[data-name=KaNoBu] .k-live')
                .textContent !== '');
        }
        await page.evaluate(() => {
            const live = document.querySelector('[data-name=KaNoBu] .k-live');
            window.testNews = [];
            new MutationObserver(() => live.textContent && window.testNews.push(live.textContent))
                .observe(live, {childList: true, characterData: true, subtree: true});
        });
        if (device === 'Space' || device === 'Enter') {
            check(await tabTo(page, target), `${what}: reached by Tab`);
            await page.keyboard.press(device);
        } else if (target === 'background') {
            const at = await page.evaluate(() => {
                const box = document.querySelector('[data-name=KaNoBu] .k-window-client')
                    .getBoundingClientRect();
                return {x: Math.round(box.right - 12), y: Math.round(box.top + 10)};
            });
            await (phone ? page.touch.tap(at.x, at.y) : page.mouse.click(at.x, at.y));
        } else {
            await press(target === 'caption' ? '[data-name=KaNoBu] .k-window-title' :
                `[data-name="${target}"]`);
        }
        const done = {...await state(page), menu: (await menu(page)).shown};
        await new Promise((resolve) => setTimeout(resolve, pastTheTimers));
        const later = {...await state(page), menu: (await menu(page)).shown};
        check(JSON.stringify(later) === JSON.stringify(done), `${what}: nothing more later`,
            {done, later});
        const moved = phase === 1 && ['Kam', 'Nog', 'Bum'].includes(target);
        const news = await page.evaluate(() => window.testNews);
        check(news.length === (moved ? 1 : 0), `${what}: ${moved ? 'the round\'s news once' :
            'no news'}`, news);
        await page.close();
    }
});

await finish();
