/*
 * Answers the messages a container window gets on behalf of the controls in it. HandleContainer
 * passes notifications, button colours and accessibility requests to the control or helper
 * concerned, and leaves the other messages to MouseOverChildren, which hit-tests the controls by
 * asking each one's native side. A click spans several messages, so `pressed` carries it from
 * button down to button up, and losing the mouse capture clears it.
 */
#include "platform/win32/container.h"

#include "platform/form.h"
#include "platform/win32/accessible.h"
#include "platform/win32/support.h"

namespace ui::win32 {

namespace {

// The control the left button went down on, until it comes up.
ControlNative* pressed = nullptr;

// The casts keep the sign: while the mouse is captured it may be left of or above the client area,
// and a low word of 0xFFFB must read as -5, not 65531.
POINT ClientPoint(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The control placed in the window that takes a press at a point of its client area, or null.
ControlNative* TakerAt(const Control& container, POINT at) {
    // Where two controls overlap, the earlier in Controls() gets the press.
    for (Control* child : container.Controls()) {
        if (NativeOf(*child).TakesPressAt(at)) {
            return &NativeOf(*child);
        }
    }
    return nullptr;
}

// The mouse over the controls the window draws: a left press and release on one clicks it; any
// press on one is the control's, not the window's; the cursor is the control's.
std::optional<LRESULT> MouseOverChildren(WindowNative& container, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    HWND hwnd = container.hwnd;
    switch (message) {
        case WM_LBUTTONDOWN:
            if (ControlNative* taker = TakerAt(container.control, ClientPoint(lParam))) {
                pressed = taker;
                SetCapture(hwnd);
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            // `pressed` is shared by all containers; holding the capture shows that the press
            // began in this window.
            if (pressed != nullptr && GetCapture() == hwnd) {
                // Copied first, as ReleaseCapture sends WM_CAPTURECHANGED before it returns, and
                // that clears `pressed`.
                ControlNative* was = pressed;
                ReleaseCapture();
                // Letting go elsewhere cancels the click, though the release is still consumed.
                if (TakerAt(container.control, ClientPoint(lParam)) == was) {
                    was->Click();
                }
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
            pressed = nullptr;
            break;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (TakerAt(container.control, ClientPoint(lParam)) != nullptr) {
                return 0;
            }
            break;
        case WM_SETCURSOR:
            // Child windows pass this message up to their parent, so wParam may name another
            // window. lParam holds a hit-test code, not a point, hence GetCursorPos below.
            if (reinterpret_cast<HWND>(wParam) == hwnd && LOWORD(lParam) == HTCLIENT) {
                POINT at;
                GetCursorPos(&at);
                ScreenToClient(hwnd, &at);
                const ControlNative* taker = TakerAt(container.control, at);
                if (HCURSOR cursor = taker != nullptr ? taker->CursorOver() : nullptr) {
                    SetCursor(cursor);
                    return TRUE;
                }
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LRESULT> HandleContainer(WindowNative& container, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // lParam is the window of the notifying control, and the high word of wParam its
            // notification code, such as BN_CLICKED.
            if (WindowNative* child = NativeOfWindow(reinterpret_cast<HWND>(lParam))) {
                child->Notified(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_CTLCOLORBTN: {
            auto* dc = reinterpret_cast<HDC>(wParam);
            if (const WindowNative* child = NativeOfWindow(reinterpret_cast<HWND>(lParam))) {
                SetTextColor(dc, ColorRef(child->control.Font().color));
            }
            SetBkColor(dc, ColorRef(kFormColor));
            // The system fills the button's background with the returned brush, so it has to match
            // the background colour set for the text.
            return reinterpret_cast<LRESULT>(FormBrush());
        }
        case WM_GETOBJECT:
            if (const LRESULT object = AccessibleObject(container, wParam, lParam)) {
                return object;
            }
            break;
        default:
            return MouseOverChildren(container, message, wParam, lParam);
    }
    return std::nullopt;
}

void PaintChildren(const Control& container, HDC dc) {
    // Keeps text from filling the box behind its letters; the mode stays set on `dc` after the
    // return.
    SetBkMode(dc, TRANSPARENT);
    for (const Control* child : container.Controls()) {
        NativeOf(*child).PaintOn(dc);
    }
}

}  // namespace ui::win32
