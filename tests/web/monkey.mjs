// Seeded random real input on the web page, as a restless player gives it: clicks anywhere and on
// the controls, right presses, keys, the context menu and its item, drags of both windows by their
// captions, presses on the author window. After every action the page must be in one of the game's
// phases, as the game window's controls show it; the score only grows, by one a round; the
// computer's move is never readable before the player's; no script error. When the game has been
// ended («Выход», the close box), the page must say so, and a new game is opened. The seed is printed
// first, so that a failing run can be played again.
//   node monkey.mjs ENGINE PAGE-FOLDER [SECONDS] [SEED]      (ENGINE: chromium, firefox or webkit)
import {game, launch, openGame, serve} from './lib.mjs';

const [engine, folder, secondsArgument, seedArgument] = process.argv.slice(2);
const seconds = Number(secondsArgument || 60);
const seed = Number(seedArgument || Date.now() % 1000000);
const replay = `node monkey.mjs ${engine} ${folder} ${seconds} ${seed}`;
console.log(`monkey in ${engine}: seed ${seed}, ${seconds} s (${replay})`);

// mulberry32: a small generator that a seed fully decides.
let state = seed >>> 0;
function random() {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (list) => list[Math.floor(random() * list.length)];
const between = (low, high) => low + random() * (high - low);

const server = await serve(folder);
const browser = await launch(engine);
const width = 1024, height = 768;

// The links the page opens go to a page of the test server (lib.mjs), in tabs of their own.
const open = () => openGame(browser, server.origin, {viewport: {width, height}});

// What the page shows of the game: the states of its controls, read as a player (or a screen
// reader) could read them.
function look(page) {
    return page.evaluate(() => {
        const node = (name) => document.querySelector(`[data-name="${name}"]`);
        const visible = (element) => element !== null && element.offsetParent !== null &&
            getComputedStyle(element).display !== 'none' &&
            getComputedStyle(element).visibility !== 'hidden';
        const game = node('KaNoBu');
        const endLine = document.querySelector('.k-end')?.textContent ?? null;
        if (!visible(game)) {  // ended: the windows are gone, or going
            return {ended: true, endLine};
        }
        const buttons = {};
        for (const name of ['Kam', 'Nog', 'Bum', 'Play', 'Button1']) {
            buttons[name] = {enabled: !node(name).disabled, text: node(name).textContent};
        }
        return {
            ended: false,
            buttons,
            move: {text: node('Label1').textContent, shown: visible(node('Label1'))},
            message: node('Label8').textContent,
            player: node('Label4').textContent,
            computer: node('Label6').textContent,
            author: visible(node('Form1')),
            menu: visible(node('PopupMenu1')),
        };
    });
}

const failures = [];
function check(condition, what, detail) {
    if (!condition) {
        failures.push(`${what}${detail === undefined ? '' : `: ${JSON.stringify(detail)}`}`);
    }
}

// The page's first sentence once the game is over.
const gameOver = game.pageEnded.slice(0, game.pageEnded.indexOf('.') + 1);

// The phase table of the game window, and what may change from one action to the next.
function checkPhase(before, now, action) {
    const where = `after ${action}`;
    if (now.ended) {
        check(now.endLine !== null && now.endLine.startsWith(gameOver),
            `${where}: the game window is gone and the page does not say that the game is over`, now);
        return;
    }
    const {Kam, Nog, Bum, Play, Button1} = now.buttons;
    const waiting = Kam.enabled;
    check(Nog.enabled === waiting && Bum.enabled === waiting,
        `${where}: the three move buttons are not in one state`, now.buttons);
    check(Play.enabled === !waiting, `${where}: the start button and the moves are both ${
        waiting ? 'enabled' : 'disabled'}`, now.buttons);
    check(Button1.enabled, `${where}: «Выход» is disabled`);
    check(!(waiting && now.move.shown), `${where}: the computer's move is shown before the player's`,
        now.move);
    const player = Number(now.player), computer = Number(now.computer);
    check(Number.isInteger(player) && Number.isInteger(computer) && player >= 0 && computer >= 0,
        `${where}: the score does not read as two numbers`, [now.player, now.computer]);
    if (before === null || before.ended) {
        return;
    }
    const grown = player + computer - Number(before.player) - Number(before.computer);
    check(player >= Number(before.player) && computer >= Number(before.computer),
        `${where}: a score went down`, [before.player, before.computer, now.player, now.computer]);
    check(grown === 0 || grown === 1, `${where}: the score grew by ${grown}`);
    const moved = before.buttons.Kam.enabled && !waiting;  // a round was decided
    check(grown === 0 || moved, `${where}: the score grew without a move`);
    if (moved) {
        check(now.move.shown && now.message !== '', `${where}: a decided round shows no result`, now);
        check(Play.text === game.continue, `${where}: the start button reads ${Play.text}`);
    }
    if (before.buttons.Play.text === game.continue) {
        check(Play.text === game.continue, `${where}: the start button reads ${Play.text} again`);
    }
}

// The point of a part of the page, somewhere inside it, or null when it is not shown.
function somewhereIn(page, selector, spread = 0.8) {
    return page.evaluate((selector) => {
        const node = document.querySelector(selector);
        if (node === null || node.offsetParent === null) {
            return null;
        }
        const box = node.getBoundingClientRect();
        return {left: box.left, top: box.top, width: box.width, height: box.height};
    }, selector).then((box) => {
        if (box === null) {
            return null;
        }
        const at = {x: box.left + box.width * (0.5 + (random() - 0.5) * spread),
            y: box.top + box.height * (0.5 + (random() - 0.5) * spread)};
        // A part dragged out of the view is out of the pointer's reach.
        return at.x >= 0 && at.y >= 0 && at.x < width && at.y < height ? at : null;
    });
}

// What this engine's driver cannot give, said once: the Menu key (Shift+F10 is given instead), and
// where a right or middle press would stay held, those presses (Shift+F10 and a left press instead).
const probe = await browser.newPage();
const noMenuKey = probe.lacks('menu key'), noRelease = probe.lacks('button release');
await probe.close();
for (const [lack, what] of [[noMenuKey, 'the Menu key'], [noRelease, 'right and middle presses']]) {
    if (lack) {
        console.log(`gap  [${engine}] monkey: ${what} not given: ${lack}`);
    }
}
const keys = ['Tab', 'Enter', 'Space', 'Escape', 'ArrowDown', 'ArrowUp', 'Home', 'End', 'a',
    noMenuKey ? 'F10' : 'ContextMenu', 'F10'];
// A right press: the menu from Shift+F10 where the driver cannot give one.
async function rightPress(page, at, button = 'right') {
    if (!noRelease || button === 'left') {
        await page.mouse.click(at.x, at.y, {button});
    } else if (button === 'right') {
        await page.keyboard.down('Shift');
        await page.keyboard.press('F10');
        await page.keyboard.up('Shift');
    } else {
        await page.mouse.click(at.x, at.y);
    }
}
const actions = [
    // A click anywhere on the page, the windows included.
    [3, 'a click anywhere', async (page) => {
        await page.mouse.click(between(0, width), between(0, height));
    }],
    // A click on one of the game window's controls, enabled or not; «Выход» less often, or the
    // game would end before it is played.
    [8, 'a click on a control', async (page) => {
        const name = pick(['Play', 'Play', 'Kam', 'Nog', 'Bum', 'Label1', 'Label8', 'GroupBox1',
            'Label4', 'Button1'].slice(0, random() < 0.1 ? 10 : 9));
        const at = await somewhereIn(page, `[data-name=${name}]`);
        if (at) {
            await page.mouse.click(at.x, at.y);
        }
        return name;
    }],
    [2, 'a right press on the game window', async (page) => {
        const at = await somewhereIn(page, '[data-name=KaNoBu] .k-window-client', 1);
        if (at) {
            await rightPress(page, at);
        }
    }],
    [2, 'the menu item', async (page) => {
        const at = await somewhereIn(page, '[data-name=N1]');
        if (at) {
            await page.mouse.click(at.x, at.y);
        }
    }],
    [6, 'a key', async (page) => {
        const key = pick(keys);
        const shift = key === 'F10' || random() < 0.2;
        if (shift) {
            await page.keyboard.down('Shift');
        }
        await page.keyboard.press(key);
        if (shift) {
            await page.keyboard.up('Shift');
        }
        return `${shift ? 'Shift+' : ''}${key}`;
    }],
    [1, 'a drag of a window by its caption', async (page) => {
        const name = pick(['KaNoBu', 'Form1']);
        const at = await somewhereIn(page, `[data-name=${name}] .k-window-title`);
        if (at) {
            await page.mouse.move(at.x, at.y);
            await page.mouse.down();
            // Within the view: a pointer cannot leave it.
            const inside = (value, size) => Math.min(size - 1, Math.max(0, value));
            await page.mouse.move(inside(at.x + between(-200, 200), width),
                inside(at.y + between(-150, 150), height), {steps: 3});
            await page.mouse.up();
        }
        return name;
    }],
    [2, 'a press on the author window', async (page) => {
        const at = await somewhereIn(page, '[data-name=Form1] .k-window-client', 1);
        if (at) {
            await rightPress(page, at, pick(['left', 'left', 'right', 'middle']));
        }
    }],
];
const weights = actions.reduce((sum, [weight]) => sum + weight, 0);
function nextAction() {
    let at = random() * weights;
    for (const action of actions) {
        at -= action[0];
        if (at < 0) {
            return action;
        }
    }
    return actions[actions.length - 1];
}

let page = await open();
let before = await look(page);
checkPhase(null, before, 'the start');
let count = 0, rounds = 0, games = 1;
const end = Date.now() + seconds * 1000;
try {
    while (Date.now() < end && failures.length === 0) {
        const [, what, act] = nextAction();
        const detail = await act(page);
        ++count;
        let now = await look(page);
        if (now.ended) {  // the page says so once the program's run is over
            await page.waitForFunction(() => document.querySelector('.k-end') !== null,
                {timeout: 5000}).catch(() => {});
            now = await look(page);
        }
        const action = `action ${count} (${what}${detail ? `: ${detail}` : ''})`;
        checkPhase(before, now, action);
        const errors = await page.evaluate(() => window.testErrors);
        check(errors.length === 0, `${action}: a script error`, errors);
        if (!now.ended && before && !before.ended && before.buttons.Kam.enabled &&
            !now.buttons.Kam.enabled) {
            ++rounds;
        }
        before = now;
        if (now.ended) {
            await page.close();
            page = await open();
            before = await look(page);
            ++games;
        }
    }
} catch (error) {
    failures.push(`action ${count}: ${error.stack || error}`);
} finally {
    await page?.close().catch(() => {});
    await browser.close();
    await server.close();
}
console.log(`monkey: ${count} actions, ${rounds} rounds decided, ${games} games`);
if (failures.length === 0) {
    check(count > 100 && rounds > 5, 'the monkey played too little to say anything', {count, rounds});
}
for (const failure of failures) {
    console.log(`FAIL [${engine}]: ${failure}`);
}
if (failures.length > 0) {
    console.log(`monkey: seed ${seed} fails in ${engine}; play it again with ${replay}`);
}
console.log(`${failures.length === 0 ? 1 : 0} passed, ${failures.length === 0 ? 0 : 1} failed`);
process.exit(failures.length === 0 ? 0 : 1);
