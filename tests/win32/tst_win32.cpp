// What is the Win32 layer's own, under Wine: the keys and mouse presses of both windows in every
// phase of a round, typed and pressed through the system's input queue as a user's are, the popup
// menu, what screen readers learn of the windows (the labels, the result label as a live region),
// every control of both windows as drawn at the system's DPI, and the resources of the built
// program (its version record, its icon).
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <windows.h>
// After windows.h:
#include <imm.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "author/unit1.h"
#include "game/knb.h"
#include "platform/application.h"
#include "platform/picture.h"
#include "platform/win32/menu.h"
#include "platform/win32/native.h"
#include "platform/win32/support.h"
#include "tests/common/game_tables.h"
#include "tests/common/shell_recorder.h"
#include "tests/win32/version_record.h"

namespace {

ui::Application* application = nullptr;

// The window a control is seen in: its own, or for a label its parent's.
HWND WindowOf(const ui::Control* control) {
    return ui::win32::WindowOf(*control);
}

// Where a control lies on the screen.
RECT ScreenRect(const ui::Control* control) {
    return ui::win32::NativeOf(*control).ScreenRect();
}

// A point inside a control, on the screen.
POINT Inside(const ui::Control* control) {
    const RECT rect = ScreenRect(control);
    return {rect.left + 3, rect.top + 3};
}

POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A point of a window's client area, on the screen.
POINT OnScreen(HWND window, POINT at) {
    ClientToScreen(window, &at);
    return at;
}

// A menu that input left open, closed after a while: input that does not reach a menu fails the
// check that follows instead of leaving the test waiting.
bool menuLeftOpen = false;
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (HWND menu = FindWindowW(L"#32768", nullptr); menu != nullptr && IsWindowVisible(menu)) {
        menuLeftOpen = true;
        EndMenu();
    }
}

// Dispatches what the input made, as the thread's message loop does.
void Settle() {
    menuLeftOpen = false;
    const UINT_PTR guard = SetTimer(nullptr, 0, 1000, CloseMenu);
    application->ProcessMessages();
    KillTimer(nullptr, guard);
}

// A key pressed and released, with Shift or Alt held or nothing.
struct Stroke {
    WORD key;
    WORD held = 0;
};

// Keys typed as the keyboard types them: through the system's input queue to the window with the
// focus, the state of Shift and Alt going with them. Nothing is dispatched yet: keys typed while a
// menu is open reach the menu.
void Type(const std::vector<Stroke>& strokes) {
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (const Stroke& stroke : strokes) {
        if (stroke.held != 0) {
            add(stroke.held, 0);
        }
        add(stroke.key, 0);
        add(stroke.key, KEYEVENTF_KEYUP);
        if (stroke.held != 0) {
            add(stroke.held, KEYEVENTF_KEYUP);
        }
    }
    REQUIRE(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
            inputs.size());
}

// A key typed, and what it makes dispatched.
void Key(WORD key, WORD held = 0) {
    Type({{key, held}});
    Settle();
}

// A mouse button pressed at a point of the screen and released at another, as the pointer does:
// through the system's input queue to the window under the pointer (not a hidden or disabled one,
// and the one that took the press while it holds the mouse). Nothing is dispatched yet. `down` is
// the button's MOUSEEVENTF_...DOWN.
void Press(POINT at, POINT releasedAt, DWORD down = MOUSEEVENTF_LEFTDOWN) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    SetCursorPos(at.x, at.y);
    input.mi.dwFlags = down;
    CHECK(SendInput(1, &input, sizeof input) == 1);
    SetCursorPos(releasedAt.x, releasedAt.y);
    input.mi.dwFlags = down << 1;  // the release
    CHECK(SendInput(1, &input, sizeof input) == 1);
}

// A press and release at a point, and what they make dispatched.
void PressAt(POINT at, DWORD down = MOUSEEVENTF_LEFTDOWN) {
    Press(at, at, down);
    Settle();
}

const DWORD kButtons[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_MIDDLEDOWN};

struct Game {
    Game() {
        game = std::make_unique<TKaNoBu>();
        KaNoBu = game.get();
        author = std::make_unique<TForm1>();
        Form1 = author.get();
        game->Show();
        SetForegroundWindow(WindowOf(game.get()));
        for (int i = 0; i < 200 && game->ActiveControl() == nullptr; ++i) {
            application->ProcessMessages();
            Sleep(5);
        }
    }
    ~Game() {
        Form1 = nullptr;
        KaNoBu = nullptr;
    }
    std::unique_ptr<TKaNoBu> game;
    std::unique_ptr<TForm1> author;
};

// What the game window shows of the round: the buttons' states, the labels' texts and whether the
// computer's move is in sight.
struct Shown {
    std::vector<bool> enabled;
    std::vector<std::string> texts;
    bool moveInSight;
    bool operator==(const Shown&) const = default;
};
Shown ShownBy(const TKaNoBu& game) {
    return {{game.Kam->Enabled(), game.Nog->Enabled(), game.Bum->Enabled(), game.Play->Enabled(),
             game.Button1->Enabled()},
            {game.Play->Caption(), game.Label1->Caption(), game.Label8->Caption(),
             game.Label4->Caption(), game.Label6->Caption()},
            game.Label1->Visible()};
}

// The phases of a round, each reached from a new game by the keys: Space on the focused
// "Начать игру", then Enter on the focused "Камень".
const char* const kPhases[] = {"before the first round", "waiting for the player's move",
                               "after a move"};
void Reach(int phase) {
    if (phase >= 1) {
        Key(VK_SPACE);
    }
    if (phase >= 2) {
        Key(VK_RETURN);
    }
}

// A point of the game window's bare background.
POINT Background(const TKaNoBu& game) {
    return OnScreen(WindowOf(&game), {390, 8});
}

// The author window opened as a user opens it: the game window's menu by a right press on its
// background, its item chosen by the keys; then, where it has opened, until it is the window at
// its own centre, which input there reaches. Wine may put it above the game window only a moment
// after it is shown: on a busy machine, a press made at once went to the game window beneath.
void OpenAuthor(const TKaNoBu& game) {
    const POINT at = Background(game);
    Press(at, at, MOUSEEVENTF_RIGHTDOWN);
    Type({{VK_DOWN}, {VK_RETURN}});
    Settle();
    if (Form1 != nullptr && Form1->Visible()) {
        HWND window = WindowOf(Form1);
        const POINT centre = Centre(ScreenRect(Form1));
        for (int i = 0; i < 200 && GetAncestor(WindowFromPoint(centre), GA_ROOT) != window; ++i) {
            Sleep(10);
            application->ProcessMessages();
        }
    }
}

// Where the popup menu opened, if it did, and which menu it was: closed again as soon as it is
// seen.
POINT menuAt{-1, -1};
HMENU menuSeen = nullptr;
void CALLBACK SeeMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    if (HWND menu = FindWindowW(L"#32768", nullptr); menu != nullptr && IsWindowVisible(menu)) {
        RECT rect;
        GetWindowRect(menu, &rect);
        menuAt = {rect.left, rect.top};
        menuSeen = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
        EndMenu();
    }
    KillTimer(nullptr, timer);
}

// Esc typed a while after the keys before it, once whatever they began has begun.
void CALLBACK TypeEscape(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    Type({{VK_ESCAPE}});
}

// A click on the first item of the popup menu, once the menu is on the screen.
void CALLBACK ClickItem(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu == nullptr || !IsWindowVisible(menu)) {
        return;  // not yet
    }
    KillTimer(nullptr, timer);
    RECT item{};
    GetMenuItemRect(nullptr, reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0)), 0,
                    &item);
    Press(Centre(item), Centre(item));
}

// Runs `input`, then says where a popup menu opened (-1, -1 when none did).
template <class Input>
POINT PopupAfter(Input input) {
    menuAt = {-1, -1};
    menuSeen = nullptr;
    SetTimer(nullptr, 0, 100, SeeMenu);
    input();
    for (int i = 0; i < 40 && menuAt.x == -1; ++i) {
        application->ProcessMessages();
        Sleep(10);
    }
    return menuAt;
}

