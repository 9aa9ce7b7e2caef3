#include "platform/web/support.h"

#include <emscripten.h>

#include <string>
#include <vector>

// The page's side of the layer: its elements by number, the style sheet of the windows, and the way
// back to the components. Made once, when the first element is.
// clang-format off
EM_JS(void, web_setup, (), {
    if (Module.K) {
        return;
    }
    var font = '"MS Sans Serif", "Liberation Sans", "DejaVu Sans", Arimo, Arial, sans-serif';
    var form = 'rgb(171, 173, 248)';
    var etched = 'border: 1px solid; border-color: #808080 #fff #fff #808080;' +
                 'box-shadow: inset 1px 1px #fff, inset -1px -1px #808080;';
    /* The close box's cross, pixel by pixel as on the desktop, in the shadows of a pixel just left
       of it: no font has to be loaded for a glyph that the window font lacks. */
    var cross = function(rows) {
        var pixels = [];
        rows.forEach(function(row, y) {
            for (var x = 0; x < row.length; ++x) {
                if (row.charAt(x) === '#') {
                    pixels.push((x + 1) + 'px ' + y + 'px #000');
                }
            }
        });
        return 'box-shadow: ' + pixels.join(', ');
    };
    var css =
        [
            '.kw { position: absolute; padding: 3px; background: #d4d0c8; color: #000;',
            '  border: 1px solid; border-color: #dfdfdf #404040 #404040 #dfdfdf;',
            '  box-shadow: inset 1px 1px #fff, inset -1px -1px #808080;',
            '  font: 11px ' + font + '; outline: none }',
            '.kw-bar { display: flex; align-items: center; height: 18px; margin-bottom: 1px;',
            '  padding: 0 2px 0 3px; color: #fff; font-weight: bold; cursor: default;',
            '  user-select: none; touch-action: none;',
            '  background: linear-gradient(to right, #0a246a, #a6caf0) }',
            '.kw-tool .kw-bar { height: 15px }',
            '.kw-title { flex: 1; overflow: hidden; white-space: pre }',
            '.kw-close { position: relative; box-sizing: border-box; width: 16px; height: 14px;',
            '  padding: 0; color: #000 }',
            '.kw-close::before { content: ""; position: absolute; left: 1px; top: 1px; width: 1px;',
            '  height: 1px; ' +
                cross(['##    ##', ' ##  ## ', '  ####  ', '   ##   ', '  ####  ', ' ##  ## ',
                       '##    ##']) +
                ' }',
            '.kw-tool .kw-close { width: 13px; height: 11px }',
            '.kw-tool .kw-close::before { left: 0; top: 1px; ' +
                cross(['##  ##', ' #### ', '  ##  ', ' #### ', '##  ##']) + ' }',
            /* Where colours are the system's, shadows are not drawn: the cross is a glyph there. */
            '@media (forced-colors: active) {',
            '  .kw-close::before { content: "' + String.fromCharCode(0x2715) + '"; position: static;',
            '    display: block; width: auto; height: auto; box-shadow: none;',
            '    font: bold 9px/1 ' + font + ' } }',
            '.kw-client { position: relative; overflow: hidden; background: ' + form + ' }',
            '.kw-client *, .kw-client { -webkit-user-select: none; user-select: none }',
            '.kw-client > *, .kg > * { position: absolute; margin: 0 }',
            '.kl { white-space: pre; line-height: normal; background: ' + form + ' }',
            '.kb { box-sizing: border-box; padding: 0; font: inherit; white-space: pre }',
            '.kb:disabled { pointer-events: none }',
            '.kg { background: ' + form + ' }',
            '.kg-line { position: absolute; left: 0; right: 0; bottom: 0; box-sizing: border-box;',
            /* The outline's top line runs through the middle of the caption's line. */
            '  top: 0.5lh;',
            '  ' + etched + ' }',
            '.kg-caption { left: 8px; top: 0; padding: 0 2px; white-space: pre; background: ' +
                form + ' }',
            '.kv { box-sizing: border-box; ' + etched + ' }',
            '.kp { display: block }',
            '.km { position: fixed; z-index: 1000000; min-width: 100px; padding: 2px;',
            '  background: #d4d0c8; font: 11px ' + font + ';',
            '  border: 1px solid; border-color: #dfdfdf #404040 #404040 #dfdfdf;',
            '  box-shadow: inset 1px 1px #fff, inset -1px -1px #808080, 2px 2px 3px #0006 }',
            '.km-item { padding: 3px 20px; white-space: pre; cursor: default; outline: none }',
            '.km-item:focus, .km-item:hover { background: #0a246a; color: #fff }',
            '.k-live { position: absolute; width: 1px; height: 1px; overflow: hidden;',
            '  clip-path: inset(50%); white-space: nowrap }',
            '.k-measure { position: absolute; visibility: hidden; white-space: pre;',
            '  line-height: normal; left: -10000px; top: 0 }',
            '.k-end { margin: 40vh 0 0; text-align: center; font: 16px ' + font + ' }'
        ]
            .join('\n');
    /* Where the last mouse press was made, if by the right button: the window, or the page. */
    document.addEventListener('mousedown', function(e) {
        Module.K.rightPress = e.button === 2 ? (e.target.closest && e.target.closest('.kw')) ||
                                                  document.body
                                            : null;
    }, true);
    var style = document.createElement('style');
    style.textContent = css;
    document.head.appendChild(style);
    Module.K = {
        el: [document.body],
        /* The events of support.h, by their numbers there. */
        event: {Click: 1, Press: 2, Key: 3, Menu: 4, Close: 5, Choose: 6},
        z: 1,
        fire: function(id, event, a, b, c, d) {
            _kanobu_event(id, event, a | 0, b | 0, c | 0, d | 0);
        },
        shift: function(e) {
            return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
        }
    };
});
// clang-format on

