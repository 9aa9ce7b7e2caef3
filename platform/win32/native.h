// The Win32 side of the controls: the window behind each component, and what the layer keeps of
// it to lay it out again at another DPI. A label has no window of its own: the window of its parent
// paints it, takes the mouse over it and tells screen readers of it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "form.h"

struct ui::Component::Native {
    HWND hwnd = nullptr;       // a control's or form's window (none for a label)
    Rect bounds;               // in the parent's client area, in layout pixels (96 per inch)
    std::wstring text;         // a label's caption
    bool shown = true;         // a label's visibility
    bool enabled = true;       // a label's state
    std::wstring news;         // what a label last told screen readers
    HMENU menu = nullptr;      // a popup menu's
    UINT command = 0;          // a menu item's
    HWND lastFocus = nullptr;  // a form's control that had the focus when it went inactive
    bool placed = false;       // a form: centred on its first showing
    int pictureWidth = 0;      // an image's picture, as a bottom-up 24-bit DIB
    int pictureHeight = 0;
    std::vector<std::uint8_t> bgr;
};

namespace ui::win32 {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// Layout pixels at the DPI of a window.
UINT DpiOf(HWND hwnd);
int Scale(int value, UINT dpi);

// The component a window belongs to, or null.
Component* ComponentOf(HWND hwnd);

// The font of a control at a DPI: "MS Sans Serif" by character height, shared and kept for the run.
HFONT FontFor(const Font& font, UINT dpi);
COLORREF ColorRef(Color color);
HBRUSH FormBrush();

// Places a control's window by its layout bounds at its window's DPI, with its font.
void Place(Control& control);
// Sizes a label to its text.
void FitLabel(Label& label);

// The controls placed in a control's client area, in the order they were made.
std::vector<Control*> ChildrenOf(const Control& parent);
// A label's place in its parent window's client area, in that window's pixels.
RECT LabelRect(const Label& label);
// The shown label at a point of a window's client area, or null.
Label* LabelAt(const Control& parent, POINT at);
// Paints the shown labels placed in a control, after its background.
void PaintLabels(const Control& parent, HDC dc);

// What everything that holds controls (forms and frames) does alike: the controls' notifications,
// colours, the labels' mouse and cursor, and what screen readers ask. Nothing for the messages it
// leaves to the window's own procedure.
std::optional<LRESULT> HandleContainer(Control& container, UINT message, WPARAM wParam,
                                       LPARAM lParam);

// Whether COM is ready on the thread, which it is made once, when first needed.
bool ComReady();
// The answer to WM_GETOBJECT: for the client area, an accessible object whose children are the
// controls placed in it, labels among them; 0 for what the system answers.
LRESULT AccessibleObject(Control& container, WPARAM wParam, LPARAM lParam);
// A control's child id in its parent's accessible object.
LONG AccessibleId(const Control& control);

// A function of a system DLL that the program needs only now and then (the shell, COM), loaded on
// its first use rather than at start-up; null where it cannot be had.
template <class Function>
Function* Later(const wchar_t* dll, const char* name) {
    HMODULE module = LoadLibraryW(dll);
    return module != nullptr
               ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

// Registers the layer's window classes once.
void RegisterClasses();
HINSTANCE Instance();
// Registers a window class of the program's, once: with the arrow cursor, a background brush
// (none: the window paints itself whole) and, for windows with a caption, the program's icon.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr,
                         bool icon = false);

// The application's hidden window, which carries the program's taskbar button; the form that
// ends the run when it closes.
extern HWND applicationWindow;
extern Form* mainForm;

// Lays out every control of a form again, for a new DPI.
void Relayout(Form& form);

// Handles the keys the layer gives a meaning to (Tab, Enter) before they are dispatched.
bool PreTranslate(const MSG& msg);

}  // namespace ui::win32