int liveRegionEvents = 0;
HWND liveRegion = nullptr;
LONG liveRegionChild = 0;
void CALLBACK CountLiveRegion(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                              DWORD) {
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED && hwnd == liveRegion && object == OBJID_CLIENT &&
        child == liveRegionChild) {
        ++liveRegionEvents;
    }
}

// What a screen reader learns of a window's client area through MSAA.
struct Accessible {
    explicit Accessible(HWND hwnd) {
        static auto* fromWindow = ui::win32::Later<decltype(AccessibleObjectFromWindow)>(
            L"oleacc.dll", "AccessibleObjectFromWindow");
        fromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                   reinterpret_cast<void**>(&object));
    }
    ~Accessible() {
        if (object != nullptr) {
            object->Release();
        }
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    LONG Count() const {
        LONG count = -1;
        object->get_accChildCount(&count);
        return count;
    }
    std::wstring Name(LONG child) const {
        VARIANT id{};
        id.vt = VT_I4;
        id.lVal = child;
        BSTR name = nullptr;
        if (object->get_accName(id, &name) != S_OK || name == nullptr) {
            return {};
        }
        std::wstring result(name);
        SysFreeString(name);
        return result;
    }
    LONG Long(HRESULT (IAccessible::*get)(VARIANT, VARIANT*), LONG child) const {
        VARIANT id{};
        id.vt = VT_I4;
        id.lVal = child;
        VARIANT value{};
        return SUCCEEDED((object->*get)(id, &value)) && value.vt == VT_I4 ? value.lVal : -1;
    }
    LONG Role(LONG child) const { return Long(&IAccessible::get_accRole, child); }
    LONG State(LONG child) const { return Long(&IAccessible::get_accState, child); }
    // The child id at a point of the screen; 0 for the window itself, -1 for another object.
    LONG HitTest(POINT at) const {
        VARIANT hit{};
        if (object->accHitTest(at.x, at.y, &hit) != S_OK) {
            return -1;
        }
        if (hit.vt == VT_DISPATCH) {
            hit.pdispVal->Release();
            return -1;
        }
        return hit.vt == VT_I4 ? hit.lVal : -1;
    }

    IAccessible* object = nullptr;
};

// This process's top-level window with the caption, as a user finds it on the screen.
HWND TopLevel(const wchar_t* caption) {
    HWND found = nullptr;
    while ((found = FindWindowExW(nullptr, found, nullptr, caption)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(found, &process);
        if (process == GetCurrentProcessId()) {
            return found;
        }
    }
    return nullptr;
}

// A text of the game's tables (tests/common/game_tables.h) as Windows takes it.
std::wstring TableText(const game_tables::Window& window, const char* name) {
    const game_tables::Control* control = game_tables::Find(window, name);
    REQUIRE(control != nullptr);
    return ui::win32::Wide(control->text);
}
const std::wstring kGameCaption = ui::win32::Wide(game_tables::kGame.caption);
const std::wstring kAuthorCaption = ui::win32::Wide(game_tables::kAuthor.caption);

// Where a window's outer rectangle is, and whether it stands centred on the whole desktop.
RECT Outer(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}
bool Centred(HWND window) {
    const RECT outer = Outer(window);
    const ui::Rect desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                           GetSystemMetrics(SM_CXVIRTUALSCREEN),
                           GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return ui::Form::DesktopCentre(desktop, {outer.right - outer.left, outer.bottom - outer.top}) ==
           ui::Point{outer.left, outer.top};
}

// Looking at the windows in device pixels, at the DPI the run sets up (KANOBU_DPI, 96 without it).
UINT ExpectedDpi() {
    const char* dpi = std::getenv("KANOBU_DPI");
    return dpi != nullptr ? static_cast<UINT>(std::atoi(dpi)) : USER_DEFAULT_SCREEN_DPI;
}

// A rectangle of the layout in device pixels: each edge times dpi / 96, rounded.
RECT ToDevice(const ui::Rect& r, UINT dpi) {
    const auto scale = [dpi](int v) { return MulDiv(v, static_cast<int>(dpi), 96); };
    return {scale(r.left), scale(r.top), scale(r.left + r.width), scale(r.top + r.height)};
}

std::string Describe(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld %ld x %ld)", r.left, r.top, r.right - r.left,
                  r.bottom - r.top);
    return text;
}

// Whether each edge of `actual` lies within `slack` pixels of the expected one.
bool Near(const RECT& actual, const RECT& expected, int slack) {
    return std::abs(actual.left - expected.left) <= slack &&
           std::abs(actual.top - expected.top) <= slack &&
           std::abs(actual.right - expected.right) <= slack &&
           std::abs(actual.bottom - expected.bottom) <= slack;
}

int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// Pixels drawn by GDI into a 32-bit DIB section, rows top down.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> bits;
    COLORREF At(int x, int y) const {
        const std::uint32_t p = bits[static_cast<std::size_t>(y * width + x)];
        return RGB((p >> 16) & 255, (p >> 8) & 255, p & 255);
    }
};

template <class Paint>
Shot Drawing(int width, int height, Paint paint) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    REQUIRE(dib != nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    paint(dc);
    GdiFlush();
    Shot shot{width, height, {}};
    const auto* first = static_cast<const std::uint32_t*>(bits);
    shot.bits.assign(first, first + std::size_t(width) * std::size_t(height));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
    return shot;
}

// The client area of a window as it is on the screen, painted afresh.
Shot Capture(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    application->ProcessMessages();
    RECT client{};
    GetClientRect(window, &client);
    HDC screen = GetDC(window);
    Shot shot = Drawing(client.right, client.bottom, [&](HDC dc) {
        BitBlt(dc, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    });
    ReleaseDC(window, screen);
    return shot;
}

// The bounding box of the pixels in `area` for which `is` holds; empty when there are none.
template <class Predicate>
RECT BoxOf(const Shot& shot, const RECT& area, Predicate is) {
    RECT box{0, 0, 0, 0};
    for (int y = std::max(0, int(area.top)); y < std::min(shot.height, int(area.bottom)); ++y) {
        for (int x = std::max(0, int(area.left)); x < std::min(shot.width, int(area.right)); ++x) {
            if (is(shot.At(x, y))) {
                const RECT pixel{x, y, x + 1, y + 1};
                UnionRect(&box, &box, &pixel);
            }
        }
    }
    return box;
}

// Ink: nearer to the text's colour than to the paper it is drawn on.
RECT InkBox(const Shot& shot, const RECT& area, COLORREF ink, COLORREF paper) {
    return BoxOf(shot, area, [=](COLORREF c) { return Distance(c, ink) < Distance(c, paper); });
}

// What is drawn on a background: every pixel of another colour.
RECT PaintedBox(const Shot& shot, const RECT& area, COLORREF background) {
    return BoxOf(shot, area, [=](COLORREF c) { return Distance(c, background) > 6; });
}

// The ink of `text` drawn alone in the layout's font of `height` pixels at a DPI, from the point it
// was drawn at (its cell's top-left corner): the font made here as the layer makes its own, "MS
// Sans Serif" by its character height.
RECT InkAlone(const std::wstring& text, int height, bool bold, COLORREF ink, COLORREF paper,
              UINT dpi) {
    const int pixels = MulDiv(height, static_cast<int>(dpi), 96);
    HFONT font = CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"MS Sans Serif");
    const int width = static_cast<int>(text.size() + 2) * pixels * 2;
    const Shot shot = Drawing(width, pixels * 3, [&](HDC dc) {
        const RECT all{0, 0, width, pixels * 3};
        HBRUSH brush = CreateSolidBrush(paper);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, ink);
        SetBkColor(dc, paper);
        TextOutW(dc, pixels / 2, pixels / 2, text.c_str(), static_cast<int>(text.size()));
        SelectObject(dc, old);
    });
    DeleteObject(font);
    RECT box = InkBox(shot, {0, 0, shot.width, shot.height}, ink, paper);
    OffsetRect(&box, -(pixels / 2), -(pixels / 2));  // from the point it was drawn at
    return box;
}

