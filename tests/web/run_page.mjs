// Runs a test program built for the web in a page of headless Chromium, with the program's
// arguments: its output is printed here and its exit status is this script's.
//   node run_page.mjs PROGRAM.js [ARGUMENT...]
import fs from 'node:fs';
import path from 'node:path';
import {launch, serve} from './lib.mjs';

// The page's picture decoder, where it is beside the program, is fetched before the program runs, as
// the game's page has it before it makes the author window.
const [program, ...args] = process.argv.slice(2);
const folder = path.dirname(path.resolve(program));
const decoder = fs.existsSync(path.join(folder, 'kanobu-picture.js'));
// The windows' style sheet, which the game's page carries in itself.
const styleSheet =
    fs.readFileSync(new URL('../../platform/web/windows.css', import.meta.url), 'utf8');
const page = `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>test</title>
<style>${styleSheet}</style></head>
<body>${decoder ? '<script src="kanobu-picture.js"></script>' : ''}<script>
var Module = {
    arguments: ${JSON.stringify(args)},
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onExit: function (status) { window.testStatus = status; },
    onAbort: function (what) { window.testStatus = 'aborted: ' + what; }
};
(${decoder} ? KanobuPicture() : Promise.resolve(undefined)).then(function (decoder) {
    Module.pictureDecoder = decoder;
    var script = document.createElement('script');
    script.src = ${JSON.stringify(path.basename(program))};
    document.body.appendChild(script);
}, function (error) { window.testStatus = 'the picture decoder did not load: ' + error; });
</script></body></html>`;

const server = await serve(folder, {'/': page});
const browser = await launch();
let status = 1;
try {
    const tab = await browser.newPage();
    tab.on('console', (message) => console.log(message.text()));
    tab.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    await tab.goto(`${server.origin}/`);
    await tab.waitForFunction(() => window.testStatus !== undefined, {timeout: 240000});
    const result = await tab.evaluate(() => window.testStatus);
    status = typeof result === 'number' ? result : 1;
    if (typeof result !== 'number') {
        console.log(result);
    }
} catch (error) {
    console.log(`the test page did not finish: ${error.message}`);
} finally {
    await browser.close();
    await server.close();
}
process.exit(status);
