// Put before the game's script: where the page keeps the program's exit status once the game has
// ended, for whoever looks after the page (its tests).
Module['onExit'] = function(status) {
    window.kanobuExitStatus = status;
};
