// The context menu and the author window, in one browser engine: the menu by right clicks, Shift+F10
// and the Menu key; the author window's layout, dragging, keys and presses; its picture, and the
// picture decoder fetched once the first frame is on the screen, the page playing without it.
//   node author.mjs ENGINE PAGE-FOLDER      (ENGINE: chromium, firefox or webkit)
import {
    author, authorWindow, center, clickControl, control, errors, focused, gameWindow, menu, moves,
    openAuthor, pageTests, pictureColours, row, serve, shown, state,
} from './lib.mjs';

const [engine, folder] = process.argv.slice(2);
const {check, gap, test, finish, open} = await pageTests(engine, folder);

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

await test('the context menu: right clicks anywhere, Shift+F10, the Menu key', async () => {
    const page = await open();
    for (const name of ['Kam', 'Label7', 'GroupBox1', 'Label4', 'Play']) {
        const at = await center(page, `[data-name="${name}"]`);
        await page.mouse.click(at.x, at.y, {button: 'right'});
        const m = await menu(page);
        check(m.shown && Math.abs(m.left - at.x) <= 1 && Math.abs(m.top - at.y) <= 1,
            `opened at the pointer over ${name}`, m);
        check(JSON.stringify(m.items) === JSON.stringify(gameWindow.menu), 'its item', m.items);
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
        const client = win.querySelector('.k-window-client').getBoundingClientRect();
        return {caption: win.querySelector('.k-window-title').textContent,
            width: client.width, height: client.height};
    });
    check(look.caption === authorWindow.caption && look.width === authorWindow.clientWidth &&
          look.height === authorWindow.clientHeight, 'caption and client area', look);
    // name, left, top, width, height (0: sized to the text), and a label's text, colour and
    // cursor (a link's: a pointing hand)
    const rows = authorWindow.controls.map((c) => [c.name, c.left, c.top, c.width, c.height,
        ...(c.kind === 'label' ? [c.text, c.color, c.link === null ? 'auto' : 'pointer'] :
            [null, null, null])]);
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
    const bar = await center(page, '[data-name=Form1] .k-window-title');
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
            const box = document.querySelector('[data-name=Form1] .k-window-client')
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
    const place = row(authorWindow, 'Image1');
    check(picture.shown && picture.width === 0 &&
          picture.place.join() === `${place.width},${place.height}`,
        'the author window, with the picture\'s place empty', picture);
    await page.keyboard.press('Escape');
    await clickControl(page, 'Play');
    await clickControl(page, 'Kam');
    check(moves.includes((await control(page, 'Label1')).text), 'a round played after it');
    check((await errors(page)).length === 0, 'no page errors', await errors(page));
    await page.close();
    await without.close();
});

await finish();