// What is wrong with `text` as drawn in `area` of `shot`: that it is missing, out of `place`, or of
// another size (by more than a pixel) than the same text drawn alone. Empty when nothing is.
std::string TextProblem(const Shot& shot, const RECT& area, const RECT& place,
                        const std::wstring& text, int height, bool bold, COLORREF ink,
                        COLORREF paper, UINT dpi) {
    const RECT drawn = InkBox(shot, area, ink, paper);
    if (IsRectEmpty(&drawn)) {
        return "no text drawn";
    }
    RECT both{};
    UnionRect(&both, &drawn, &place);
    if (!EqualRect(&both, &place)) {
        return "the text at " + Describe(drawn) + ", out of " + Describe(place);
    }
    const RECT inkAlone = InkAlone(text, height, bold, ink, paper, dpi);
    const SIZE alone{inkAlone.right - inkAlone.left, inkAlone.bottom - inkAlone.top};
    const int width = drawn.right - drawn.left, tall = drawn.bottom - drawn.top;
    if (std::abs(width - alone.cx) > 1 || std::abs(tall - alone.cy) > 1) {
        return "the text drawn " + std::to_string(width) + " x " + std::to_string(tall) + ", not " +
               std::to_string(alone.cx) + " x " + std::to_string(alone.cy);
    }
    return {};
}

// The window that holds the mouse after a left press at a point of the screen (a button takes it
// as it goes down), the press then let go at `away`: nothing is clicked.
HWND HolderOfPressAt(POINT at, POINT away) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    SetCursorPos(at.x, at.y);
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    CHECK(SendInput(1, &input, sizeof input) == 1);
    Settle();
    HWND holder = GetCapture();
    SetCursorPos(away.x, away.y);
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    CHECK(SendInput(1, &input, sizeof input) == 1);
    Settle();
    return holder;
}

// Where a control lies in the client area of its top-level window: its own window, or for a label
// its place in its parent's.
RECT ClientPlace(HWND top, const ui::Control* control) {
    RECT rect = ScreenRect(control);
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

using game_tables::Kind;

// A control as the layout places it (tests/common/game_tables.h), and the phase of the round it is
// looked at in (as kPhases: 0 before the first round, 1 waiting for the player, 2 a round the
// computer won) with the text it shows then.
struct Drawn {
    const char* name;
    Kind kind;
    ui::Rect place;    // in the window's client area; labels size themselves to their text
    const char* text;  // empty: the control's own, the computer's move
    int height;
    bool bold;
    COLORREF colour;
    int phase;
    const char* opens;  // the link a left click on it opens
};

Drawn DrawnRow(const game_tables::Window& window, const char* name, int phase, const char* text) {
    const game_tables::Control* control = game_tables::Find(window, name);
    REQUIRE(control != nullptr);
    const game_tables::Place place = game_tables::InWindow(window, *control);
    const game_tables::Color& ink = control->font.color;
    return {control->name,
            control->kind,
            {place.left, place.top, place.width, place.height},
            text != nullptr ? text : control->text,
            control->font.size,
            control->font.bold,
            RGB(ink.r, ink.g, ink.b),
            phase,
            control->link};
}

// The game window's controls, each in the phase of a round that shows it; the author window's.
std::vector<Drawn> GameControls() {
    static_assert(int(game_tables::Phase::Lost) == 2, "the phases in the order of kPhases");
    std::vector<Drawn> rows;
    for (const game_tables::Sight& sight : game_tables::kGameSights) {
        rows.push_back(DrawnRow(game_tables::kGame, sight.name, int(sight.phase), sight.text));
    }
    return rows;
}
std::vector<Drawn> AuthorControls() {
    std::vector<Drawn> rows;
    for (const game_tables::Control& control : game_tables::kAuthor.controls) {
        rows.push_back(DrawnRow(game_tables::kAuthor, control.name, 0, nullptr));
    }
    return rows;
}

// The mean distance a pixel between the picture as drawn at `device` in `shot` and the author
// picture scaled alone to that size, inside `inner` (offsets in the place).
double PictureDifference(const Shot& shot, const RECT& device, const RECT& inner) {
    const std::optional<ui::RgbImage> decoded = ui::DecodeJpeg(author::kPicture);
    REQUIRE(decoded.has_value());
    const int width = device.right - device.left, height = device.bottom - device.top;
    std::vector<std::uint8_t> bgr(std::size_t(decoded->width) * std::size_t(decoded->height) * 4);
    for (std::size_t i = 0; i * 3 < decoded->rgb.size(); ++i) {
        bgr[4 * i] = decoded->rgb[3 * i + 2];
        bgr[4 * i + 1] = decoded->rgb[3 * i + 1];
        bgr[4 * i + 2] = decoded->rgb[3 * i];
    }
    const Shot alone = Drawing(width, height, [&](HDC dc) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = decoded->width;
        info.bmiHeader.biHeight = -decoded->height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, 0, 0, width, height, 0, 0, decoded->width, decoded->height, bgr.data(),
                      &info, DIB_RGB_COLORS, SRCCOPY);
    });
    long long difference = 0;
    for (int y = inner.top; y < inner.bottom; ++y) {
        for (int x = inner.left; x < inner.right; ++x) {
            difference += Distance(shot.At(device.left + x, device.top + y), alone.At(x, y));
        }
    }
    return double(difference) / double((inner.right - inner.left) * (inner.bottom - inner.top));
}

// The captures of a run at 96 DPI, kept for a run at another DPI to compare its drawing with
// (tests/win32/dpi.sh makes both runs): KANOBU_SHOTS names their folder. As PPM files.
std::string ShotFile(const std::string& name) {
    const char* folder = std::getenv("KANOBU_SHOTS");
    return folder != nullptr ? std::string(folder) + "/" + name + ".ppm" : std::string();
}

void Save(const Shot& shot, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    REQUIRE_MESSAGE(file != nullptr, "cannot write " << path);
    std::fprintf(file, "P6\n%d %d\n255\n", shot.width, shot.height);
    std::vector<unsigned char> rgb;
    for (const std::uint32_t p : shot.bits) {
        rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16),
                               static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)});
    }
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
    REQUIRE_MESSAGE((std::fclose(file) == 0 && written), "cannot write " << path);
}

// A capture saved by Save; fails the check when there is none.
Shot Load(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    REQUIRE_MESSAGE(file != nullptr, "no capture at 96 DPI in " << path);
    Shot shot;
    int depth = 0;
    const bool header = std::fscanf(file, "P6 %d %d %d", &shot.width, &shot.height, &depth) == 3 &&
                        depth == 255 && std::fgetc(file) == '\n' && shot.width > 0 &&
                        shot.height > 0;
    std::vector<unsigned char> rgb(header ? std::size_t(shot.width) * std::size_t(shot.height) * 3
                                          : 0);
    const bool read = header && std::fread(rgb.data(), 1, rgb.size(), file) == rgb.size();
    std::fclose(file);
    REQUIRE_MESSAGE(read, "cannot read the capture " << path);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        shot.bits.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 |
                            rgb[i + 2]);
    }
    return shot;
}

// A capture made at 96 DPI scaled to `dpi` nearest-neighbour: at 192 each of its pixels a square of
// two by two.
Shot ScaledUp(const Shot& reference, UINT dpi) {
    Shot up{MulDiv(reference.width, int(dpi), 96), MulDiv(reference.height, int(dpi), 96), {}};
    for (int y = 0; y < up.height; ++y) {
        const int from = std::min(reference.height - 1, y * 96 / int(dpi));
        for (int x = 0; x < up.width; ++x) {
            up.bits.push_back(reference.bits[std::size_t(
                from * reference.width + std::min(reference.width - 1, x * 96 / int(dpi)))]);
        }
    }
    return up;
}

// An edge: a pixel of another colour than its right or lower neighbour, where a line, a border, a
// gap in a line or a dot of a focus rectangle begins or ends.
bool EdgeAt(const Shot& shot, int x, int y) {
    const COLORREF c = shot.At(x, y);
    return (x + 1 < shot.width && Distance(c, shot.At(x + 1, y)) > 60) ||
           (y + 1 < shot.height && Distance(c, shot.At(x, y + 1)) > 60);
}

