// What a Windows program under Wine learns of the desktop, for the end-to-end checks: with no
// argument, the number of monitors and the virtual screen ("COUNT LEFT TOP WIDTH HEIGHT"), then one
// line per monitor ("LEFT TOP WIDTH HEIGHT"); with a window's caption, where that window's outer
// rectangle is ("LEFT TOP WIDTH HEIGHT"), or nothing and status 1 when no visible window has it.
#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& r = info.rcMonitor;
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::printf("%d %d %d %d %d\n", GetSystemMetrics(SM_CMONITORS),
                    GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
        EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
        return 0;
    }
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, argv[1])) != nullptr) {
        if (IsWindowVisible(window)) {
            RECT r;
            GetWindowRect(window, &r);
            std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
            return 0;
        }
    }
    return 1;
}
