// Put before the game's script: how the program starts and ends. Where the page keeps the
// program's exit status once the game has ended, for whoever looks after the page (its tests); and
// the page's line that says the game could not start, shown where the program cannot be fetched or
// run (its WebAssembly refused by the host, missing, or not known to the browser).
Module['onExit'] = function(status) {
    window.kanobuExitStatus = status;
};
Module['onAbort'] = function() {
    var line = document.querySelector('.k-failed');
    if (line) {
        line.hidden = false;
    }
};
// The program's WebAssembly, compiled as it comes, or from its bytes where the host sends it under
// another type, as the runtime itself does it; but a fetch that fails outright (a host that does
// not let a sandboxed frame's page have the file, a network gone) ends in the runtime's abort, and
// so in the line above, where the runtime's own fetch would leave the page blank.
Module['instantiateWasm'] = function(imports, receive) {
    var url = locateFile('kanobu.wasm');
    var fetched = function() {
        return fetch(url, {credentials: 'same-origin'}).then(function(response) {
            if (!response.ok) {
                throw new Error(url + ': ' + response.status);
            }
            return response;
        });
    };
    fetched()
        .then(function(response) {
            return WebAssembly.instantiateStreaming(response, imports);
        })
        .catch(function() {
            return fetched()
                .then(function(response) {
                    return response.arrayBuffer();
                })
                .then(function(bytes) {
                    return WebAssembly.instantiate(bytes, imports);
                });
        })
        .then(function(result) {
            receive(result.instance, result.module);
        }, function(reason) {
            abort(reason);
        });
    return {};
};
