// Runs a test program built for the web in a page of headless Chromium, with the program's
// arguments: its output is printed here and its exit status is this script's.
//   node run_page.mjs PROGRAM.js [ARGUMENT...]
import path from 'node:path';
import {launch, serve} from './lib.mjs';

const [program, ...args] = process.argv.slice(2);
const page = `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>test</title></head>
<body><script>
var Module = {
    arguments: ${JSON.stringify(args)},
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onExit: function (status) { window.testStatus = status; },
    onAbort: function (what) { window.testStatus = 'aborted: ' + what; }
};
</script><script src="${path.basename(program)}"></script></body></html>`;

const server = await serve(path.dirname(path.resolve(program)), {'/': page});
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
