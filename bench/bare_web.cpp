// The bare page the web page's start-up is measured against: a page built the same way that shows
// one label on the game's background colour, in a box of the game window's client size. Handed the
// game window's elements (Module.floor), it shows those instead: the benchmark's floor page.
#include <emscripten.h>

EM_JS(void, bare_show, (const char* text), {
    /* The benchmark's floor page: the game window's elements and style sheets as the game made
       them, handed in by the page, put in as they are. */
    if (Module.floor) {
        document.head.insertAdjacentHTML('beforeend', Module.floor.style);
        document.body.insertAdjacentHTML('beforeend', Module.floor.window);
        return;
    }
    var box = document.createElement('div');
    box.id = 'bare';
    box.style.cssText = 'position: absolute; left: calc(50% - 200px); top: calc(50% - 160px);' +
                        'width: 400px; height: 297px; background: rgb(171, 173, 248)';
    var label = document.createElement('span');
    label.style.font = '11px "MS Sans Serif", "Liberation Sans", "DejaVu Sans", sans-serif';
    label.textContent = UTF8ToString(text);
    box.appendChild(label);
    document.body.appendChild(box);
});

int main() {
    bare_show("Камень, ножницы, бумага");
    return 0;
}
