// Runs a test program built for the web in a page of a browser engine, with the program's
// arguments: its output is printed here and its exit status is this script's.
//   node run_page.mjs ENGINE PROGRAM.js [ARGUMENT...]      (ENGINE: chromium, firefox or webkit)
import fs from 'node:fs';
import path from 'node:path';
import {hooksPath, launch, serve} from './lib.mjs';

// The page's picture decoder, where it is beside the program, is fetched before the program runs, as
// the game's page has it before it makes the author window.
const [engine, program, ...args] = process.argv.slice(2);
const folder = path.dirname(path.resolve(program));
const decoder = fs.existsSync(path.join(folder, 'kanobu-picture.js'));
// The windows' style sheet, which the game's page carries in itself.
const styleSheet =
    fs.readFileSync(new URL('../../platform/web/windows.css', import.meta.url), 'utf8');
const page = `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>test</title>
<script src="${hooksPath}"></script><style>${styleSheet}</style></head>
<body><script>window.testOutput = [];</script>${decoder ? '<script src="kanobu-picture.js"></script>' : ''}<script>
var Module = {
    arguments: ${JSON.stringify(args)},
    print: function (text) { window.testOutput.push(text); },
    printErr: function (text) { window.testOutput.push(text); },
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

const server = await serve(folder, {pages: {'/': page}});
const browser = await launch(engine);
let status = 1;
let printed = 0;
// What the program has printed since last asked.
const print = async (tab) => {
    const lines = await tab.evaluate((from) => window.testOutput.slice(from), printed);
    printed += lines.length;
    lines.forEach((line) => console.log(line));
};
try {
    const tab = await browser.newPage();
    await tab.setViewport({width: 1024, height: 768});
    await tab.goto(`${server.origin}/`);
    const end = Date.now() + 240000;
    while (await tab.evaluate(() => window.testStatus === undefined)) {
        await print(tab);
        if (Date.now() > end) {
            throw new Error('no end in 240 s');
        }
        await new Promise((done) => setTimeout(done, 100));
    }
    await print(tab);
    const result = await tab.evaluate(() => window.testStatus);
    const errors = await tab.evaluate(() => window.testErrors || []);
    errors.forEach((error) => console.log(`page error: ${error}`));
    status = typeof result === 'number' ? result : 1;
    if (typeof result !== 'number') {
        console.log(result);
    }
} catch (error) {
    console.log(`the test page did not finish in ${engine}: ${error.message}`);
} finally {
    await browser.close();
    await server.close();
}
if (status !== 0) {
    console.log(`FAIL in ${engine}`);
}
process.exit(status);
