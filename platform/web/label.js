// The page's side of a label (label.cpp): its clicks, and the news it tells screen readers.

mergeInto(LibraryManager.library, {
    // Reports a left click on a label.
    web_listen_label__deps: ['$Page'],
    web_listen_label: function(element) {
        Page.el[element].addEventListener('click', function(e) {
            if (e.button === 0) {
                Page.fire(element, Page.event.Click);
            }
        });
    },

    // Tells screen readers `text`, in the live region of the element's window.
    web_announce__deps: ['$Page'],
    web_announce: function(element, text) {
        var node = Page.el[element].closest('.k-window');
        var live = node && node.querySelector('.k-live');
        if (live) {
            // The same news twice is news again: the region is emptied first.
            live.textContent = '';
            var news = UTF8ToString(text);
            setTimeout(function() {
                live.textContent = news;
            }, 50);
        }
    }
});