// The edges of `from` in `region`, outside `excluded`, with no edge of `in` within `tolerance`
// pixels: how many, and the first.
std::pair<int, POINT> EdgesMissing(const Shot& from, const Shot& in, const RECT& region,
                                   const std::vector<RECT>& excluded, int tolerance) {
    int missing = 0;
    POINT first{-1, -1};
    for (int y = std::max(0, int(region.top)); y < std::min(from.height, int(region.bottom)); ++y) {
        for (int x = std::max(0, int(region.left)); x < std::min(from.width, int(region.right));
             ++x) {
            const POINT at{x, y};
            if (!EdgeAt(from, x, y) ||
                std::any_of(excluded.begin(), excluded.end(),
                            [at](const RECT& r) { return PtInRect(&r, at) != 0; })) {
                continue;
            }
            bool found = false;
            for (int v = std::max(0, y - tolerance); !found && v <= y + tolerance && v < in.height;
                 ++v) {
                for (int u = std::max(0, x - tolerance);
                     !found && u <= x + tolerance && u < in.width; ++u) {
                    found = EdgeAt(in, u, v);
                }
            }
            if (!found && missing++ == 0) {
                first = at;
            }
        }
    }
    return {missing, first};
}

// How a control's text is aligned in its place, so where its ink must stay when the drawing is
// scaled: its top-left corner (labels, a frame's caption) or its centre (buttons).
enum Anchor { kNoText, kTopLeft, kCentre };

// What is wrong with a control's parts as drawn at `dpi` in `shot`, against the run at 96 DPI
// scaled up (`scaled`): its text's ink in `textArea` off its anchor there by more than `tolerance`,
// or an edge of what else it draws in `region` (its outline, lines and their gaps; the texts and
// `excluded` left out) with none of the other drawing within `tolerance`. The texts are compared by
// their anchors alone, a font of twice the size not being the glyphs of half the size scaled: a
// text anchored at its top-left corner, less `glyphs`, how much further its font's glyphs stand
// from where they are drawn at this DPI than at 96 scaled. Empty when nothing is wrong.
std::string PartsProblem(const Shot& shot, const Shot& scaled, const RECT& region,
                         std::vector<RECT> excluded, Anchor anchor, const RECT& textArea,
                         COLORREF ink, COLORREF paper, POINT glyphs, int tolerance) {
    std::string problem;
    if (anchor != kNoText) {
        const RECT drawn = InkBox(shot, textArea, ink, paper);
        const RECT there = InkBox(scaled, textArea, ink, paper);
        if (IsRectEmpty(&drawn) || IsRectEmpty(&there)) {
            return "no text drawn at one of the two DPIs";
        }
        const bool off =
            anchor == kTopLeft
                ? std::abs(drawn.left - there.left - glyphs.x) > tolerance ||
                      std::abs(drawn.top - there.top - glyphs.y) > tolerance
                : std::abs(drawn.left + drawn.right - there.left - there.right) > 2 * tolerance ||
                      std::abs(drawn.top + drawn.bottom - there.top - there.bottom) > 2 * tolerance;
        if (off) {
            problem += "the text at " + Describe(drawn) + ", scaled from 96 DPI at " +
                       Describe(there) + " (its glyphs " + std::to_string(glyphs.x) + ", " +
                       std::to_string(glyphs.y) + " further); ";
        }
        RECT both{};
        UnionRect(&both, &drawn, &there);
        InflateRect(&both, tolerance, tolerance);
        excluded.push_back(both);
    }
    const auto [missing, first] = EdgesMissing(shot, scaled, region, excluded, tolerance);
    const auto [extra, firstExtra] = EdgesMissing(scaled, shot, region, excluded, tolerance);
    if (missing > 0) {
        problem += std::to_string(missing) +
                   " edges drawn with none scaled from 96 DPI near, at (" +
                   std::to_string(first.x) + ", " + std::to_string(first.y) + ") first; ";
    }
    if (extra > 0) {
        problem += std::to_string(extra) + " edges scaled from 96 DPI with none drawn near, at (" +
                   std::to_string(firstExtra.x) + ", " + std::to_string(firstExtra.y) + ") first; ";
    }
    return problem;
}

// At 96 DPI: the capture kept under `name` when KANOBU_SHOTS asks for it, and nothing to compare
// with. At another DPI: the capture of the run at 96 DPI scaled to this one, which must be there.
std::optional<Shot> AtNinetySix(const Shot& shot, const std::string& name, UINT dpi) {
    const std::string file = ShotFile(name);
    if (dpi == USER_DEFAULT_SCREEN_DPI) {
        if (!file.empty()) {
            Save(shot, file);
        }
        return std::nullopt;
    }
    REQUIRE_MESSAGE(!file.empty(),
                    "no captures at 96 DPI to compare with: KANOBU_SHOTS is not set");
    const Shot scaled = ScaledUp(Load(file), dpi);
    REQUIRE(scaled.width == shot.width);
    REQUIRE(scaled.height == shot.height);
    return scaled;
}

