// The page's side of a button (button.cpp).

mergeInto(LibraryManager.library, {
    // Reports the clicks of a button: by the mouse, Enter or Space.
    web_listen_button__deps: ['$Page'],
    web_listen_button: function(element) {
        Page.el[element].addEventListener('click', function() {
            Page.fire(element, Page.event.Click);
        });
    }
});