// clang-format off
EM_JS(int, web_make, (const char* tag, const char* className, int parent), {
    var K = Module.K;
    var element = document.createElement(UTF8ToString(tag));
    var name = UTF8ToString(className);
    if (name) {
        element.className = name;
    }
    (K.el[parent] || document.body).appendChild(element);
    K.el.push(element);
    return K.el.length - 1;
});
// clang-format on

// clang-format off
EM_JS(void, web_remove, (int element), {
    var K = Module.K;
    var node = K.el[element];
    if (node) {
        node.remove();
        K.el[element] = null;
    }
});
// clang-format on

// clang-format off
EM_JS(void, web_set_text, (int element, const char* text),
      { Module.K.el[element].textContent = UTF8ToString(text); });
// clang-format on

// clang-format off
EM_JS(void, web_set_style, (int element, const char* property, const char* value),
      { Module.K.el[element].style.setProperty(UTF8ToString(property), UTF8ToString(value)); });
// clang-format on

// clang-format off
EM_JS(void, web_set_attribute, (int element, const char* name, const char* value), {
    var node = Module.K.el[element];
    var text = UTF8ToString(value);
    if (text) {
        node.setAttribute(UTF8ToString(name), text);
    } else {
        node.removeAttribute(UTF8ToString(name));
    }
});
// clang-format on

// clang-format off
EM_JS(void, web_place, (int element, int left, int top, int width, int height), {
    var style = Module.K.el[element].style;
    style.left = left + 'px';
    style.top = top + 'px';
    if (width > 0) {
        style.width = width + 'px';
        style.height = height + 'px';
    }
});
// clang-format on

// clang-format off
EM_JS(void, web_set_shown, (int element, bool shown),
      { Module.K.el[element].style.display = shown ? "" : 'none'; });
// clang-format on

