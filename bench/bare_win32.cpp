// The floor the Windows program's start-up is measured against: the barest Win32 window, one
// label on the game's background colour, of the game window's client size, made and shown the
// same way.
#include <windows.h>

namespace {

// Shared by the window class and the label's WM_CTLCOLORSTATIC reply, so main creates it before
// either window.
HBRUSH background = nullptr;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The label asks its parent for colours before painting: SetBkColor fills behind the
        // glyphs, the returned brush the rest, so both need the same colour.
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(171, 173, 248));
            return reinterpret_cast<LRESULT>(background);
        case WM_DESTROY:
            // Queues WM_QUIT, which makes GetMessageW return 0; without it main's loop would
            // outlive the window.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    background = CreateSolidBrush(RGB(171, 173, 248));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = L"TBare";
    RegisterClassExW(&windowClass);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // 400 x 297 is the client area; AdjustWindowRectEx grows it by caption and borders, pushing
    // left and top negative, hence the differences below.
    RECT outer{0, 0, 400, 297};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"TBare", L"Камень, ножницы, бумага", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    CreateWindowExW(0, L"STATIC", L"Камень, ножницы, бумага", WS_CHILD | WS_VISIBLE, 16, 16, 200,
                    16, window, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG msg;
    // GetMessageW returns -1 on failure, so a plain nonzero test would keep looping.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