// Looks at one control of `form` (its window `window`, captured in `shot`) at the DPI: where it is
// drawn, its text's ink, the picture, and where presses at its inner corners go; and given the
// window drawn at 96 DPI scaled to this one (`scaled`), each part of the control where that drawing
// has it.
void LookAt(const ui::Form& form, HWND window, const Shot& shot, const Drawn& row, UINT dpi,
            const Shot* scaled) {
    const std::string name = row.name;
    CAPTURE(name);
    const auto* control = static_cast<const ui::Control*>(form.FindComponent(name));
    REQUIRE(control != nullptr);
    REQUIRE(control->Visible());
    const int slack = dpi % 96 == 0 ? 0 : 1;
    const int margin = MulDiv(4, static_cast<int>(dpi), 96);
    ui::Rect layout = row.place;
    if (row.kind == Kind::Label) {
        layout.width = control->BoundsRect().width;
        layout.height = control->BoundsRect().height;
    }
    const RECT device = ToDevice(layout, dpi);
    const COLORREF background = ui::win32::ColorRef(ui::kFormColor);
    const RECT around{device.left - margin, device.top - margin, device.right + margin,
                      device.bottom + margin};
    if (row.kind != Kind::Label) {
        const RECT own = ClientPlace(window, control);
        CHECK_MESSAGE(Near(own, device, slack),
                      "its window at " << Describe(own) << ", not at " << Describe(device));
    }
    const std::wstring text = ui::win32::Wide(*row.text != '\0' ? row.text : control->Caption());
    std::string problem;
    // Where its text is, how it is aligned, and what it is drawn on.
    Anchor anchor = kNoText;
    RECT textArea = around;
    COLORREF ink = row.colour, paper = background;
    if (row.kind == Kind::Label) {
        // A label is as wide as its text's advance and a pixel: a smoothed glyph reaches a pixel
        // further still ("Компьютер" at 96 DPI). On the author window the labels stand closer
        // together than the margin: looked for in their places only.
        RECT inked = device;
        inked.right += 1;
        anchor = kTopLeft;
        textArea = &form == KaNoBu ? around : inked;
        problem = TextProblem(shot, textArea, inked, text, row.height, row.bold, row.colour,
                              background, dpi);
    } else if (row.kind == Kind::Picture) {
        // The frame's top and bottom lines cross it.
        const int lines = MulDiv(2, static_cast<int>(dpi), 96) + slack;
        const double mean = PictureDifference(
            shot, device,
            {slack, lines, device.right - device.left - slack, device.bottom - device.top - lines});
        CHECK_MESSAGE(mean < 6, "the picture differs by " << mean << " a pixel");
    } else {
        const RECT painted = PaintedBox(shot, around, background);
        RECT expected = device;
        if (row.kind == Kind::Frame) {
            // The outline's top line lies halfway down the caption, which stands above it.
            expected.top = painted.top;
            CHECK(painted.top < device.top + MulDiv(13, static_cast<int>(dpi), 96));
            anchor = kTopLeft;
            textArea = ToDevice({layout.left, layout.top, layout.width, 16}, dpi);
            problem = TextProblem(shot, textArea, device, text, row.height, row.bold, row.colour,
                                  background, dpi);
        }
        CHECK_MESSAGE(Near(painted, expected, slack),
                      "drawn at " << Describe(painted) << ", not at " << Describe(device));
        if (row.kind == Kind::Button) {
            const int across = margin, down = (device.bottom - device.top) / 4;
            const RECT area{device.left + across, device.top + down, device.right - across,
                            device.bottom - down};
            anchor = kCentre;
            textArea = area;
            ink = GetSysColor(COLOR_BTNTEXT);
            paper = shot.At(area.left, (device.top + device.bottom) / 2);
            problem = TextProblem(shot, area, device, text, row.height, row.bold, ink, paper, dpi);
        }
    }
    CHECK(problem == "");

    // Part by part where the drawing at 96 DPI scaled has it, a pixel or two apart at most: a part
    // drawn at an offset left unscaled shows. The other labels' texts are left out (each is looked
    // at in its own row), and so is the picture, compared above with the author picture scaled
    // alone, which a picture out of its place fails as well.
    if (scaled != nullptr && row.kind != Kind::Picture) {
        const int tolerance = MulDiv(1, int(dpi), 96);
        std::vector<RECT> excluded;
        for (const auto& component : form.Components()) {
            const auto* part = dynamic_cast<const ui::Control*>(component.get());
            const bool label = dynamic_cast<const ui::Label*>(part) != nullptr;
            if ((label && part != control && part->Visible()) ||
                dynamic_cast<const ui::Image*>(part) != nullptr) {
                RECT place = ClientPlace(window, part);
                InflateRect(&place, label ? margin : 0, label ? margin : 0);
                excluded.push_back(place);
            }
        }
        if (row.kind == Kind::Button) {
            // The system draws a push button's inside, its focus rectangle among it, at insets
            // of its own that Wine does not scale: its outline and its text are compared.
            RECT inside = device;
            InflateRect(&inside, -tolerance, -tolerance);
            excluded.push_back(inside);
        }
        POINT glyphs{0, 0};
        if (anchor == kTopLeft) {
            const RECT here = InkAlone(text, row.height, row.bold, ink, paper, dpi);
            const RECT there = InkAlone(text, row.height, row.bold, ink, paper, 96);
            glyphs = {here.left - MulDiv(there.left, int(dpi), 96),
                      here.top - MulDiv(there.top, int(dpi), 96)};
        }
        const std::string parts = PartsProblem(shot, *scaled, around, excluded, anchor, textArea,
                                               ink, paper, glyphs, tolerance);
        CHECK_MESSAGE(parts.empty(), "against its drawing at 96 DPI scaled: " << parts);
    }

    // Presses at the inner corners, a pixel in from its edges: a button goes down under each (let
    // go away from it, nothing is clicked); on the author window each is the control's, and leaves
    // the window open, a link's opening the link.
    const RECT in{device.left + 1 + slack, device.top + 1 + slack, device.right - 2 - slack,
                  device.bottom - 2 - slack};
    for (const POINT corner : {POINT{in.left, in.top}, POINT{in.right, in.top},
                               POINT{in.left, in.bottom}, POINT{in.right, in.bottom}}) {
        CAPTURE(corner.x);
        CAPTURE(corner.y);
        if (row.kind == Kind::Button) {
            const POINT away =
                OnScreen(window, {MulDiv(200, int(dpi), 96), MulDiv(230, int(dpi), 96)});
            CHECK(HolderOfPressAt(OnScreen(window, corner), away) == WindowOf(control));
        } else if (&form == Form1) {
            shellRequests.clear();
            PressAt(OnScreen(window, corner));
            CHECK(IsWindowVisible(window));
            CHECK(shellRequests.size() == (row.opens != nullptr ? 1u : 0u));
            if (row.opens != nullptr && !shellRequests.empty()) {
                CHECK(shellRequests[0].file == row.opens);
            }
        }
    }
}

}  // namespace

// The game window's keys in each phase of a round, reached by the keys: the tab order round and
// back, Esc doing nothing, the menu from Shift+F10 and from the Menu key at the client area's
// top-left corner, its item chosen by the arrow keys and Enter, or the menu left by Esc.
TEST_CASE("keys, in every phase") {
    const std::vector<std::vector<std::string>> tabOrders{
        {"Play", "Button1"}, {"Kam", "Nog", "Bum", "Button1"}, {"Play", "Button1"}};
    for (int phase = 0; phase < 3; ++phase) {
        const std::string when = kPhases[phase];
        CAPTURE(when);
        Game g;
        TKaNoBu* game = g.game.get();
        HWND window = WindowOf(game);
        REQUIRE(game->ActiveControl() == game->Play);
        if (phase == 0) {
            // No input method takes the keys first: the windows have no input method window.
            for (HWND hwnd : {window, WindowOf(game->Play), WindowOf(g.author.get())}) {
                CHECK(ImmGetDefaultIMEWnd(hwnd) == nullptr);
            }
            // No default button: Enter presses the focused one, whichever it is.
            CHECK((GetWindowLongW(WindowOf(game->Play), GWL_STYLE) & BS_DEFPUSHBUTTON) == 0);
        }
        if (phase >= 1) {
            Key(VK_SPACE);  // presses the focused button
            CHECK(game->Kam->Enabled());
            CHECK(game->ActiveControl() == game->Kam);
        }
        if (phase == 2) {
            Key(VK_TAB);
            Key(VK_RETURN);  // presses the focused button too
            CHECK(knb::PlayerChoice == knb::kScissors);
            CHECK(game->ActiveControl() == game->Play);
            CHECK(game->Play->Caption() == game_tables::kContinue);
        }

        // The focus round the tab order and back, as names: "Play Button1".
        const std::vector<std::string>& order = tabOrders[static_cast<std::size_t>(phase)];
        std::string forward, backward, expectedForward, expectedBackward;
        for (std::size_t i = 1; i <= order.size(); ++i) {
            Key(VK_TAB);
            forward += (game->ActiveControl() ? game->ActiveControl()->Name() : "none") + " ";
            expectedForward += order[i % order.size()] + " ";
        }
        for (std::size_t i = order.size(); i >= 1; --i) {
            Key(VK_TAB, VK_SHIFT);
            backward += (game->ActiveControl() ? game->ActiveControl()->Name() : "none") + " ";
            expectedBackward += order[i - 1] + " ";
        }
        CHECK(forward == expectedForward);
        CHECK(backward == expectedBackward);

        const Shown shown = ShownBy(*game);
        Key(VK_ESCAPE);  // does nothing
        CHECK(IsWindowVisible(window));
        CHECK(ShownBy(*game) == shown);

        const POINT corner = OnScreen(window, {0, 0});
        for (const Stroke opener : {Stroke{VK_F10, VK_SHIFT}, Stroke{VK_APPS}}) {
            CAPTURE(opener.key);
            const POINT at = PopupAfter([&] { Type({opener}); });
            CHECK(at.x == corner.x);
            CHECK(at.y == corner.y);
            CHECK_FALSE(g.author->Visible());  // a menu closed unused chose nothing
        }
        struct Row {
            std::vector<Stroke> keys;
            bool chosen;
        };
        for (const Row& row : {Row{{{VK_F10, VK_SHIFT}, {VK_ESCAPE}}, false},
                               Row{{{VK_APPS}, {VK_DOWN}, {VK_ESCAPE}}, false},
                               Row{{{VK_F10, VK_SHIFT}, {VK_DOWN}, {VK_RETURN}}, true},
                               Row{{{VK_APPS}, {VK_DOWN}, {VK_UP}, {VK_RETURN}}, true}}) {
            std::string keys;
            for (const Stroke& stroke : row.keys) {
                keys += std::to_string(stroke.key) + " ";
            }
            CAPTURE(keys);
            Type(row.keys);
            Settle();
            CHECK_FALSE(menuLeftOpen);
            CHECK(g.author->Visible() == row.chosen);
            CHECK(ShownBy(*game) == shown);
            if (g.author->Visible()) {
                Key(VK_ESCAPE);  // to the author window, in front
                REQUIRE_FALSE(g.author->Visible());
            }
            SetForegroundWindow(window);
            Settle();
        }

        // F10 alone is the system's: a window with no menu bar goes into its window menu's
        // keyboard mode, which Esc leaves. The game's own menu does not open, and nothing else
        // changes, the focus included; the keys go on as before.
        ui::Control* const focus = game->ActiveControl();
        const POINT f10 = PopupAfter([] {
            Type({{VK_F10}});
            SetTimer(nullptr, 0, 300, TypeEscape);
        });
        Settle();
        CHECK((f10.x == -1 || menuSeen == GetSystemMenu(window, FALSE)));
        CHECK_FALSE(g.author->Visible());
        CHECK(ShownBy(*game) == shown);
        CHECK(game->ActiveControl() == focus);
        Key(VK_TAB);
        CHECK(game->ActiveControl() != focus);
        Key(VK_TAB, VK_SHIFT);
        CHECK(game->ActiveControl() == focus);
    }
}

