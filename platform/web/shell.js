// The page's side of opening a link (shell.cpp).

mergeInto(LibraryManager.library, {
    // A mail link in the user's mail program, any other link in a new tab of the browser that
    // knows nothing of the game's page (noopener).
    web_open_link: function(file) {
        var link = document.createElement('a');
        link.href = UTF8ToString(file);
        if (link.protocol !== 'mailto:') {
            link.target = '_blank';
            link.rel = 'noopener noreferrer';
        }
        link.click();
    }
});
