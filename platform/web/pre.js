// Put before the game's script: where the page keeps the program's exit status once the game has
// ended, for whoever looks after the page (its tests).
Module['onExit'] = function(status) {
    window.kanobuExitStatus = status;
};

// Once the game window's first frame is on the screen, among the parts the page fetches then
// (Module.later), the service worker that keeps the game's files for playing offline
// (service-worker.js beside the page) is registered, and asked to look for a new build. Nothing
// waits for either: where the page has no worker (a page opened from a file, a browser that keeps
// none), or no network, it plays as before.
(Module.later = Module.later || []).push(function() {
    var workers = navigator.serviceWorker;
    if (workers) {
        var registered = workers.register('service-worker.js');
        if (workers.controller) {
            registered = registered.then(function(registration) {
                return registration.update();
            });
        }
        registered.catch(function() {});
    }
    return Promise.resolve();
});
