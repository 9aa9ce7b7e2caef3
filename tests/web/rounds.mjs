// Rounds and keys, in one browser engine: rounds played with the mouse and with the keyboard, the tab
// order, Enter and Space on every button in every phase of a round, keys and presses that change
// nothing, where the focus goes, and the keys the page leaves to the browser.
//   node rounds.mjs ENGINE PAGE-FOLDER      (ENGINE: chromium, firefox or webkit)
import {
    clickControl, control, ended, errors, focused, game, menu, messages, moves, openAuthor,
    pageTests, phaseNames, shown, state, tabTo,
} from './lib.mjs';

const [engine, folder] = process.argv.slice(2);
const {check, test, finish, open} = await pageTests(engine, folder);
const {results} = game;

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
        const expected = comps === move ? results.draw : beats(move, comps) ?
            results.playerWins : results.computerWins;
        check(result === expected, 'the rule', {move, comps, result});
        player += result === results.playerWins;
        comp += result === results.computerWins;
        check((await control(page, 'Label4')).text === String(player), 'player score');
        check((await control(page, 'Label6')).text === String(comp), 'computer score');
        check((await control(page, 'Play')).text === game.continue, 'continue');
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

// The phases of a round, each reached by the mouse from a new page.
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
                      after.play === game.continue && after.focus === 'Play',
                    `${what}: the move ${move} made, the focus back on the start button`, after);
                const won = (moves.indexOf(after.move) - moves.indexOf(move) + 3) % 3 === 1;
                const expected = after.move === move ? results.draw : won ? results.playerWins :
                    results.computerWins;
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
            const box = document.querySelector('[data-name=KaNoBu] .k-window-client').getBoundingClientRect();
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

await finish();
