// Put before the game's script: the page kept for playing offline. Once the game window's first
// frame is on the screen, among the parts the page fetches then (Module.laterParts), the service
// worker that keeps the game's files (service-worker.js beside the page) is registered; the browser
// itself looks for a new version of it at each load. Nothing waits for it: where the page can have
// no worker (a sandboxed frame, where asking for one throws or registering one fails; a page that
// is not a secure context, or opened from a file; a browser that keeps no storage, or no workers),
// or no network, it plays as before.
(Module.laterParts = Module.laterParts || []).push(function() {
    var workers = navigator.serviceWorker;
    if (workers) {
        workers.register('service-worker.js').catch(function() {});
    }
    return Promise.resolve();
});

// Once the later parts have come, the page tells the worker that loaded it: until then the worker
// holds the load open, so that no new worker takes the page over while it is still fetching.
(Module.onLaterParts = Module.onLaterParts || []).push(function() {
    var worker = navigator.serviceWorker && navigator.serviceWorker.controller;
    if (worker) {
        worker.postMessage('kanobu-loaded');
    }
});
