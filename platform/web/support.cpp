/*
 * Carries calls on elements through to the page's functions, and brings the page's events back to
 * the objects that stand for those elements. Both directions work with the element's number, and
 * the way back goes through one shared table: a Target enters itself there when it is constructed
 * and leaves when it is destroyed, and kanobu_event looks the number up and calls Handle. An
 * element from Make alone has no entry, so its events are dropped. Fonts become CSS by the same
 * function for dressing an element and for measuring its text, so the two agree.
 */
#include "platform/web/support.h"

#include <emscripten.h>

#include <string>
#include <vector>

// The page's side of the layer (support.js), each function described there. The page's side is
// set up once, when the first element is made.
extern "C" {
void web_setup();
int web_make(const char* tag, const char* className, int parent);
void web_remove(int element);
void web_set_text(int element, const char* text);
void web_set_style(int element, const char* property, const char* value);
void web_set_attribute(int element, const char* name, const char* value);
void web_place(int element, int left, int top, int width, int height);
void web_set_shown(int element, bool shown);
void web_focus(int element);
bool web_has_focus(int element);
int web_text_extent(const char* text, const char* font);
}

namespace ui::web {

namespace {

// Indexed by element number, with null where no Target stands for the element. Being local to the
// function, the table is built on first use, whatever the order in which other static objects are
// set up.
std::vector<Target*>& Targets() {
    static std::vector<Target*> targets;
    return targets;
}

}  // namespace

Target::Target(Element made) : element(made) {
    auto& targets = Targets();
    const auto at = static_cast<std::size_t>(made);
    // Numbers need not arrive in order: element 5 with a table of 3 entries grows it to 6, with 3
    // and 4 left null.
    if (targets.size() <= at) {
        targets.resize(at + 1, nullptr);
    }
    targets[at] = this;
}

Target::~Target() {
    // The entry goes before the element does, so an event reported during the removal finds no
    // target instead of one half destroyed.
    Targets()[static_cast<std::size_t>(element)] = nullptr;
    web_remove(element);
}

void Target::Handle(Event, int, int, int, int) {}

Element Make(const char* tag, const char* className, Element parent) {
    // Asked for before each element, so no caller has to set the page up first.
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
    // The flag decides alone: r, g and b are not looked at when it is set.
    if (color.windowText) {
        return "#000";
    }
    return "rgb(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " +
           std::to_string(color.b) + ")";
}

// A bold font of height 13 gives "bold 13px var(--k-font)".
std::string Css(const Font& font) {
    // The character height is the font's size in pixels, as on the desktop; the family is the
    // style sheet's window font (windows.css).
    return std::string(font.bold ? "bold " : "") + std::to_string(font.height) + "px var(--k-font)";
}

void Dress(Element element, const Font& font) {
    if (font != Font{}) {
        SetStyle(element, "font", Css(font));
    }
    if (!font.color.windowText) {
        SetStyle(element, "color", Css(font.color));
        // The same hue at half the light, for a player who asks for more contrast (windows.css).
        const auto half = [](std::uint8_t value) { return static_cast<std::uint8_t>(value / 2); };
        // Whole-number halves: 200, 100, 51 becomes 100, 50, 25.
        const Color darker{half(font.color.r), half(font.color.g), half(font.color.b)};
        SetStyle(element, "--k-more", Css(darker));
    }
}

Size TextExtent(const std::string& text, const Font& font) {
    if (text.empty()) {
        return {};
    }
    const int packed = web_text_extent(text.c_str(), Css(font).c_str());
    // The page packs both numbers into one int, the first in the high 16 bits: 7864336 is 120 *
    // 65536 + 16 and gives {120, 16}.
    return {packed >> 16, packed & 0xFFFF};
}

}  // namespace ui::web

// The page's listeners report here.
extern "C" EMSCRIPTEN_KEEPALIVE void kanobu_event(int element, int event, int a, int b, int c,
                                                  int d) {
    auto& targets = ui::web::Targets();
    // A negative number becomes a huge one here and fails the bounds test below.
    const auto at = static_cast<std::size_t>(element);
    if (at < targets.size() && targets[at] != nullptr) {
        // The table is not read again after this call, so a handler may make or destroy targets,
        // even where that moves the table.
        targets[at]->Handle(static_cast<ui::web::Event>(event), a, b, c, d);
    }
}
