// What assistive technology gets of the page, in one browser engine: the accessibility tree that
// screen readers are told (CDP), the live region's news of each round, and axe-core in every phase,
// with more contrast asked for and with forced colours too.
//   node accessibility.mjs ENGINE PAGE-FOLDER      (ENGINE: chromium, firefox or webkit)
import fs from 'node:fs';
import {
    authorWindow, clickControl, control, game, gameWindow, launch, moves, news, pageTests, row,
} from './lib.mjs';

const [engine, folder] = process.argv.slice(2);
const {check, gap, test, finish, open} = await pageTests(engine, folder);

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
    const text = (name) => row(gameWindow, name).text;
    for (const name of ['Kam', 'Nog', 'Bum', 'Play', 'Button1'].map(text)) {
        check(has('button', name), `button ${name}`);
    }
    for (const label of ['Label7', 'Label2', 'Label3'].map(text)) {
        check(has('StaticText', label), `text ${label}`);
    }
    check(has('group', text('GroupBox1')), 'the score frame as a group');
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
    check(has('menuitem', gameWindow.menu[0]), 'its item');
    await page.keyboard.press('Enter');
    tree = await axTree(page);
    const dialog = tree.find((n) => n.role === 'dialog');
    check(dialog !== undefined && dialog.name.trim() === authorWindow.caption.trim(),
        'the author dialog', dialog);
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
        expected.push(news({move: drawn, result: (await control(page, 'Label8')).text,
            player: score[0], computer: score[1]}));
        await page.waitForFunction((count) => window.heard.filter((t) => t !== '').length >= count,
            {timeout: 5000}, expected.length);
        if (repeated) {
            break;
        }
        repeated = expected.length >= 2 && expected.at(-1) === expected.at(-2);
    }
    check(repeated, 'two rounds in a row with the same news', expected);
    check(moves.some((move) => expected.at(-1) === news({move, result: game.results.playerWins,
        player: 1, computer: 0})), 'the won round\'s news', expected.at(-1));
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

// axe-core, the accessibility checker most web teams use, in each phase of the game. What it may
// report: the contrast of the texts whose colours the game fixes (green, red and blue on the
// window's colour), and only where the player has not asked for more contrast.
const axeSource = fs.readFileSync(new URL('node_modules/axe-core/axe.min.js', import.meta.url),
    'utf8');
// The controls of both windows whose colour is the game's own, not the desktop's window text.
const fixedColours = [...gameWindow.controls, ...authorWindow.controls]
    .filter((c) => !c.windowText).map((c) => c.name);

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

await finish();
