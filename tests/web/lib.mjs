// What the web tests share: a server of a folder on 127.0.0.1 that notes every request it is
// asked, and Debian's Chromium, headless, driven by puppeteer-core.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
};

// serve(DIR, PAGES, HEADERS): serves the files of DIR, and PAGES ({'/path': 'html text'}) besides,
// every response with HEADERS ({name: value}) too. Resolves to {origin, requests, close()}.
export function serve(folder, pages = {}, headers = {}) {
    const dir = path.resolve(folder);
    const requests = [];
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        requests.push(url.pathname);
        if (pages[url.pathname] !== undefined) {
            response.writeHead(200, {'Content-Type': types['.html'], 'Cache-Control': 'no-store',
                ...headers});
            response.end(pages[url.pathname]);
            return;
        }
        const file = path.join(dir, url.pathname === '/' ? 'index.html' : url.pathname);
        if (!file.startsWith(dir) || !fs.existsSync(file) ||
            !fs.statSync(file).isFile()) {
            response.writeHead(404, headers);
            response.end();
            return;
        }
        response.writeHead(200, {
            'Content-Type': types[path.extname(file)] || 'application/octet-stream',
            'Cache-Control': 'no-store',
            ...headers,
        });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({
                origin: `http://127.0.0.1:${server.address().port}`,
                requests,
                close: () => new Promise((done) => {
                    server.closeAllConnections?.();
                    server.close(done);
                }),
            });
        });
    });
}

// Debian's Chromium, headless. Without its omnibox popup, a page of the browser's own that it loads
// in a process of its own for every new window: on two cores, that took the CPU from the page under
// test while it loaded.
export function launch() {
    return puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run',
            '--font-render-hinting=none',
            '--disable-features=WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup,' +
                'PreloadTopChromeWebUI'],
    });
}
