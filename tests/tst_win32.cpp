// What is the Win32 layer's own, under Wine: the keys and mouse clicks as the messages a user's
// input produces, the popup menu, what screen readers learn of the windows (the labels, the result
// label as a live region), and the resources of the built program (its version record, its icon).
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <windows.h>
// After windows.h:
#include <imm.h>
#include <oleacc.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "author/unit1.h"
#include "game/knb.h"
#include "platform/application.h"
#include "platform/win32/menu.h"
#include "platform/win32/native.h"
#include "platform/win32/support.h"
#include "tests/shell_recorder.h"
#include "tests/version_record.h"

namespace {

ui::Application* application = nullptr;

// The window a control is seen in: its own, or for a label its parent's.
HWND WindowOf(const ui::Control* control) {
    return ui::win32::WindowOf(*control);
}
HWND Hwnd(const ui::Control* control) {
    return WindowOf(control);
}

// Where a control lies on the screen.
RECT ScreenRect(const ui::Control* control) {
    return ui::win32::NativeOf(*control).ScreenRect();
}

// A point inside a control, in the client area of the window it is seen in.
LPARAM Inside(const ui::Control* control) {
    const RECT rect = ScreenRect(control);
    POINT at{rect.left + 3, rect.top + 3};
    ScreenToClient(WindowOf(control), &at);
    return MAKELPARAM(at.x, at.y);
}

// A key pressed and released on the window that has the focus, Shift held or not, and the
// messages it makes dispatched.
void Key(WORD key, bool shift = false) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    HWND target = GetFocus();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    application->ProcessMessages();
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

struct Game {
    Game() {
        game = std::make_unique<TKaNoBu>();
        KaNoBu = game.get();
        author = std::make_unique<TForm1>();
        Form1 = author.get();
        game->Show();
        SetForegroundWindow(Hwnd(game.get()));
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

// Where the popup menu opened, if it did: closed again as soon as it is seen.
POINT menuAt{-1, -1};
void CALLBACK SeeMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    if (HWND menu = FindWindowW(L"#32768", nullptr); menu != nullptr && IsWindowVisible(menu)) {
        RECT rect;
        GetWindowRect(menu, &rect);
        menuAt = {rect.left, rect.top};
        EndMenu();
    }
    KillTimer(nullptr, timer);
}

// Runs `input`, then says where a popup menu opened (-1, -1 when none did).
template <class Input>
POINT PopupAfter(Input input) {
    menuAt = {-1, -1};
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

const wchar_t* const kGameCaption = L"Камень,  ножницы,  бумага";
const wchar_t* const kAuthorCaption = L"Автор программы ";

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

}  // namespace

TEST_CASE_FIXTURE(Game, "keys") {
    // No input method takes the keys first: the windows have no input method window.
    for (HWND hwnd : {Hwnd(game.get()), Hwnd(game->Play), Hwnd(author.get())}) {
        CHECK(ImmGetDefaultIMEWnd(hwnd) == nullptr);
    }
    REQUIRE(game->ActiveControl() == game->Play);
    Key(VK_TAB);
    CHECK(game->ActiveControl() == game->Button1);
    Key(VK_TAB, true);
    CHECK(game->ActiveControl() == game->Play);

    Key(VK_SPACE);  // presses the focused button
    CHECK(game->Kam->Enabled());
    CHECK(game->ActiveControl() == game->Kam);
    Key(VK_ESCAPE);  // does nothing
    CHECK(game->Visible());
    CHECK(game->Kam->Enabled());
    CHECK_FALSE(game->Label1->Visible());
    Key(VK_TAB);
    CHECK(game->ActiveControl() == game->Nog);
    Key(VK_RETURN);  // presses the focused button too
    CHECK(knb::PlayerChoice == knb::kScissors);
    CHECK(game->ActiveControl() == game->Play);
    CHECK(game->Play->Caption() == "Продолжить игру");
    // No default button: Enter presses the focused one, whichever it is.
    CHECK((GetWindowLongW(Hwnd(game->Play), GWL_STYLE) & BS_DEFPUSHBUTTON) == 0);
}

TEST_CASE_FIXTURE(Game, "the author window's keys and presses") {
    game->N1->Click();
    application->ProcessMessages();
    REQUIRE(author->Visible());
    SetForegroundWindow(Hwnd(author.get()));
    application->ProcessMessages();
    CHECK(GetFocus() == Hwnd(author.get()));  // nothing in it takes the focus
    Key(VK_RETURN);
    CHECK(author->Visible());
    Key(VK_ESCAPE);
    CHECK_FALSE(author->Visible());

    // A press on a label or the picture is the control's; one on the background closes.
    game->N1->Click();
    for (const ui::Control* control :
         {static_cast<ui::Control*>(author->Label1), static_cast<ui::Control*>(author->Label5),
          static_cast<ui::Control*>(author->Bevel1)}) {
        CAPTURE(control->Name());
        for (const UINT press :
             {UINT{WM_LBUTTONDOWN}, UINT{WM_RBUTTONDOWN}, UINT{WM_MBUTTONDOWN}}) {
            SendMessageW(WindowOf(control), press, 0, Inside(control));
            SendMessageW(WindowOf(control), press + 1, 0, Inside(control));  // the release
            CHECK(author->Visible());
        }
    }
    // The hand over a link, the arrow beside it.
    const RECT link = ScreenRect(author->Label2);
    SetCursorPos(link.left + 3, link.top + 3);
    SendMessageW(Hwnd(author.get()), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd(author.get())),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    CHECK(GetCursor() == LoadCursorW(nullptr, IDC_HAND));
    SetCursorPos(link.left + 3, link.bottom + 10);
    SendMessageW(Hwnd(author.get()), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd(author.get())),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    CHECK(GetCursor() != LoadCursorW(nullptr, IDC_HAND));
    SendMessageW(Hwnd(author.get()), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(350, 180));
    CHECK_FALSE(author->Visible());
}

// A link opens on a left press and a release over it, as the pointer's messages come; a press
// dragged off it opens nothing, and nothing closes the window.
TEST_CASE_FIXTURE(Game, "the author window's links open on a click") {
    game->N1->Click();
    application->ProcessMessages();
    HWND window = TopLevel(kAuthorCaption);
    REQUIRE(window != nullptr);
    const LPARAM email = Inside(author->Label2), homePage = Inside(author->Label3);
    const LPARAM background = MAKELPARAM(350, 180);
    struct Row {
        const char* how;
        UINT press;
        LPARAM pressedAt, releasedAt;
        const char* opened;
    };
    for (const Row& row : {
             Row{"e-mail", WM_LBUTTONDOWN, email, email, "mailto:kelmar@example.org"},
             Row{"home page", WM_LBUTTONDOWN, homePage, homePage, "http://kelmar.example.net"},
             Row{"e-mail, right button", WM_RBUTTONDOWN, email, email, nullptr},
             Row{"e-mail, released on the background", WM_LBUTTONDOWN, email, background, nullptr},
             Row{"home page, released on the e-mail", WM_LBUTTONDOWN, homePage, email, nullptr},
         }) {
        const std::string how = row.how;
        CAPTURE(how);
        shellRequests.clear();
        const WPARAM held = row.press == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
        PostMessageW(window, row.press, held, row.pressedAt);
        PostMessageW(window, row.press + 1, 0, row.releasedAt);  // the release
        application->ProcessMessages();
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
    HWND gameWindow = TopLevel(kGameCaption);
    REQUIRE(gameWindow != nullptr);
    CHECK(Centred(gameWindow));
    game->N1->Click();
    application->ProcessMessages();
    HWND authorWindow = TopLevel(kAuthorCaption);
    REQUIRE(authorWindow != nullptr);
    CHECK(Centred(authorWindow));

    SetWindowPos(authorWindow, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetForegroundWindow(authorWindow);
    application->ProcessMessages();
    Key(VK_ESCAPE);
    REQUIRE_FALSE(IsWindowVisible(authorWindow));
    game->N1->Click();
    application->ProcessMessages();
    REQUIRE(IsWindowVisible(authorWindow));
    CHECK(Outer(authorWindow).left == 40);
    CHECK(Outer(authorWindow).top == 30);
}

// A press and a release of a mouse button at a point of the screen, sent where the pointer's
// messages go: to the window under the point (not a hidden or disabled one), in its client area.
void PressAt(POINT at, UINT press = WM_LBUTTONDOWN) {
    HWND under = WindowFromPoint(at);
    ScreenToClient(under, &at);
    const WPARAM held = press == WM_LBUTTONDOWN ? MK_LBUTTON : MK_MBUTTON;
    PostMessageW(under, press, held, MAKELPARAM(at.x, at.y));
    PostMessageW(under, press + 1, 0, MAKELPARAM(at.x, at.y));  // the release
    application->ProcessMessages();
}

POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Rounds played by the pointer's presses on the game window's buttons, found by their texts; in
// every phase presses of the left and middle buttons on the labels, the frame, the background and
// the disabled buttons change nothing.
TEST_CASE_FIXTURE(Game, "rounds by the pointer's presses") {
    HWND window = TopLevel(kGameCaption);
    REQUIRE(window != nullptr);
    const auto button = [window](const wchar_t* text) {
        HWND found = FindWindowExW(window, nullptr, L"Button", text);
        REQUIRE(found != nullptr);
        RECT rect;
        GetWindowRect(found, &rect);
        return std::pair{found, Centre(rect)};
    };
    const auto [play, playAt] = button(L"Начать игру");
    const auto [kam, kamAt] = button(L"Камень");
    const auto [bum, bumAt] = button(L"Бумага");
    const auto [quit, quitAt] = button(L"Выход");
    POINT background{390, 8};
    ClientToScreen(window, &background);
    const std::vector<POINT> idle{Centre(ScreenRect(game->Label7)),
                                  Centre(ScreenRect(game->Label4)),
                                  Centre(ScreenRect(game->GroupBox1)), background};

    const auto phase = [&](bool waiting) {
        CHECK(IsWindowEnabled(kam) == waiting);
        CHECK(IsWindowEnabled(bum) == waiting);
        CHECK(IsWindowEnabled(play) == !waiting);
        CHECK(game->Label1->Visible() == (!waiting && !game->Label8->Caption().empty()));
        const std::string message = game->Label8->Caption();
        std::vector<POINT> points = idle;
        points.push_back(waiting ? playAt : kamAt);  // a disabled button
        for (const POINT at : points) {
            for (const UINT press : {UINT{WM_LBUTTONDOWN}, UINT{WM_MBUTTONDOWN}}) {
                CAPTURE(at.x);
                CAPTURE(at.y);
                PressAt(at, press);
                CHECK(IsWindowVisible(window));
                CHECK(IsWindowEnabled(kam) == waiting);
                CHECK(IsWindowEnabled(play) == !waiting);
                CHECK(game->Label8->Caption() == message);
            }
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

TEST_CASE_FIXTURE(Game, "the popup menu") {
    HWND window = Hwnd(game.get());
    // A right click over a disabled button, a label and the frame reaches the window.
    for (const ui::Control* control :
         {static_cast<ui::Control*>(game->Kam), static_cast<ui::Control*>(game->Label7),
          static_cast<ui::Control*>(game->Label4)}) {
        CAPTURE(control->Name());
        const RECT rect = ScreenRect(control);
        HWND under = WindowOf(control);
        const POINT at = PopupAfter([&] {
            PostMessageW(under, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(under),
                         MAKELPARAM(rect.left + 3, rect.top + 3));
        });
        CHECK(at.x == rect.left + 3);
        CHECK(at.y == rect.top + 3);
    }
    // From the keyboard (Shift+F10, the Menu key): at the client area's top-left corner.
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    const POINT at = PopupAfter([&] {
        PostMessageW(GetFocus(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetFocus()), -1);
    });
    CHECK(at.x == corner.x);
    CHECK(at.y == corner.y);
    // Its item shows the author window.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(ui::win32::CommandOf(*game->N1), 0), 0);
    CHECK(author->Visible());
}

TEST_CASE_FIXTURE(Game, "screen readers learn the windows' controls, labels among them") {
    const Accessible window(Hwnd(game.get()));
    REQUIRE(window.object != nullptr);
    // The controls placed in the window, in the order they were made.
    const std::vector<const ui::Control*> children{game->Label1,    game->Label7, game->Label8,
                                                   game->Kam,       game->Nog,    game->Bum,
                                                   game->GroupBox1, game->Play,   game->Button1};
    REQUIRE(window.Count() == static_cast<LONG>(children.size()));
    CHECK(window.Name(2) == L"Выбор компьютера :");
    CHECK(window.Role(2) == ROLE_SYSTEM_STATICTEXT);
    CHECK(window.Name(4) == L"Камень");
    CHECK((window.State(4) & STATE_SYSTEM_UNAVAILABLE) != 0);  // no move before a round
    CHECK(window.Name(8) == L"Начать игру");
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
    const Accessible frame(Hwnd(game->GroupBox1));
    REQUIRE(frame.object != nullptr);
    CHECK(frame.Count() == 5);
    CHECK(frame.Name(ui::win32::AccessibleId(*game->Label3)) == L"Компьютер");
    CHECK(frame.Name(ui::win32::AccessibleId(*game->Label4)) == L"0");

    // The hidden move's label tells nothing, and says it is out of sight; it tells the move once
    // the player has moved.
    const LONG move = ui::win32::AccessibleId(*game->Label1);
    game->Play->Click();
    CHECK_FALSE(game->Label1->Caption().empty());
    CHECK(window.Name(move).empty());
    CHECK((window.State(move) & STATE_SYSTEM_INVISIBLE) != 0);
    const RECT hidden = ScreenRect(game->Label1);
    CHECK(window.HitTest({hidden.left + 2, hidden.top + 2}) == CHILDID_SELF);
    game->Kam->Click();
    CHECK(window.Name(move) == ui::win32::Wide(game->Label1->Caption()));
    CHECK((window.State(move) & STATE_SYSTEM_INVISIBLE) == 0);
}

TEST_CASE_FIXTURE(Game, "the result label tells screen readers the round") {
    liveRegion = Hwnd(game.get());
    liveRegionChild = ui::win32::AccessibleId(*game->Label8);
    liveRegionEvents = 0;
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        CountLiveRegion, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    REQUIRE(hook != nullptr);
    for (int round = 1; round <= 3; ++round) {
        game->Play->Click();
        application->ProcessMessages();
        CHECK(liveRegionEvents == round - 1);  // nothing while the move is hidden
        game->Bum->Click();
        application->ProcessMessages();
        CHECK(liveRegionEvents == round);
    }
    UnhookWinEvent(hook);
    // The news names the label: the whole round, not only its outcome.
    const Accessible window(Hwnd(game.get()));
    REQUIRE(window.object != nullptr);
    const std::wstring news = window.Name(liveRegionChild);
    CHECK(news.find(L"Выбор компьютера : ") == 0);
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
