// The web page as a player meets it, in one browser engine: the title and the caption, the
// layout against the game window's and the author window's, rounds played with the mouse and with
// the keyboard, the context menu, the author window, the links, the end of the game, what screen
// readers are told, the screen at twice the density, and that the page stores nothing and asks for
// nothing but its own files.
//   node e2e.mjs ENGINE PAGE-FOLDER      (ENGINE: chromium, firefox or webkit)
import fs from 'node:fs';
import {
    center, clickControl, harness, hooksPath, launch, moves, openAuthor, pictureColours, ready,
    serve,
} from './lib.mjs';

const [engine, folder] = process.argv.slice(2);
const server = await serve(folder);
const browser = await launch(engine);
const {check, gap, test, finish, say} = harness(engine);

// A new page of the game, with the test hooks (lib.mjs) watching its errors and links.
async function open({scale = 1, origin = server.origin, viewport, within = browser} = {}) {
    const page = await within.newPage();
    await page.setViewport(viewport || {width: 1024, height: 768, deviceScaleFactor: scale});
    await page.goto(`${origin}/`);
    await ready(page);
    return page;
}

const errors = (page) => page.evaluate(() => window.testErrors);

// What the page shows of a control: its place in its parent's client area, size, text and style.
function control(page, name) {
    return page.evaluate((name) => {
        const node = document.querySelector(`[data-name="${name}"]`);
        const parent = node.parentElement.closest('.kg, .kw-client');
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

const focused = (page) => page.evaluate(() => document.activeElement?.dataset?.name ||
    document.activeElement?.getAttribute('role') || document.activeElement?.tagName);
const shown = (page, name) => page.evaluate(
    (name) => getComputedStyle(document.querySelector(`[data-name="${name}"]`)).display !== 'none',
    name);
const messages = ['Ничья', 'Вы победили', 'Вы проиграли'];
const green = 'rgb(0, 128, 0)', red = 'rgb(255, 0, 0)', blue = 'rgb(0, 0, 255)',
    black = 'rgb(0, 0, 0)', background = 'rgb(171, 173, 248)';

await test('the title, the caption and the window in the middle of the page', async () => {
    const page = await open();
    check(await page.title() === 'Камень, ножницы, бумага', 'title', await page.title());
    const look = await page.evaluate(() => {
        const win = document.querySelector('[data-name=KaNoBu]');
        const box = win.getBoundingClientRect();
        const client = win.querySelector('.kw-client').getBoundingClientRect();
        return {caption: win.querySelector('.kw-title').textContent, left: box.left, top: box.top,
            width: box.width, height: box.height, clientWidth: client.width,
            clientHeight: client.height, close: !!win.querySelector('.kw-bar button'),
            background: getComputedStyle(win.querySelector('.kw-client')).backgroundColor,
            view: [document.documentElement.clientWidth, document.documentElement.clientHeight]};
    });
    check(look.caption === 'Камень,  ножницы,  бумага', 'caption', look.caption);
    check(look.clientWidth === 400 && look.clientHeight === 297, 'client area', look);
    check(look.close, 'close box');
    check(look.background === background, 'background', look.background);
    check(Math.abs(look.left - Math.floor((look.view[0] - look.width) / 2)) <= 1 &&
          Math.abs(look.top - Math.floor((look.view[1] - look.height) / 2)) <= 1, 'centred', look);
    await page.close();
});

await test('the game window\'s layout', async () => {
    const page = await open();
    const rows = [
        // name, left, top, width, height (0: sized to the text), text, colour, size, bold, shown, disabled
        ['Label1', 176, 16, 0, 0, '', green, 16, true, false, false],
        ['Label7', 16, 16, 0, 0, 'Выбор компьютера :', green, 13, true, true, false],
        ['Label8', 16, 64, 0, 0, '', red, 16, true, true, false],
        ['Kam', 256, 80, 75, 25, 'Камень', null, 11, false, true, true],
        ['Nog', 256, 124, 75, 25, 'Ножницы', null, 11, false, true, true],
        ['Bum', 256, 168, 75, 25, 'Бумага', null, 11, false, true, true],
        ['GroupBox1', 24, 136, 137, 105, null, null, 11, false, true, false],
        ['Label2', 16, 80, 0, 0, 'Игрок', black, 11, false, true, false],
        ['Label3', 64, 80, 0, 0, 'Компьютер', black, 11, false, true, false],
        ['Label4', 16, 32, 0, 0, '0', black, 19, true, true, false],
        ['Label5', 56, 32, 0, 0, ':', black, 19, true, true, false],
        ['Label6', 80, 32, 0, 0, '0', black, 19, true, true, false],
        ['Play', 168, 256, 105, 25, 'Начать игру', null, 11, false, true, false],
        ['Button1', 296, 256, 75, 25, 'Выход', null, 11, false, true, false],
    ];
    for (const [name, left, top, width, height, text, color, size, bold, isShown, disabled] of rows) {
        const c = await control(page, name);
        if (isShown) {
            check(c.left === left && c.top === top, `${name} at ${left}, ${top}`, c);
        }
        if (width > 0) {
            check(c.width === width && c.height === height, `${name} ${width} × ${height}`, c);
        }
        if (text !== null) {
            check(c.text === text, `${name} text`, c.text);
        }
        if (color !== null) {
            check(c.color === color, `${name} colour`, c.color);
            check(c.background === background, `${name} opaque on the background`, c.background);
        }
        check(c.size === `${size}px` && c.bold === bold, `${name} font`, c);
        // The first family named, quoted or not: WebKitGTK 2.54 (Debian 13) writes it bare.
        const first = c.family.split(',')[0].trim().replace(/^"(.*)"$/, '$1');
        check(first === 'MS Sans Serif', `${name} font family`, c.family);
        check(c.shown === isShown && c.disabled === disabled, `${name} state`, c);
    }
    const group = await page.evaluate(() => {
        const box = document.querySelector('[data-name=GroupBox1]');
        const caption = box.querySelector('.kg-caption').getBoundingClientRect();
        const line = box.querySelector('.kg-line').getBoundingClientRect();
        return {caption: box.querySelector('.kg-caption').textContent,
            onTopLine: caption.top < line.top && caption.bottom > line.top};
    });
    check(group.caption === 'Счет :' && group.onTopLine, 'the frame\'s caption on its top line',
        group);
    // The font the window is drawn in has Cyrillic letters, and every glyph of the window: no other
    // font is looked for and loaded to draw one (the close box's cross is drawn without a font).
    if (page.lacks('cdp')) {
        // Without the browser's own word for it: every text of the window measures the same in
        // the window's font as in one local font alone, which it would not if a glyph were drawn
        // from another font.
        const fonts = await page.evaluate(() => {
            const context = document.createElement('canvas').getContext('2d');
            const texts = [...document.querySelectorAll('[data-name=KaNoBu] *')]
                .filter((node) => [...node.childNodes].some((child) => child.nodeType === 3 &&
                    child.textContent.trim() !== ''));
            const width = (node, family) => {
                const style = getComputedStyle(node);
                context.font = `${style.fontWeight} ${style.fontSize} ${family}`;
                return context.measureText(node.textContent).width;
            };
            return ['Liberation Sans', 'DejaVu Sans'].filter((family) => texts.every(
                (node) => width(node, getComputedStyle(node).fontFamily) ===
                    width(node, `"${family}"`)));
        });
        check(fonts.length === 1, 'one local font with Cyrillic letters for the whole window',
            fonts);
    } else {
        const session = await page.raw.createCDPSession();
        await session.send('DOM.enable');
        await session.send('CSS.enable');
        const {root} = await session.send('DOM.getDocument');
        const {nodeIds} = await session.send('DOM.querySelectorAll',
            {nodeId: root.nodeId, selector: '[data-name=KaNoBu], [data-name=KaNoBu] *'});
        const families = new Set();
        for (const nodeId of nodeIds) {
            const {fonts} = await session.send('CSS.getPlatformFontsForNode', {nodeId});
            fonts.forEach((f) => families.add(f.familyName));
        }
        check(families.size === 1 &&
              /Liberation Sans|DejaVu Sans|MS Sans Serif/.test([...families][0]),
            'one local font with Cyrillic letters for the whole window', [...families]);
    }
    await page.close();
});

await test('rounds played with the mouse', async () => {
    const page = await open();
    let player = 0, comp = 0;
    for (let round = 0; round < 4; ++round) {
        await clickControl(page, 'Play');
        check(!(await control(page, 'Kam')).disabled, 'moves enabled');
        check((await control(page, 'Play')).disabled, 'start disabled');
        check(!(await shown(page, 'Label1')), 'the computer\'s move hidden');
        const move = moves[round % 3];
        await clickControl(page, ['Kam', 'Nog', 'Bum'][round % 3]);
        const result = (await control(page, 'Label8')).text;
        const comps = (await control(page, 'Label1')).text;
        check(messages.includes(result), 'a result', result);
        check(await shown(page, 'Label1') && moves.includes(comps), 'the computer\'s move shown');
        const beats = (a, b) => (moves.indexOf(b) - moves.indexOf(a) + 3) % 3 === 1;
        const expected = comps === move ? 'Ничья' : beats(move, comps) ? 'Вы победили' :
            'Вы проиграли';
        check(result === expected, 'the rule', {move, comps, result});
        player += result === 'Вы победили';
        comp += result === 'Вы проиграли';
        check((await control(page, 'Label4')).text === String(player), 'player score');
        check((await control(page, 'Label6')).text === String(comp), 'computer score');
        check((await control(page, 'Play')).text === 'Продолжить игру', 'continue');
        check((await control(page, 'Bum')).disabled, 'moves disabled after the move');
    }
    check((await errors(page)).length === 0, 'no page errors', await errors(page));
    await page.close();
});

await test('a round played with the keyboard, and the tab order', async () => {
    const page = await open();
    check(await page.evaluate(() => window.firstFocus) === 'Play',
        'the focus on the start button in the first frame', await page.evaluate(() => window.firstFocus));
    check(await focused(page) === 'Play', 'focus starts on the start button', await focused(page));
    await page.keyboard.press('Tab');
    check(await focused(page) === 'Button1', 'Tab to "Выход"', await focused(page));
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    check(await focused(page) === 'Play', 'Shift+Tab back', await focused(page));
    await page.keyboard.press('Escape');
    check(await shown(page, 'KaNoBu'), 'Esc does nothing');
    await page.keyboard.press('Enter');
    check(!(await control(page, 'Kam')).disabled, 'Enter started a round');
    check(await focused(page) === 'Kam', 'focus on the first move', await focused(page));
    await page.keyboard.press('Tab');
    check(await focused(page) === 'Nog', 'Tab to the next move', await focused(page));
    await page.keyboard.press('Space');
    check(messages.includes((await control(page, 'Label8')).text), 'Space made the move');
    check(await focused(page) === 'Play', 'focus back on the start button', await focused(page));
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    check(messages.includes((await control(page, 'Label8')).text) &&
          (await control(page, 'Kam')).disabled, 'Enter made a move');
    await page.close();
});

// Everything a player can see of the game window, and where the focus is.
function state(page) {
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

// The phases of a round, each reached by the mouse from a new page.
const phaseNames = ['the start', 'waiting for a move', 'after a round'];
async function inPhase(phase) {
    const page = await open();
    if (phase >= 1) {
        await clickControl(page, 'Play');
    }
    if (phase === 2) {
        await clickControl(page, 'Nog');
    }
    return page;
}

// Tab until the focus is on NAME; false if it never is.
async function tabTo(page, name) {
    for (let i = 0; i < 6; ++i) {
        if ((await focused(page)) === name) {
            return true;
        }
        await page.keyboard.press('Tab');
    }
    return (await focused(page)) === name;
}

await test('Enter and Space on every button, in every phase; keys that do nothing', async () => {
    // What a press of each button does, from the keyboard: a round started (the focus on the first
    // move), a move made (the focus back on the start button), the game ended.
    const rows = [
        [0, 'Play', 'start'], [0, 'Button1', 'end'],
        [1, 'Kam', 'move'], [1, 'Nog', 'move'], [1, 'Bum', 'move'], [1, 'Button1', 'end'],
        [2, 'Play', 'start'], [2, 'Button1', 'end'],
    ];
    for (const [phase, name, does] of rows) {
        for (const key of ['Enter', 'Space']) {
            const what = `${phaseNames[phase]}, ${key} on ${name}`;
            const page = await inPhase(phase);
            check(await tabTo(page, name), `${what}: reached by Tab`, await focused(page));
            const before = await state(page);
            // Keys that do nothing here: the window and the focus stay as they were.
            for (const idle of ['Escape', 'a', 'Delete', 'Backspace']) {
                await page.keyboard.press(idle);
                const after = await state(page);
                check(JSON.stringify(after) === JSON.stringify(before), `${what}: ${idle} does nothing`,
                    {before, after});
            }
            await page.keyboard.press(key);
            if (does === 'end') {
                const end = await ended(page);
                check(end.status === 0 && end.windows === 0, `${what}: the game ends`, end);
                await page.close();
                continue;
            }
            const after = await state(page);
            if (does === 'start') {
                check(JSON.stringify(after.enabled) === '["Kam","Nog","Bum","Button1"]' &&
                      after.move === null && after.focus === 'Kam', `${what}: a round started`, after);
            } else {
                const move = moves[['Kam', 'Nog', 'Bum'].indexOf(name)];
                check(JSON.stringify(after.enabled) === '["Play","Button1"]' &&
                      moves.includes(after.move) && messages.includes(after.result) &&
                      after.play === 'Продолжить игру' && after.focus === 'Play',
                    `${what}: the move ${move} made, the focus back on the start button`, after);
                const won = (moves.indexOf(after.move) - moves.indexOf(move) + 3) % 3 === 1;
                const expected = after.move === move ? 'Ничья' : won ? 'Вы победили' : 'Вы проиграли';
                check(after.result === expected, `${what}: by the rules`, after);
            }
            await page.close();
        }
    }
});

await test('presses by the mouse in every phase: where the focus goes, and what changes nothing', async () => {
    for (let phase = 0; phase < 3; ++phase) {
        const page = await inPhase(phase);
        const before = await state(page);
        // Presses on the window's bare background, on its labels, on its frame and on a disabled
        // button change nothing, the focus included.
        const idle = ['Label7', 'Label2', 'Label3', 'Label4', 'Label5', 'Label6', 'Label8',
            'GroupBox1', ...(phase === 1 ? ['Play'] : ['Kam', 'Nog', 'Bum'])];
        for (const name of idle) {
            await clickControl(page, name);
            const after = await state(page);
            check(JSON.stringify(after) === JSON.stringify(before),
                `${phaseNames[phase]}: a press on ${name} changes nothing`, {before, after});
        }
        const client = await page.evaluate(() => {
            const box = document.querySelector('[data-name=KaNoBu] .kw-client').getBoundingClientRect();
            return {x: box.left + 390, y: box.top + 10};
        });
        await page.mouse.click(client.x, client.y);
        check(JSON.stringify(await state(page)) === JSON.stringify(before),
            `${phaseNames[phase]}: a press on the background changes nothing`, await state(page));
        // Each enabled button pressed by the mouse: the focus where the round takes it.
        if (phase === 1) {
            for (const name of ['Kam', 'Nog', 'Bum']) {
                const again = await inPhase(1);
                await clickControl(again, name);
                check((await focused(again)) === 'Play',
                    `a click on ${name}: the focus on the start button`, await focused(again));
                await again.close();
            }
        } else {
            await clickControl(page, 'Play');
            check((await focused(page)) === 'Kam', `${phaseNames[phase]}: a click on Play: the ` +
                'focus on the first move', await focused(page));
        }
        await page.close();
    }
});

await test('the author window\'s keys: Esc hides it, any other leaves it open', async () => {
    const page = await open();
    await clickControl(page, 'Play');
    await openAuthor(page);
    for (const key of ['Enter', 'Space', 'a', 'ArrowDown', 'Delete', 'F10']) {
        await page.keyboard.press(key);
        check(await shown(page, 'Form1'), `${key} leaves it open`);
    }
    await page.keyboard.press('Escape');
    check(!(await shown(page, 'Form1')), 'Esc hides it');
    check((await focused(page)) === 'Kam', 'the focus back where it was in the game window',
        await focused(page));
    check(JSON.stringify((await state(page)).enabled) === '["Kam","Nog","Bum","Button1"]',
        'the round as it was');
    await page.close();
});

// Keys that are the browser's, not the game's: the function keys alone and with Ctrl or Alt, and
// a few of the browser's own shortcuts. Shift+F10 is the game's (its menu), as are Tab, Space,
// Enter, Esc and the Menu key.
const browserKeys = [];
for (let n = 1; n <= 12; ++n) {
    browserKeys.push([`F${n}`], ['Control', `F${n}`], ['Alt', `F${n}`]);
}
browserKeys.push(['Control', 'l'], ['Control', 't'], ['Alt', 'ArrowLeft']);

// Types KEYS (modifiers first) and says what the page did with them: whether the browser still had
// the page afterwards (a key the browser acts on may reload it or go back), and each key event as
// it reached the window at the end of its way up: its key and whether the page had called
// preventDefault on it. An event the page stopped on its way never reaches the window.
async function typeForeign(page, keys) {
    await page.evaluate(() => {
        window.testKeysSeen = [];
        if (!window.testKeysWatched) {
            window.testKeysWatched = true;
            window.addEventListener('keydown', (e) => window.testKeysSeen.push(
                {key: e.key, prevented: e.defaultPrevented}));
        }
    });
    for (const key of keys) {
        await page.keyboard.down(key);
    }
    for (const key of [...keys].reverse()) {
        await page.keyboard.up(key);
    }
    return page.evaluate(() => window.testKeysSeen ?? null).catch(() => null);
}

await test('keys the page does not own: left to the browser, changing nothing', async () => {
    // Where the focus is when the keys come: on a button and on the game window itself in each
    // phase of a round, on the menu's item, and in the author window.
    const places = [];
    for (let phase = 0; phase < 3; ++phase) {
        places.push({what: `${phaseNames[phase]}, on a button`, phase, focus: 'button'},
            {what: `${phaseNames[phase]}, on the game window`, phase, focus: 'window'});
    }
    places.push({what: 'the menu open', phase: 0, focus: 'menu'},
        {what: 'the author window open', phase: 1, focus: 'author'});
    const reach = async (place) => {
        const page = await inPhase(place.phase);
        if (place.focus === 'window') {
            await page.evaluate(() => document.querySelector('[data-name=KaNoBu]').focus());
        } else if (place.focus === 'menu') {
            await page.keyboard.down('Shift');
            await page.keyboard.press('F10');
            await page.keyboard.up('Shift');
        } else if (place.focus === 'author') {
            await openAuthor(page);
        }
        return page;
    };
    const look = async (page) => ({...await state(page), menu: (await menu(page)).shown,
        author: await shown(page, 'Form1'), page: await page.evaluate(() => document.hasFocus())});
    for (const place of places) {
        let page = await reach(place);
        let before = await look(page);
        for (const keys of browserKeys) {
            const what = `${place.what}: ${keys.join('+')}`;
            const seen = await typeForeign(page, keys);
            if (seen === null) {
                // The browser acted on it with the page itself (a reload, a step back): the key
                // was left to it.
                console.log(`     [${engine}] ${what}: the browser took the page`);
                await page.close();
                page = await reach(place);
                before = await look(page);
                continue;
            }
            const key = keys[keys.length - 1];
            check(seen.some((e) => e.key === key), `${what}: reaches the window`, seen);
            check(seen.every((e) => !e.prevented), `${what}: not kept from the browser`, seen);
            const after = await look(page);
            if (!after.page) {
                // The browser took the focus to its own parts (Firefox's F6: the address bar), and
                // the page has nothing focused meanwhile: the key was left to it.
                console.log(`     [${engine}] ${what}: the browser took the focus`);
                const rest = {...after, focus: before.focus, page: true};
                check(JSON.stringify(rest) === JSON.stringify(before), `${what}: changes nothing`,
                    {before, after});
                await page.close();
                page = await reach(place);
                before = await look(page);
                continue;
            }
            check(JSON.stringify(after) === JSON.stringify(before), `${what}: changes nothing`,
                {before, after});
        }
        // Past the page's longest timer (the long press's half second): still nothing.
        await new Promise((done) => setTimeout(done, 1000));
        const later = await look(page);
        check(JSON.stringify(later) === JSON.stringify(before), `${place.what}: nothing later`,
            {before, later});
        await page.close();
    }
});

async function menu(page) {
    return page.evaluate(() => {
        const node = document.querySelector('[role=menu]');
        const box = node.getBoundingClientRect();
        const client = document.querySelector('[data-name=KaNoBu] .kw-client')
            .getBoundingClientRect();
        return {shown: getComputedStyle(node).display !== 'none', left: box.left, top: box.top,
            width: box.width,
            clientLeft: client.left, clientTop: client.top,
            items: [...node.querySelectorAll('[role=menuitem]')].map((i) => i.textContent),
            highlighted: document.activeElement?.getAttribute('role') === 'menuitem'};
    });
}

await test('the context menu: right clicks anywhere, Shift+F10, the Menu key', async () => {
    const page = await open();
    for (const name of ['Kam', 'Label7', 'GroupBox1', 'Label4', 'Play']) {
        const at = await center(page, `[data-name="${name}"]`);
        await page.mouse.click(at.x, at.y, {button: 'right'});
        const m = await menu(page);
        check(m.shown && Math.abs(m.left - at.x) <= 1 && Math.abs(m.top - at.y) <= 1,
            `opened at the pointer over ${name}`, m);
        check(m.items.length === 1 && m.items[0] === 'Автор программы', 'its item', m.items);
        await page.keyboard.press('Escape');
        check(!(await menu(page)).shown, `Esc closes it (${name})`);
    }
    check(await focused(page) === 'Play', 'the focus is back', await focused(page));
    for (const keys of [['Shift', 'F10'], ['ContextMenu']]) {
        if (keys[0] === 'ContextMenu' && gap(page, 'menu key', 'the Menu key')) {
            continue;
        }
        for (const key of keys) {
            await page.keyboard.down(key);
        }
        for (const key of keys.reverse()) {
            await page.keyboard.up(key);
        }
        const m = await menu(page);
        check(m.shown && m.left === m.clientLeft && m.top === m.clientTop && m.highlighted,
            `${keys.join('+')} opens it at the client area's top-left, the item highlighted`, m);
        await page.keyboard.press('Escape');
    }
    await page.keyboard.down('Shift');
    await page.keyboard.press('F10');
    await page.keyboard.up('Shift');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    check(await shown(page, 'Form1'), 'Enter on the item opens the author window');
    await page.close();
});

async function authorBox(page) {
    return page.evaluate(() => {
        const win = document.querySelector('[data-name=Form1]');
        const box = win.getBoundingClientRect();
        return {left: box.left, top: box.top, width: box.width, height: box.height,
            shown: getComputedStyle(win).display !== 'none',
            view: [document.documentElement.clientWidth, document.documentElement.clientHeight]};
    });
}

const author = (name) => `[data-name=Form1] [data-name="${name}"]`;

await test('the author window: layout, dragging, Esc, presses on its background', async () => {
    const page = await open();
    check(!(await shown(page, 'Form1')), 'made hidden');
    await clickControl(page, 'Play');
    await openAuthor(page);
    let box = await authorBox(page);
    check(box.shown, 'shown from the menu');
    check(Math.abs(box.left - Math.floor((box.view[0] - box.width) / 2)) <= 1 &&
          Math.abs(box.top - Math.floor((box.view[1] - box.height) / 2)) <= 1, 'centred', box);
    const look = await page.evaluate(() => {
        const win = document.querySelector('[data-name=Form1]');
        const client = win.querySelector('.kw-client').getBoundingClientRect();
        return {caption: win.querySelector('.kw-title').textContent,
            width: client.width, height: client.height};
    });
    check(look.caption === 'Автор программы ' && look.width === 396 && look.height === 206,
        'caption and client area', look);
    const rows = [
        ['Image1', 12, 24, 100, 129, null, null, null],
        ['Label1', 128, 32, 0, 0, 'Автор  : Кельмар', black, 'auto'],
        ['Label2', 184, 64, 0, 0, ' Kelmar@Example.org', blue, 'pointer'],
        ['Label3', 208, 96, 0, 0, ' http://Kelmar.Example.net ', blue, 'pointer'],
        ['Label4', 160, 144, 0, 0, 'г.Томск', black, 'auto'],
        ['Label5', 176, 168, 0, 0, '2001 г.', black, 'auto'],
        ['Label6', 128, 64, 0, 0, 'E-mail :', black, 'auto'],
        ['Label7', 128, 96, 0, 0, 'Home Page :', black, 'auto'],
        ['Bevel1', 10, 24, 105, 129, null, null, null],
    ];
    for (const [name, left, top, width, height, text, color, cursor] of rows) {
        const c = await page.evaluate((name) => {
            const node = document.querySelector(`[data-name=Form1] [data-name="${name}"]`);
            const box = node.getBoundingClientRect();
            const inside = node.parentElement.getBoundingClientRect();
            const style = getComputedStyle(node);
            return {left: Math.round(box.left - inside.left), top: Math.round(box.top - inside.top),
                width: Math.round(box.width), height: Math.round(box.height),
                text: node.textContent, color: style.color, cursor: style.cursor};
        }, name);
        check(c.left === left && c.top === top, `${name} at ${left}, ${top}`, c);
        if (width > 0) {
            check(c.width === width && c.height === height, `${name} ${width} × ${height}`, c);
        }
        if (text !== null) {
            check(c.text === text && c.color === color && c.cursor === cursor, `${name}`, c);
        }
    }
    const painted = await pictureColours(page);
    check(painted > 20, 'the picture is drawn', painted);

    // Dragged by its caption; Esc hides it; shown again where it was left.
    const bar = await center(page, '[data-name=Form1] .kw-title');
    await page.mouse.move(bar.x, bar.y);
    await page.mouse.down();
    await page.mouse.move(bar.x - 150, bar.y + 40, {steps: 5});
    await page.mouse.up();
    const moved = await authorBox(page);
    check(Math.round(moved.left - box.left) === -150 && Math.round(moved.top - box.top) === 40,
        'dragged', {box, moved});
    await page.keyboard.press('Enter');
    check(await shown(page, 'Form1'), 'Enter leaves it open');
    await page.keyboard.press('Escape');
    check(!(await shown(page, 'Form1')), 'Esc hides it');
    await openAuthor(page);
    box = await authorBox(page);
    check(box.shown && box.left === moved.left && box.top === moved.top, 'shown where it was left',
        {box, moved});
    // Presses on the picture, the frame and the labels leave it open; on the background, by any
    // button, they close it.
    for (const name of ['Image1', 'Bevel1', 'Label1', 'Label5']) {
        await clickControl(page, author(name));
        check(await shown(page, 'Form1'), `a press on ${name} leaves it open`);
    }
    for (const button of ['left', 'right', 'middle']) {
        if (!(await shown(page, 'Form1'))) {
            await openAuthor(page);
        }
        const client = await page.evaluate(() => {
            const box = document.querySelector('[data-name=Form1] .kw-client')
                .getBoundingClientRect();
            return {x: box.right - 20, y: box.bottom - 10};
        });
        await page.mouse.click(client.x, client.y, {button});
        check(!(await shown(page, 'Form1')), `a ${button} press on the background hides it`);
        check(!(await menu(page)).shown, 'and opens no menu');
    }
    // The round in progress goes on.
    check(!(await control(page, 'Kam')).disabled && !(await shown(page, 'Label1')), 'round as it was');
    await page.close();
});

await test('the links: the mail program and a new tab that is given nothing of the game', async () => {
    const page = await open();
    await openAuthor(page);
    const landed = server.landings.length;
    await clickControl(page, author('Label2'));
    await clickControl(page, author('Label3'));
    const tab = await page.newTab(10000);
    const links = await page.evaluate(() => window.linksOpened);
    check(links.length === 2, 'two links', links);
    check(links[0]?.href === 'mailto:kelmar@example.org' && links[0]?.target === '',
        'the mail link, in the mail program', links[0]);
    check(links[1]?.href === 'http://kelmar.example.net/' && links[1]?.target === '_blank' &&
          links[1]?.rel.split(' ').includes('noopener') &&
          links[1]?.rel.split(' ').includes('noreferrer'),
        'the home page, a new tab, noopener noreferrer', links[1]);
    // The new tab: the home page's address, and neither a way back to the game (its opener) nor
    // the game's address (the referrer, in the request or in the page).
    const landing = server.landings[landed];
    check(server.landings.length === landed + 1 && landing.to === 'http://kelmar.example.net/',
        'the new tab asks for the home page', server.landings.slice(landed));
    check(landing?.referer === undefined, 'and tells no referrer', landing);
    check(tab !== null && tab.opener === null && tab.referrer === '',
        'the new tab knows nothing of the game', tab);
    check(await shown(page, 'Form1'), 'the author window stays open');
    await page.close();
});

async function ended(page) {
    await page.waitForFunction(() => window.kanobuExitStatus !== undefined, {timeout: 10000});
    return page.evaluate(() => ({status: window.kanobuExitStatus,
        windows: document.querySelectorAll('.kw').length,
        line: document.querySelector('.k-end')?.textContent,
        again: document.querySelector('.k-end a')?.href}));
}

await test('"Выход" and the close box end the game', async () => {
    for (const way of ['Button1', 'close box']) {
        const page = await open();
        await clickControl(page, 'Play');
        await openAuthor(page);
        if (way === 'Button1') {
            await clickControl(page, 'Button1');
        } else {
            const at = await center(page, '[data-name=KaNoBu] .kw-close');
            await page.mouse.click(at.x, at.y);
        }
        const end = await ended(page);
        check(end.status === 0 && end.windows === 0, `${way}: both windows gone, status 0`, end);
        check(/^Игра окончена\. Начать новую игру$/.test(end.line) &&
              end.again === `${server.origin}/`, `${way}: a new game offered`, end);
        await clickControl(page, '.k-end a');
        await ready(page);
        check((await control(page, 'Play')).text === 'Начать игру', `${way}: a new game`);
        await page.close();
    }
});

async function axTree(page) {
    const session = await page.raw.createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    const value = (p) => p?.value;
    const property = (n, name) => n.properties?.find((p) => p.name === name)?.value?.value;
    return nodes.filter((n) => !n.ignored).map((n) => ({role: value(n.role), name: value(n.name),
        backend: n.backendDOMNodeId, live: property(n, 'live'), atomic: property(n, 'atomic')}));
}

// The backend ids of an element and of everything in it.
async function backendIds(page, selector) {
    const session = await page.raw.createCDPSession();
    const {root} = await session.send('DOM.getDocument', {depth: -1});
    const {nodeId} = await session.send('DOM.querySelector', {nodeId: root.nodeId, selector});
    const {node} = await session.send('DOM.describeNode', {nodeId, depth: -1});
    const ids = [];
    const walk = (n) => {
        ids.push(n.backendNodeId);
        (n.children || []).forEach(walk);
    };
    walk(node);
    return ids;
}

await test('what screen readers are told', async () => {
    const page = await open();
    if (gap(page, 'cdp', 'the accessibility tree')) {
        await page.close();
        return;
    }
    let tree = await axTree(page);
    const has = (role, name) => tree.some((n) => n.role === role && n.name === name);
    for (const name of ['Камень', 'Ножницы', 'Бумага', 'Начать игру', 'Выход']) {
        check(has('button', name), `button ${name}`);
    }
    for (const text of ['Выбор компьютера :', 'Игрок', 'Компьютер']) {
        check(has('StaticText', text), `text ${text}`);
    }
    check(has('group', 'Счет :'), 'the score frame as a group');
    await clickControl(page, 'Play');
    const hidden = await backendIds(page, '[data-name=KaNoBu] [data-name=Label1]');
    tree = await axTree(page);
    check(!tree.some((n) => hidden.includes(n.backend)), 'nothing of the hidden move');
    await clickControl(page, 'Kam');
    await page.waitForFunction(() => document.querySelector('[data-name=KaNoBu] .k-live')
        .textContent !== '');
    tree = await axTree(page);
    const result = (await control(page, 'Label8')).text;
    const live = tree.find((n) => n.live === 'polite' && n.atomic === true);
    check(live !== undefined, 'a polite live region, read whole', tree.filter((n) => n.live));
    const news = await page.evaluate(() => document.querySelector('[data-name=KaNoBu] .k-live')
        .textContent);
    check(news.includes(result), 'the live region tells the result', news);
    check(tree.some((n) => hidden.includes(n.backend)), 'the move once shown');
    await page.keyboard.down('Shift');
    await page.keyboard.press('F10');
    await page.keyboard.up('Shift');
    tree = await axTree(page);
    check(has('menu', '') || tree.some((n) => n.role === 'menu'), 'the menu as a menu');
    check(has('menuitem', 'Автор программы'), 'its item');
    await page.keyboard.press('Enter');
    tree = await axTree(page);
    const dialog = tree.find((n) => n.role === 'dialog');
    check(dialog !== undefined && dialog.name.trim() === 'Автор программы', 'the author dialog',
        dialog);
    const modal = await page.evaluate(() => document.querySelector('[data-name=Form1]')
        .getAttribute('aria-modal'));
    check(modal === 'false', 'not modal', modal);
    await page.close();
});

await test('screen readers hear each round, the same news twice in a row too', async () => {
    const page = await open();
    // Every state of the game window's live region, in order.
    await page.evaluate(() => {
        const live = document.querySelector('[data-name=KaNoBu] .k-live');
        window.heard = [];
        new MutationObserver(() => window.heard.push(live.textContent))
            .observe(live, {childList: true, characterData: true, subtree: true});
    });
    // Rounds drawn on purpose (the move the computer drew, read from its hidden label), until two
    // in a row have had the same move and so the same news; then one won.
    const expected = [];
    let repeated = false;
    for (let round = 0; round < 40 && expected.length < 40; ++round) {
        await clickControl(page, 'Play');
        const drawn = await page.evaluate(
            () => document.querySelector('[data-name=KaNoBu] [data-name=Label1]').textContent);
        const mine = repeated ? moves[(moves.indexOf(drawn) + 2) % 3] : drawn;
        await clickControl(page, ['Kam', 'Nog', 'Bum'][moves.indexOf(mine)]);
        const score = [(await control(page, 'Label4')).text, (await control(page, 'Label6')).text];
        expected.push(`Выбор компьютера : ${drawn}. ${(await control(page, 'Label8')).text}. ` +
            `Счет ${score[0]} : ${score[1]}`);
        await page.waitForFunction((count) => window.heard.filter((t) => t !== '').length >= count,
            {timeout: 5000}, expected.length);
        if (repeated) {
            break;
        }
        repeated = expected.length >= 2 && expected.at(-1) === expected.at(-2);
    }
    check(repeated, 'two rounds in a row with the same news', expected);
    check(expected.at(-1).includes('Вы победили. Счет 1 : 0'), 'the won round\'s news',
        expected.at(-1));
    const heard = await page.evaluate(() => window.heard);
    // Each round: the region emptied (it is empty to begin with), then its news, once; the same
    // news again is news again.
    const rounds = [];
    for (let i = 0; i < heard.length; ++i) {
        if (heard[i] !== '') {
            check(i === 0 || heard[i - 1] === '', `news ${rounds.length + 1} not after an empty region`,
                heard.slice(Math.max(0, i - 2), i + 1));
            rounds.push(heard[i]);
        }
    }
    check(JSON.stringify(rounds) === JSON.stringify(expected), 'the news of each round, in order',
        {rounds, expected});
    await page.close();
});

await test('twice the density: the picture at the device\'s resolution', async () => {
    const page = await open({scale: 2});
    if (gap(page, 'density', 'a screen of twice the density')) {
        await page.close();
        return;
    }
    await openAuthor(page);
    const canvas = await page.evaluate(() => {
        const node = document.querySelector('[data-name=Image1]');
        const box = node.getBoundingClientRect();
        return {ratio: devicePixelRatio, width: node.width, height: node.height,
            cssWidth: box.width, cssHeight: box.height};
    });
    check(canvas.ratio === 2 && canvas.width === 200 && canvas.height === 258 &&
          canvas.cssWidth === 100 && canvas.cssHeight === 129, 'the canvas', canvas);
    const shot = await page.screenshot({clip: {x: 0, y: 0, width: 10, height: 10}});
    check(shot.length > 0, 'a screenshot at twice the density');
    await page.close();
});

// The decoder's code waits until the game window's first frame is on the screen. A page that cannot
// fetch it still plays, and shows the author window with the picture's place empty.
await test('the picture decoder: fetched once the first frame is on the screen, and done without', async () => {
    let page = await open();
    const order = await page.evaluate(() => ({nextFrame: window.nextFrameAt,
        decoder: performance.getEntriesByType('resource')
            .find((entry) => entry.name.endsWith('/kanobu-picture.js'))?.startTime}));
    // Not before it (a browser's clock may have no finer grain than a millisecond).
    check(order.nextFrame !== undefined && order.decoder >= order.nextFrame,
        'the decoder asked for once the first frame is on the screen', order);
    await page.close();

    const without = await serve(folder, {refuse: ['/kanobu-picture.js', '/kanobu-picture.wasm']});
    page = await open({origin: without.origin});
    await openAuthor(page);
    const picture = await page.evaluate(() => {
        const canvas = document.querySelector('[data-name=Image1]');
        const box = canvas.getBoundingClientRect();
        return {shown: getComputedStyle(document.querySelector('[data-name=Form1]')).display !==
            'none', width: canvas.width, place: [Math.round(box.width), Math.round(box.height)]};
    });
    check(picture.shown && picture.width === 0 && picture.place.join() === '100,129',
        'the author window, with the picture\'s place empty', picture);
    await page.keyboard.press('Escape');
    await clickControl(page, 'Play');
    await clickControl(page, 'Kam');
    check(moves.includes((await control(page, 'Label1')).text), 'a round played after it');
    check((await errors(page)).length === 0, 'no page errors', await errors(page));
    await page.close();
    await without.close();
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

// axe-core, the accessibility checker most web teams use, in each phase of the game. What it may
// report: the contrast of the texts whose colours the game fixes (green, red and blue on the
// window's colour), and only where the player has not asked for more contrast.
const axeSource = fs.readFileSync(new URL('node_modules/axe-core/axe.min.js', import.meta.url),
    'utf8');
const fixedColours = ['Label7', 'Label1', 'Label8', 'Label2', 'Label3'];

async function axe(page) {
    await page.evaluate((source) => {
        if (!window.axe) {
            const script = document.createElement('script');
            script.textContent = source;
            document.head.appendChild(script);
        }
    }, axeSource);
    return page.evaluate(async () => {
        const found = await window.axe.run(document, {resultTypes: ['violations']});
        return found.violations.map((v) => ({id: v.id, impact: v.impact,
            nodes: v.nodes.map((n) => n.target.join(' '))}));
    });
}

// The game's phases, one after the other, each given to LOOK.
async function phases(page, look) {
    await look('the start');
    await clickControl(page, 'Play');
    await look('waiting for a move');
    await clickControl(page, 'Kam');
    await look('after a round');
    await page.keyboard.down('Shift');
    await page.keyboard.press('F10');
    await page.keyboard.up('Shift');
    await look('the menu open');
    await page.keyboard.press('Enter');
    await look('the author window shown');
}

await test('axe-core in every phase: nothing but the contrast of the fixed colours', async () => {
    const page = await open();
    await phases(page, async (phase) => {
        for (const v of await axe(page)) {
            const fixed = v.id === 'color-contrast' && v.nodes.every((node) =>
                fixedColours.some((name) => node.endsWith(`[data-name="${name}"]`)));
            check(fixed, `${phase}: ${v.id} (${v.impact})`, v.nodes);
        }
    });
    await page.close();
});

await test('axe-core with more contrast asked for, and with forced colours: nothing', async () => {
    for (const feature of [{name: 'prefers-contrast', value: 'more'},
        {name: 'forced-colors', value: 'active'}]) {
        // Emulated in the page; or, where the driver cannot, a browser started with it.
        let page = await open();
        let within = null;
        if (page.lacks('media') && !page.lacks('media at start')) {
            await page.close();
            within = await launch(engine, {media: feature});
            page = await open({within});
        } else if (gap(page, 'media', `${feature.name}: ${feature.value}`)) {
            await page.close();
            return;
        } else {
            await page.emulateMedia([feature]);
        }
        const matches = await page.evaluate((query) => matchMedia(query).matches,
            `(${feature.name}: ${feature.value})`);
        check(matches, `${feature.name}: ${feature.value} in force`);
        await phases(page, async (phase) => {
            const found = await axe(page);
            check(found.length === 0, `${feature.name}: ${feature.value}, ${phase}`, found);
        });
        await page.close();
        await within?.close();
    }
});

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
        check(Math.abs(play.left - game.left - (168 + 4) * scale) <= 1,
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
    const bar = await center(page, '[data-name=Form1] .kw-title');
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
        const grab = await touchPoint(page, '[data-name=Form1] .kw-title', 0.3, 0.5);
        const to = {x: grab.x - 20, y: grab.y + 60};
        await page.touch.drag(grab, to);
        const after = await onScreen(page, 'Form1');
        check(Math.abs(after.left - before.left - (to.x - grab.x)) <= 1 &&
              Math.abs(after.top - before.top - (to.y - grab.y)) <= 1,
            `${size}: the author window follows the finger`, {before, after, grab, to});
        await tap('[data-name=Form1] [data-name=Label5]');
        check(await shown(page, 'Form1'), `${size}: a tap on a label leaves it open`);
        const background = await page.evaluate(() => {
            const box = document.querySelector('[data-name=Form1] .kw-client')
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
                const box = document.querySelector('[data-name=KaNoBu] .kw-client')
                    .getBoundingClientRect();
                return {x: Math.round(box.right - 12), y: Math.round(box.top + 10)};
            });
            await (phone ? page.touch.tap(at.x, at.y) : page.mouse.click(at.x, at.y));
        } else {
            await press(target === 'caption' ? '[data-name=KaNoBu] .kw-title' :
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

await browser.close();
await server.close();
finish();