// While the focus is held (K.focusHeld, from the start of the run until its first frame), where it
// goes is noted and given in that frame: given now, it would lay the page out ahead of the frame.
// clang-format off
EM_JS(void, web_focus, (int element), {
    var K = Module.K;
    if (K.focusHeld) {
        K.focusNext = K.el[element];
        return;
    }
    K.el[element].focus({preventScroll : true});
});
// clang-format on

// clang-format off
EM_JS(bool, web_has_focus, (int element), {
    var K = Module.K;
    return (K.focusHeld ? K.focusNext : document.activeElement) === K.el[element];
});
// clang-format on

// Measures in an element of its own, out of sight, as a label lays its text out.
// clang-format off
EM_JS(int, web_text_extent, (const char* text, const char* font), {
    var K = Module.K;
    if (!K.measure) {
        K.measure = document.createElement('span');
        K.measure.className = 'k-measure';
        K.measure.setAttribute('aria-hidden', 'true');
        document.body.appendChild(K.measure);
    }
    K.measure.style.font = UTF8ToString(font);
    K.measure.textContent = UTF8ToString(text);
    var box = K.measure.getBoundingClientRect();
    return (Math.ceil(box.width) << 16) | Math.ceil(box.height);
});
// clang-format on

namespace ui::web {

namespace {

std::vector<Target*>& Targets() {
    static std::vector<Target*> targets;
    return targets;
}

}  // namespace

Target::Target(Element made) : element(made) {
    auto& targets = Targets();
    const auto at = static_cast<std::size_t>(made);
    if (targets.size() <= at) {
        targets.resize(at + 1, nullptr);
    }
    targets[at] = this;
}

Target::~Target() {
    Targets()[static_cast<std::size_t>(element)] = nullptr;
    web_remove(element);
}

void Target::Handle(Event, int, int, int, int) {}

Element Make(const char* tag, const char* className, Element parent) {
    web_setup();
    return web_make(tag, className, parent);
}

void Remove(Element element) {
    web_remove(element);
}

void SetText(Element element, const std::string& text) {
    web_set_text(element, text.c_str());
}

void SetStyle(Element element, const char* property, const std::string& value) {
    web_set_style(element, property, value.c_str());
}

void SetAttribute(Element element, const char* name, const std::string& value) {
    web_set_attribute(element, name, value.c_str());
}

void Place(Element element, Rect bounds) {
    web_place(element, bounds.left, bounds.top, bounds.width, bounds.height);
}

void SetShown(Element element, bool shown) {
    web_set_shown(element, shown);
}

void Focus(Element element) {
    web_focus(element);
}

bool HasFocus(Element element) {
    return web_has_focus(element);
}

std::string Css(Color color) {
    if (color.windowText) {
        return "#000";
    }
    return "rgb(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " +
           std::to_string(color.b) + ")";
}

std::string Css(const Font& font) {
    // The character height is the font's size in pixels, as on the desktop.
    return std::string(font.bold ? "bold " : "") + std::to_string(font.height) +
           "px \"MS Sans Serif\", \"Liberation Sans\", \"DejaVu Sans\", Arimo, Arial, sans-serif";
}

void Dress(Element element, const Font& font) {
    if (font != Font{}) {
        SetStyle(element, "font", Css(font));
    }
    if (!font.color.windowText) {
        SetStyle(element, "color", Css(font.color));
    }
}

Size TextExtent(const std::string& text, const Font& font) {
    if (text.empty()) {
        return {};
    }
    const int packed = web_text_extent(text.c_str(), Css(font).c_str());
    return {packed >> 16, packed & 0xFFFF};
}

}  // namespace ui::web

// The page's listeners report here.
extern "C" EMSCRIPTEN_KEEPALIVE void kanobu_event(int element, int event, int a, int b, int c,
                                                  int d) {
    auto& targets = ui::web::Targets();
    const auto at = static_cast<std::size_t>(element);
    if (at < targets.size() && targets[at] != nullptr) {
        targets[at]->Handle(static_cast<ui::web::Event>(event), a, b, c, d);
    }
}