// Every button in every phase of a round pressed as a user presses it: by Enter and by Space with
// the focus on it, and by a left click with the focus on another button, which the click takes
// first. What each press does and where the focus goes; a disabled button clicked does nothing and
// leaves the focus where it was. The rows are played in order, each from where the one before left
// the game, brought on to its phase through the layer (or a new game, when it has to start afresh).
TEST_CASE("every button in every phase: Enter and Space on it and a click") {
    enum Phase { kStart, kWaiting, kDecided, kClosed };
    const char* const phases[] = {kPhases[0], kPhases[1], kPhases[2], "closed"};
    const auto phaseOf = [](const TKaNoBu& game) {
        return !game.Visible()          ? kClosed
               : game.Kam->Enabled()    ? kWaiting
               : game.Label1->Visible() ? kDecided
                                        : kStart;
    };
    struct Row {
        Phase phase;
        const char* button;
        Phase after;             // the same phase: the button is disabled
        const char* focusAfter;  // null: the window is gone
    };
    const Row enabled[] = {
        {kStart, "Button1", kClosed, nullptr},   {kStart, "Play", kWaiting, "Kam"},
        {kWaiting, "Kam", kDecided, "Play"},     {kDecided, "Play", kWaiting, "Kam"},
        {kWaiting, "Nog", kDecided, "Play"},     {kWaiting, "Bum", kDecided, "Play"},
        {kDecided, "Button1", kClosed, nullptr}, {kWaiting, "Button1", kClosed, nullptr},
    };
    const Row disabled[] = {
        {kStart, "Kam", kStart, "Button1"},     {kStart, "Nog", kStart, "Button1"},
        {kStart, "Bum", kStart, "Button1"},     {kWaiting, "Play", kWaiting, "Button1"},
        {kDecided, "Kam", kDecided, "Button1"}, {kDecided, "Nog", kDecided, "Button1"},
        {kDecided, "Bum", kDecided, "Button1"},
    };
    std::unique_ptr<Game> g;
    const auto play = [&](const Row& row, WORD key) {
        const std::string when = phases[row.phase], name = row.button;
        const std::string how = key == VK_RETURN ? "Enter" : key == VK_SPACE ? "Space" : "a click";
        CAPTURE(when);
        CAPTURE(name);
        CAPTURE(how);
        if (g == nullptr || phaseOf(*g->game) == kClosed ||
            (row.phase == kStart && phaseOf(*g->game) != kStart)) {
            g.reset();
            g = std::make_unique<Game>();
        }
        TKaNoBu& game = *g->game;
        if (phaseOf(game) != row.phase && phaseOf(game) != kWaiting) {
            game.Play->Click();
        }
        if (phaseOf(game) != row.phase) {
            game.Kam->Click();
        }
        REQUIRE(phaseOf(game) == row.phase);
        auto* pressed = dynamic_cast<ui::Button*>(game.FindComponent(row.button));
        REQUIRE(pressed != nullptr);
        ui::Button* other = pressed != game.Button1 ? game.Button1
                            : game.Play->Enabled()  ? game.Play
                                                    : game.Kam;
        ui::Button* focused = key != 0 ? pressed : other;
        focused->SetFocus();
        REQUIRE(game.ActiveControl() == focused);
        const std::string drawn = game.Label1->Caption(), result = game.Label8->Caption();

        if (key != 0) {
            Key(key);
        } else {
            PressAt(Centre(ScreenRect(pressed)));
        }
        CHECK(std::string(phases[phaseOf(game)]) == phases[row.after]);
        if (row.focusAfter == nullptr) {
            CHECK_FALSE(IsWindowVisible(WindowOf(&game)));
            return;
        }
        CHECK((game.ActiveControl() ? game.ActiveControl()->Name() : "none") == row.focusAfter);
        const ui::Button* moves[] = {game.Kam, game.Nog, game.Bum};
        for (int move = 0; move < 3; ++move) {
            if (moves[move] == pressed && row.after != row.phase) {
                CHECK(knb::PlayerChoice == move);
                CHECK(game.Label1->Caption() == drawn);  // the move drawn at the start, now shown
            }
        }
        if (row.after == row.phase) {
            CHECK(game.Label1->Caption() == drawn);
            CHECK(game.Label8->Caption() == result);
        }
    };
    for (const WORD key : {WORD{VK_RETURN}, WORD{VK_SPACE}, WORD{0}}) {
        for (const Row& row : enabled) {
            play(row, key);
        }
    }
    for (const Row& row : disabled) {
        play(row, 0);
    }
}

// The game ends in every phase by Alt+F4, by the close box's command, and by Enter or Space on
// "Выход", reached by Shift+Tab from the first control.
TEST_CASE("the end of the game, in every phase") {
    for (int phase = 0; phase < 3; ++phase) {
        // Enter and Space take turns: each window that goes away takes Wine a while.
        const std::string byKey = phase == 1 ? "Shift+Tab, Enter" : "Shift+Tab, Space";
        for (const std::string& how :
             {std::string("Alt+F4"), std::string("the close box"), byKey}) {
            const std::string when = kPhases[phase];
            CAPTURE(when);
            CAPTURE(how);
            Game g;
            Reach(phase);
            HWND window = WindowOf(g.game.get());
            REQUIRE(IsWindowVisible(window));
            if (how == "Alt+F4") {
                Key(VK_F4, VK_MENU);
            } else if (how == "the close box") {
                // The close box's command. (Under Wine with no window manager the frame is off the
                // screen: a press on the close box is the X server's close request, which comes to
                // the window as this command; tests/win32/windows.sh makes it.)
                PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                Settle();
            } else {
                Key(VK_TAB, VK_SHIFT);
                REQUIRE(g.game->ActiveControl() == g.game->Button1);
                Key(how == "Shift+Tab, Enter" ? VK_RETURN : VK_SPACE);
            }
            CHECK_FALSE(IsWindowVisible(window));
        }
    }
}

// Every control of both windows in device pixels at the system's DPI (the one the run sets up): its
// window and what is drawn of it at its place of the layout times dpi / 96, its text's ink in that
// place and as large as the same text drawn alone in its font at that DPI, the picture filling its
// place, and presses at its inner corners going to it; at another DPI than 96, each part of it
// where the same case run at 96 DPI drew it, scaled (tests/win32/dpi.sh runs both). The game
// window is looked at in each phase of a round in which its texts show: the computer's move and the
// result after a round it lost.
TEST_CASE("every control at its place at the system's DPI") {
    const UINT dpi = ExpectedDpi();
    REQUIRE(GetDpiForSystem() == dpi);
    for (int phase = 0; phase < 3; ++phase) {
        const std::string when = kPhases[phase];
        CAPTURE(when);
        Game g;
        HWND window = WindowOf(g.game.get());
        CHECK(GetDpiForWindow(window) == dpi);
        if (phase >= 1) {
            Key(VK_SPACE);
        }
        if (phase == 2) {  // the move that loses to the computer's
            const ui::Control* loses[] = {g.game->Nog, g.game->Bum, g.game->Kam};
            PressAt(Centre(ScreenRect(loses[knb::CompChoice])));
            REQUIRE(g.game->Label8->Caption() ==
                    game_tables::kResults[std::size_t(knb::Outcome::CompWins)]);
        }
        const Shown shown = ShownBy(*g.game);
        const Shot shot = Capture(window);
        REQUIRE(shot.width == MulDiv(400, int(dpi), 96));
        REQUIRE(shot.height == MulDiv(297, int(dpi), 96));
        const std::optional<Shot> scaled = AtNinetySix(shot, "game-" + std::to_string(phase), dpi);
        for (const Drawn& row : GameControls()) {
            if (row.phase == phase) {
                LookAt(*g.game, window, shot, row, dpi, scaled ? &*scaled : nullptr);
            }
        }
        CHECK(ShownBy(*g.game) == shown);  // nothing clicked

        if (phase == 0) {
            OpenAuthor(*g.game);
            REQUIRE(g.author->Visible());
            HWND author = WindowOf(g.author.get());
            const Shot authorShot = Capture(author);
            REQUIRE(authorShot.width == MulDiv(396, int(dpi), 96));
            REQUIRE(authorShot.height == MulDiv(206, int(dpi), 96));
            const std::optional<Shot> authorScaled = AtNinetySix(authorShot, "author", dpi);
            for (const Drawn& row : AuthorControls()) {
                LookAt(*g.author, author, authorShot, row, dpi,
                       authorScaled ? &*authorScaled : nullptr);
            }
        }
    }
}

