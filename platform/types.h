// The plain values the game's windows are described in: places and sizes in pixels of a layout made
// at 96 pixels per inch, colours, fonts by character height, and the keys and mouse buttons that
// handlers are told of. Nothing in here belongs to a toolkit.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Point TopLeft() const { return {left, top}; }
    Size Extent() const { return {width, height}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour by its red, green and blue components; or the desktop's window-text colour, whatever it
// is there.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool windowText = false;

    static constexpr Color WindowText() { return {0, 0, 0, true}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// The window font ("MS Sans Serif", or its substitute where it is missing) by character height in
// pixels, regular or bold, in a colour.
struct Font {
    int height = 11;
    bool bold = false;
    Color color = Color::WindowText();
    friend bool operator==(const Font&, const Font&) = default;
};

enum class Cursor { Default, HandPoint };

enum class BorderStyle {
    Dialog,      // fixed size, caption with a close box only, listed by taskbars
    ToolWindow,  // fixed size, small caption with a close box only, no taskbar entry
};

enum class MouseButton { Left, Right, Middle };

// Which of Shift, Ctrl and Alt were held, as bits.
using ShiftState = unsigned;
inline constexpr ShiftState kShift = 1;
inline constexpr ShiftState kCtrl = 2;
inline constexpr ShiftState kAlt = 4;

// Key codes, as the desktop's virtual keys number them; letters and digits are their capitals.
using KeyCode = int;
inline constexpr KeyCode kKeyTab = 9;
inline constexpr KeyCode kKeyReturn = 13;
inline constexpr KeyCode kKeyEscape = 27;
inline constexpr KeyCode kKeySpace = 32;
inline constexpr KeyCode kKeyApps = 93;  // the Menu key
inline constexpr KeyCode kKeyF1 = 112;   // F1 to F12 follow on

// Event members: a control's owner sets them to its handlers.
using NotifyEvent = std::function<void()>;
using KeyEvent = std::function<void(KeyCode key, ShiftState shift)>;
using MouseEvent = std::function<void(MouseButton button, ShiftState shift, Point at)>;

}  // namespace ui
