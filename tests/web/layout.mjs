// The game window as a player first sees it, in one browser engine: the page's title, the window's
// caption and client area in the middle of the page, every control's place, size, text, colour, font
// and state against the game window's table (tests/common/game.json), one local font for every
// glyph, and the author window's picture on a screen of twice the density.
//   node layout.mjs ENGINE PAGE-FOLDER      (ENGINE: chromium, firefox or webkit)
import {authorWindow, control, game, gameWindow, openAuthor, pageTests, row} from './lib.mjs';

const [engine, folder] = process.argv.slice(2);
const {check, gap, test, finish, open} = await pageTests(engine, folder);
const {background} = gameWindow;

await test('the title, the caption and the window in the middle of the page', async () => {
    const page = await open();
    check(await page.title() === game.title, 'title', await page.title());
    const look = await page.evaluate(() => {
        const win = document.querySelector('[data-name=KaNoBu]');
        const box = win.getBoundingClientRect();
        const client = win.querySelector('.k-window-client').getBoundingClientRect();
        return {caption: win.querySelector('.k-window-title').textContent, left: box.left, top: box.top,
            width: box.width, height: box.height, clientWidth: client.width,
            clientHeight: client.height, close: !!win.querySelector('.k-window-caption button'),
            background: getComputedStyle(win.querySelector('.k-window-client')).backgroundColor,
            view: [document.documentElement.clientWidth, document.documentElement.clientHeight]};
    });
    check(look.caption === gameWindow.caption, 'caption', look.caption);
    check(look.clientWidth === gameWindow.clientWidth &&
          look.clientHeight === gameWindow.clientHeight, 'client area', look);
    check(look.close, 'close box');
    check(look.background === background, 'background', look.background);
    check(Math.abs(look.left - Math.floor((look.view[0] - look.width) / 2)) <= 1 &&
          Math.abs(look.top - Math.floor((look.view[1] - look.height) / 2)) <= 1, 'centred', look);
    await page.close();
});

await test('the game window\'s layout', async () => {
    const page = await open();
    // name, left, top, width, height (0: sized to the text), text (a frame's: its caption, below),
    // colour (a label's), size, bold, shown, disabled
    const rows = gameWindow.controls.map((c) => [c.name, c.left, c.top, c.width, c.height,
        c.kind === 'frame' ? null : c.text, c.kind === 'label' ? c.color : null, c.size, c.bold,
        c.shown, !c.enabled]);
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
        check(first === gameWindow.font.family, `${name} font family`, c.family);
        check(c.shown === isShown && c.disabled === disabled, `${name} state`, c);
    }
    const group = await page.evaluate(() => {
        const box = document.querySelector('[data-name=GroupBox1]');
        const caption = box.querySelector('.k-group-box-caption').getBoundingClientRect();
        const line = box.querySelector('.k-group-box-line').getBoundingClientRect();
        return {caption: box.querySelector('.k-group-box-caption').textContent,
            onTopLine: caption.top < line.top && caption.bottom > line.top};
    });
    check(group.caption === row(gameWindow, 'GroupBox1').text && group.onTopLine,
        'the frame\'s caption on its top line', group);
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
    const picture = row(authorWindow, 'Image1');
    check(canvas.ratio === 2 && canvas.width === 2 * picture.width &&
          canvas.height === 2 * picture.height && canvas.cssWidth === picture.width &&
          canvas.cssHeight === picture.height, 'the canvas', canvas);
    const shot = await page.screenshot({clip: {x: 0, y: 0, width: 10, height: 10}});
    check(shot.length > 0, 'a screenshot at twice the density');
    await page.close();
});

await finish();
