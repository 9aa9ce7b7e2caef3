// The floor the web page's start-up is measured against: a page built the same way that shows one
// label on the game's background colour, in a box of the game window's client size.
#include <emscripten.h>

EM_JS(void, bare_show, (const char* text), {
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
