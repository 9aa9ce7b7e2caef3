// The pictures of the web page for docs/: the game window after one round (web-game-window.png),
// the author window (web-author-window.png), and the game on a phone's screen of 360 × 740 after a
// round (web-phone.png), in Debian's headless Chromium.
//   node screenshot.mjs PAGE-FOLDER DOCS-FOLDER
import path from 'node:path';
import {launch, serve} from './lib.mjs';

const [folder, docs] = process.argv.slice(2);
const server = await serve(folder, {hooks: false});
const browser = (await launch('chromium')).puppeteer;
try {
    const page = await browser.newPage();
    await page.setViewport({width: 1024, height: 768});
    await page.goto(`${server.origin}/`);
    await page.waitForSelector('[data-name=Form1]');
    const press = async (selector, options) => {
        const box = await (await page.$(selector)).boundingBox();
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, options);
    };
    await press('[data-name=Play]');
    await press('[data-name=Nog]');
    await page.mouse.move(5, 5);
    const game = await page.$('[data-name=KaNoBu]');
    await game.screenshot({path: path.join(docs, 'web-game-window.png')});
    await press('[data-name=KaNoBu] [data-name=Label7]', {button: 'right'});
    await press('[data-name=N1]');
    await page.mouse.move(5, 5);
    const author = await page.$('[data-name=Form1]');
    await author.screenshot({path: path.join(docs, 'web-author-window.png')});
    const phone = await browser.newPage();
    await phone.emulate({viewport: {width: 360, height: 740, deviceScaleFactor: 2, isMobile: true,
        hasTouch: true}, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
    await phone.goto(`${server.origin}/`);
    await phone.waitForSelector('[data-name=Form1]');
    for (const name of ['Play', 'Bum']) {
        const box = await (await phone.$(`[data-name=${name}]`)).boundingBox();
        await phone.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    }
    await phone.screenshot({path: path.join(docs, 'web-phone.png')});
} finally {
    await browser.close();
    await server.close();
}