TEST_CASE_FIXTURE(Game, "the author window's keys and presses") {
    OpenAuthor(*game);
    REQUIRE(author->Visible());
    CHECK(GetFocus() == WindowOf(author.get()));  // nothing in it takes the focus
    for (const WORD key : {WORD{VK_RETURN}, WORD{VK_SPACE}, WORD{VK_TAB}, WORD{'A'}}) {
        CAPTURE(key);
        Key(key);
        CHECK(author->Visible());
    }
    Key(VK_ESCAPE);
    CHECK_FALSE(author->Visible());

    // A press of any button on the picture, its frame or a label is the control's; one on the
    // background closes.
    OpenAuthor(*game);
    REQUIRE(author->Visible());
    for (const ui::Control* control :
         {static_cast<ui::Control*>(author->Image1), static_cast<ui::Control*>(author->Bevel1),
          static_cast<ui::Control*>(author->Label1), static_cast<ui::Control*>(author->Label2),
          static_cast<ui::Control*>(author->Label3), static_cast<ui::Control*>(author->Label4),
          static_cast<ui::Control*>(author->Label5), static_cast<ui::Control*>(author->Label6),
          static_cast<ui::Control*>(author->Label7)}) {
        CAPTURE(control->Name());
        for (const DWORD button : kButtons) {
            CAPTURE(button);
            PressAt(Inside(control), button);
            CHECK(author->Visible());
        }
    }
    const POINT background = OnScreen(WindowOf(author.get()), {350, 180});
    for (const DWORD button : kButtons) {
        CAPTURE(button);
        if (!author->Visible()) {
            OpenAuthor(*game);
            REQUIRE(author->Visible());
        }
        PressAt(background, button);
        CHECK_FALSE(author->Visible());
    }

    // The hand over a link, the arrow beside it.
    OpenAuthor(*game);
    const RECT link = ScreenRect(author->Label2);
    SetCursorPos(link.left + 3, link.top + 3);
    SendMessageW(WindowOf(author.get()), WM_SETCURSOR,
                 reinterpret_cast<WPARAM>(WindowOf(author.get())),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    CHECK(GetCursor() == LoadCursorW(nullptr, IDC_HAND));
    SetCursorPos(link.left + 3, link.bottom + 10);
    SendMessageW(WindowOf(author.get()), WM_SETCURSOR,
                 reinterpret_cast<WPARAM>(WindowOf(author.get())),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    CHECK(GetCursor() != LoadCursorW(nullptr, IDC_HAND));
}

// A link opens on a left press and a release over it; a press dragged off it opens nothing, and
// nothing closes the window.
TEST_CASE_FIXTURE(Game, "the author window's links open on a click") {
    OpenAuthor(*game);
    HWND window = TopLevel(kAuthorCaption.c_str());
    REQUIRE(window != nullptr);
    const POINT email = Inside(author->Label2), homePage = Inside(author->Label3);
    const POINT background = OnScreen(window, {350, 180});
    struct Row {
        const char* how;
        DWORD press;
        POINT pressedAt, releasedAt;
        const char* opened;
    };
    for (const Row& row : {
             Row{"e-mail", MOUSEEVENTF_LEFTDOWN, email, email, "mailto:kelmar@example.org"},
             Row{"home page", MOUSEEVENTF_LEFTDOWN, homePage, homePage,
                 "http://kelmar.example.net"},
             Row{"e-mail, right button", MOUSEEVENTF_RIGHTDOWN, email, email, nullptr},
             Row{"e-mail, middle button", MOUSEEVENTF_MIDDLEDOWN, email, email, nullptr},
             Row{"e-mail, released on the background", MOUSEEVENTF_LEFTDOWN, email, background,
                 nullptr},
             Row{"home page, released on the e-mail", MOUSEEVENTF_LEFTDOWN, homePage, email,
                 nullptr},
         }) {
        const std::string how = row.how;
        CAPTURE(how);
        shellRequests.clear();
        Press(row.pressedAt, row.releasedAt, row.press);
        Settle();
        REQUIRE(shellRequests.size() == (row.opened != nullptr ? 1u : 0u));
        if (row.opened != nullptr) {
            CHECK(shellRequests[0].file == row.opened);
        }
        CHECK(IsWindowVisible(window));
    }
}

// Each window centred by its outer size on the whole desktop when first shown; the author window,
// moved, hidden and shown again, where it was left.
TEST_CASE_FIXTURE(Game, "where the windows are shown") {
    HWND gameWindow = TopLevel(kGameCaption.c_str());
    REQUIRE(gameWindow != nullptr);
    CHECK(Centred(gameWindow));
    OpenAuthor(*game);
    HWND authorWindow = TopLevel(kAuthorCaption.c_str());
    REQUIRE(authorWindow != nullptr);
    CHECK(Centred(authorWindow));

    SetWindowPos(authorWindow, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetForegroundWindow(authorWindow);
    application->ProcessMessages();
    Key(VK_ESCAPE);
    REQUIRE_FALSE(IsWindowVisible(authorWindow));
    OpenAuthor(*game);
    REQUIRE(IsWindowVisible(authorWindow));
    CHECK(Outer(authorWindow).left == 40);
    CHECK(Outer(authorWindow).top == 30);
}

// Rounds played by the pointer's presses on the game window's buttons, found by their texts; in
// every phase presses of the left and middle buttons on the labels, the frame, the background and
// the disabled buttons change nothing, and a right press anywhere, on the buttons too, opens the
// menu at the pointer and changes nothing.
TEST_CASE_FIXTURE(Game, "rounds by the pointer's presses") {
    HWND window = TopLevel(kGameCaption.c_str());
    REQUIRE(window != nullptr);
    const auto button = [window](const char* name) {
        HWND found =
            FindWindowExW(window, nullptr, L"Button", TableText(game_tables::kGame, name).c_str());
        REQUIRE(found != nullptr);
        RECT rect;
        GetWindowRect(found, &rect);
        return std::pair{found, Centre(rect)};
    };
    const auto [play, playAt] = button("Play");
    const auto [kam, kamAt] = button("Kam");
    const auto [bum, bumAt] = button("Bum");
    const auto [quit, quitAt] = button("Button1");
    const std::vector<POINT> idle{Centre(ScreenRect(game->Label7)),
                                  Centre(ScreenRect(game->Label4)),
                                  Centre(ScreenRect(game->GroupBox1)), Background(*game)};

    const auto phase = [&](bool waiting) {
        CHECK(IsWindowEnabled(kam) == waiting);
        CHECK(IsWindowEnabled(bum) == waiting);
        CHECK(IsWindowEnabled(play) == !waiting);
        CHECK(game->Label1->Visible() == (!waiting && !game->Label8->Caption().empty()));
        const Shown shown = ShownBy(*game);
        std::vector<POINT> points = idle;
        points.push_back(waiting ? playAt : kamAt);  // a disabled button
        for (const POINT at : points) {
            CAPTURE(at.x);
            CAPTURE(at.y);
            for (const DWORD press : {DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_MIDDLEDOWN}}) {
                PressAt(at, press);
                CHECK(IsWindowVisible(window));
                CHECK(ShownBy(*game) == shown);
            }
        }
        points.push_back(waiting ? kamAt : playAt);  // the enabled ones
        points.push_back(quitAt);
        for (const POINT at : points) {
            CAPTURE(at.x);
            CAPTURE(at.y);
            const POINT menu = PopupAfter([at] { Press(at, at, MOUSEEVENTF_RIGHTDOWN); });
            CHECK(menu.x == at.x);
            CHECK(menu.y == at.y);
            CHECK(ShownBy(*game) == shown);
        }
    };
    phase(false);
    for (int round = 1; round <= 2; ++round) {
        CAPTURE(round);
        PressAt(playAt);
        phase(true);
        PressAt(round == 1 ? kamAt : bumAt);
        CHECK(knb::PlayerChoice == (round == 1 ? knb::kRock : knb::kPaper));
        CHECK(game->Label1->Caption() == knb::MoveName(knb::CompChoice));
        phase(false);
    }
    PressAt(quitAt);
    CHECK_FALSE(IsWindowVisible(window));
}

// The menu's item chosen by the pointer: a left click on it shows the author window, and the round
// goes on as it was.
TEST_CASE_FIXTURE(Game, "the popup menu's item by the pointer") {
    Key(VK_SPACE);
    const Shown shown = ShownBy(*game);
    const POINT at = Background(*game);
    Press(at, at, MOUSEEVENTF_RIGHTDOWN);
    SetTimer(nullptr, 0, 50, ClickItem);
    Settle();
    CHECK_FALSE(menuLeftOpen);
    CHECK(author->Visible());
    CHECK(ShownBy(*game) == shown);
}

TEST_CASE_FIXTURE(Game, "screen readers learn the windows' controls, labels among them") {
    const Accessible window(WindowOf(game.get()));
    REQUIRE(window.object != nullptr);
    // The controls placed in the window, in the order they were made.
    const std::vector<const ui::Control*> children{game->Label1,    game->Label7, game->Label8,
                                                   game->Kam,       game->Nog,    game->Bum,
                                                   game->GroupBox1, game->Play,   game->Button1};
    REQUIRE(window.Count() == static_cast<LONG>(children.size()));
    CHECK(window.Name(2) == TableText(game_tables::kGame, "Label7"));
    CHECK(window.Role(2) == ROLE_SYSTEM_STATICTEXT);
    CHECK(window.Name(4) == TableText(game_tables::kGame, "Kam"));
    CHECK((window.State(4) & STATE_SYSTEM_UNAVAILABLE) != 0);  // no move before a round
    CHECK(window.Name(8) == TableText(game_tables::kGame, "Play"));
    for (std::size_t i = 0; i < children.size(); ++i) {
        CAPTURE(children[i]->Name());
        CHECK(ui::win32::AccessibleId(*children[i]) == static_cast<LONG>(i + 1));
        if (children[i]->Visible() && !children[i]->Caption().empty()) {
            const RECT rect = ScreenRect(children[i]);
            const bool label = i < 3;  // the labels, made first, are simple elements
            CHECK(window.HitTest({rect.left + 2, rect.top + 2}) ==
                  (label ? static_cast<LONG>(i + 1) : -1));
        }
    }
    const Accessible frame(WindowOf(game->GroupBox1));
    REQUIRE(frame.object != nullptr);
    CHECK(frame.Count() == 5);
    CHECK(frame.Name(ui::win32::AccessibleId(*game->Label3)) ==
          TableText(game_tables::kGame, "Label3"));
    CHECK(frame.Name(ui::win32::AccessibleId(*game->Label4)) == L"0");

    // The hidden move's label tells nothing, and says it is out of sight; it tells the move once
    // the player has moved.
    const LONG move = ui::win32::AccessibleId(*game->Label1);
    PressAt(Centre(ScreenRect(game->Play)));
    CHECK_FALSE(game->Label1->Caption().empty());
    CHECK(window.Name(move).empty());
    CHECK((window.State(move) & STATE_SYSTEM_INVISIBLE) != 0);
    const RECT hidden = ScreenRect(game->Label1);
    CHECK(window.HitTest({hidden.left + 2, hidden.top + 2}) == CHILDID_SELF);
    PressAt(Centre(ScreenRect(game->Kam)));
    CHECK(window.Name(move) == ui::win32::Wide(game->Label1->Caption()));
    CHECK((window.State(move) & STATE_SYSTEM_INVISIBLE) == 0);
}

TEST_CASE_FIXTURE(Game, "the result label tells screen readers the round") {
    liveRegion = WindowOf(game.get());
    liveRegionChild = ui::win32::AccessibleId(*game->Label8);
    liveRegionEvents = 0;
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        CountLiveRegion, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    REQUIRE(hook != nullptr);
    for (int round = 1; round <= 3; ++round) {
        PressAt(Centre(ScreenRect(game->Play)));
        CHECK(liveRegionEvents == round - 1);  // nothing while the move is hidden
        PressAt(Centre(ScreenRect(game->Bum)));
        CHECK(liveRegionEvents == round);
    }
    UnhookWinEvent(hook);
    // The news names the label: the whole round, not only its outcome.
    const Accessible window(WindowOf(game.get()));
    REQUIRE(window.object != nullptr);
    const std::wstring news = window.Name(liveRegionChild);
    CHECK(news.find(TableText(game_tables::kGame, "Label7") + L" ") == 0);
    CHECK(news.find(ui::win32::Wide(game->Label8->Caption())) != std::wstring::npos);
}

TEST_CASE("the program's version record") {
    const wchar_t* exe = KANOBU_EXE;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe, &ignored);
    REQUIRE(size > 0);
    std::vector<BYTE> data(size);
    REQUIRE(GetFileVersionInfoW(exe, 0, size, data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    CHECK(fixed->dwFileVersionMS == version_record::High(version_record::kFileVersion));
    CHECK(fixed->dwFileVersionLS == version_record::Low(version_record::kFileVersion));
    CHECK(fixed->dwProductVersionMS == version_record::High(version_record::kProductVersion));
    CHECK(fixed->dwProductVersionLS == version_record::Low(version_record::kProductVersion));

    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    REQUIRE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                           reinterpret_cast<void**>(&translation), &length));
    REQUIRE(length == sizeof(Translation));
    CHECK(translation->language == version_record::kLanguage);
    CHECK(translation->codePage == version_record::kCodePage);

    const auto wide = [](const char* utf8) {
        std::wstring text(std::strlen(utf8), L'\0');
        text.resize(static_cast<std::size_t>(
            MultiByteToWideChar(CP_UTF8, 0, utf8, static_cast<int>(text.size()), text.data(),
                                static_cast<int>(text.size()))));
        return text;
    };
    for (const version_record::Field& field : version_record::kFields) {
        const std::string name = field.name;
        CAPTURE(name);
        const std::wstring path =
            L"\\StringFileInfo\\" + wide(version_record::kBlock) + L"\\" + wide(field.name);
        wchar_t* value = nullptr;
        std::wstring found = L"<missing>";
        if (VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
            found = length > 0 ? std::wstring(value, wcsnlen(value, length)) : std::wstring();
        }
        CHECK(found == wide(field.value));
    }
}

TEST_CASE("the program's icon") {
    HMODULE exe = LoadLibraryExW(KANOBU_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    REQUIRE(exe != nullptr);
    HRSRC group =
        FindResourceExW(exe, RT_GROUP_ICON, L"MAINICON", MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));
    REQUIRE(group != nullptr);
    // One image, 32 x 32 in 16 colours.
    const auto* header = static_cast<const WORD*>(LockResource(LoadResource(exe, group)));
    REQUIRE(header != nullptr);
    CHECK(header[2] == 1);
    const auto* entry = reinterpret_cast<const BYTE*>(header + 3);
    CHECK(entry[0] == 32);
    CHECK(entry[1] == 32);
    CHECK(entry[2] == 16);
    HICON icon = static_cast<HICON>(LoadImageW(exe, L"MAINICON", IMAGE_ICON, 32, 32, 0));
    CHECK(icon != nullptr);
    DestroyIcon(icon);
    FreeLibrary(exe);
}

int main(int argc, char** argv) {
    ui::Application app;
    application = &app;
    doctest::Context context(argc, argv);
    return context.run();
}
