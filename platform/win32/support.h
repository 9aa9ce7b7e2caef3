// What every part of the Win32 layer needs: UTF-8 texts as the system's wide ones, layout pixels
// at a window's DPI, the window font and the layout's colours, the program's window classes, and
// system DLLs loaded when first needed.
#pragma once

#include <windows.h>

#include <string>

#include "platform/types.h"

namespace ui::win32 {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// The DPI of a window (the layout's 96 for none).
UINT DpiOf(HWND hwnd);
// Layout pixels (96 per inch) in pixels at a DPI, and back.
int Scale(int value, UINT dpi);
int Unscale(int value, UINT dpi);
Rect Scaled(const Rect& bounds, UINT dpi);

// The window font at a DPI: "MS Sans Serif" by character height, shared and kept for the run.
HFONT FontFor(const Font& font, UINT dpi);
COLORREF ColorRef(Color color);
// The forms' background.
HBRUSH FormBrush();

HINSTANCE Instance();
// Registers a window class of the program's, once: with the arrow cursor, a background brush
// (none: the window paints itself whole) and, for windows with a caption, the program's icon.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr,
                         bool icon = false);

// A function of a system DLL that the program needs only now and then (the shell, COM), loaded on
// its first use rather than at start-up; null where it cannot be had.
template <class Function>
Function* Later(const wchar_t* dll, const char* name) {
    HMODULE module = LoadLibraryW(dll);
    return module != nullptr
               ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

}  // namespace ui::win32
