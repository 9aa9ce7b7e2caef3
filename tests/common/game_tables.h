// The game's two windows and its texts as the tests expect them: the layout table of the game
// window and of the author window, the moves, the results and the other texts a test compares.
// Written once for the C++ tests; the Python and JavaScript tests read the same facts from
// tests/common/game.json, field for field (docs/testing.md says what each field means). Plain
// values only, and no toolkit's header: each test adapts them to its own types where it compares.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace game_tables {

// A text's colour: red, green and blue, or the desktop's window-text colour (black wherever the
// game runs), which a control has unless it is given another.
struct Color {
    int r = 0;
    int g = 0;
    int b = 0;
    bool windowText = true;
};
inline constexpr Color kWindowText{};
inline constexpr Color kGreen{0, 128, 0, false};
inline constexpr Color kRed{255, 0, 0, false};
inline constexpr Color kBlue{0, 0, 255, false};

// The window font ("MS Sans Serif") by its character height in pixels, regular or bold, in a
// colour.
struct Font {
    int size = 11;
    bool bold = false;
    Color color = kWindowText;
};

enum class Kind { Label, Button, Frame, Picture, Bevel };

// A place in the parent's client area; a width and a height of 0: sized to the text (a label).
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// One control as the layout makes it. JSON: name, kind, parent, left, top, width, height, text,
// size, bold, color ("rgb(r, g, b)") and windowText, shown, enabled, link.
struct Control {
    const char* name;
    Kind kind;
    const char* parent;  // the form's name, or the frame's that holds it
    Place place;
    const char* text;  // its caption at start; a picture and a bevel have none
    Font font;
    bool shown = true;           // at start
    bool enabled = true;         // at start
    const char* link = nullptr;  // what a click on it hands to the desktop
};

inline constexpr bool kHidden = false, kDisabled = false;

constexpr Control Label(const char* name, const char* parent, Place place, const char* text,
                        Font font = {}, bool shown = true, const char* link = nullptr) {
    return {name, Kind::Label, parent, place, text, font, shown, true, link};
}
constexpr Control Button(const char* name, Place place, const char* text, bool enabled = true) {
    return {name, Kind::Button, "KaNoBu", place, text, {}, true, enabled};
}

// The game window: KaNoBu.
inline constexpr Control kGameControls[] = {
    Label("Label1", "KaNoBu", {176, 16}, "", {16, true, kGreen}, kHidden),
    Label("Label7", "KaNoBu", {16, 16}, "Выбор компьютера :", {13, true, kGreen}),
    Label("Label8", "KaNoBu", {16, 64}, "", {16, true, kRed}),
    Button("Kam", {256, 80, 75, 25}, "Камень", kDisabled),
    Button("Nog", {256, 124, 75, 25}, "Ножницы", kDisabled),
    Button("Bum", {256, 168, 75, 25}, "Бумага", kDisabled),
    {"GroupBox1", Kind::Frame, "KaNoBu", {24, 136, 137, 105}, "Счет :", {}},
    Label("Label2", "GroupBox1", {16, 80}, "Игрок"),
    Label("Label3", "GroupBox1", {64, 80}, "Компьютер"),
    Label("Label4", "GroupBox1", {16, 32}, "0", {19, true}),
    Label("Label5", "GroupBox1", {56, 32}, ":", {19, true}),
    Label("Label6", "GroupBox1", {80, 32}, "0", {19, true}),
    Button("Play", {168, 256, 105, 25}, "Начать игру"),
    Button("Button1", {296, 256, 75, 25}, "Выход"),
};

// The author window: Form1.
inline constexpr Font kAuthorText{13}, kLink{13, false, kBlue};
inline constexpr Control kAuthorControls[] = {
    {"Image1", Kind::Picture, "Form1", {12, 24, 100, 129}, "", {}},
    Label("Label1", "Form1", {128, 32}, "Автор  : Кельмар", kAuthorText),
    Label("Label2", "Form1", {184, 64}, " Kelmar@Example.org", kLink, true,
          "mailto:kelmar@example.org"),
    Label("Label3", "Form1", {208, 96}, " http://Kelmar.Example.net ", kLink, true,
          "http://kelmar.example.net"),
    Label("Label4", "Form1", {160, 144}, "г.Томск", {13, true}),
    Label("Label5", "Form1", {176, 168}, "2001 г.", {16}),
    Label("Label6", "Form1", {128, 64}, "E-mail :", kAuthorText),
    Label("Label7", "Form1", {128, 96}, "Home Page :", kAuthorText),
    {"Bevel1", Kind::Bevel, "Form1", {10, 24, 105, 129}, "", {}},
};

// A window: its form's name, caption, client area, font, background and controls. JSON: name,
// caption, clientWidth, clientHeight, font, background, menu, controls.
struct Window {
    const char* name;
    const char* caption;
    int clientWidth;
    int clientHeight;
    Font font;
    Color background;
    std::span<const Control> controls;
};
constexpr Window MakeWindow(const char* name, const char* caption, int width, int height,
                            std::span<const Control> controls) {
    return {name, caption, width, height, {}, {171, 173, 248, false}, controls};
}
inline constexpr Window kGame =
    MakeWindow("KaNoBu", "Камень,  ножницы,  бумага", 400, 297, kGameControls);
inline constexpr Window kAuthor =
    MakeWindow("Form1", "Автор программы ", 396, 206, kAuthorControls);

// The control of `window` by its name; nullptr where it has none.
constexpr const Control* Find(const Window& window, std::string_view name) {
    for (const Control& control : window.controls) {
        if (name == control.name) {
            return &control;
        }
    }
    return nullptr;
}

// Where a control lies in its window's client area: its place in its parent's, moved by the
// frame's place where a frame holds it.
constexpr Place InWindow(const Window& window, const Control& control) {
    Place place = control.place;
    if (const Control* frame = Find(window, control.parent); frame != nullptr) {
        place.left += frame->place.left;
        place.top += frame->place.top;
    }
    return place;
}

// The texts of the game. The moves in the order of knb::MoveCode, each beating the next one
// (JSON: moves); the results in the order of knb::Outcome (JSON: results, by name: draw,
// playerWins, computerWins).
inline constexpr const char* kTitle = "Камень, ножницы, бумага";  // the taskbar's, the page's
inline constexpr std::array<const char*, 3> kMoves{"Камень", "Ножницы", "Бумага"};
inline constexpr std::array<const char*, 3> kResults{"Ничья", "Вы победили", "Вы проиграли"};
inline constexpr const char* kContinue = "Продолжить игру";  // the start button after a round
inline constexpr const char* kMenuItem = "Автор программы";  // the context menu's one item
// The author window's texts line by line, as a screen reader reads them (JSON: author.lines).
inline constexpr std::array<const char*, 5> kAuthorLines{
    "Автор : Кельмар", "E-mail : Kelmar@Example.org", "Home Page : http://Kelmar.Example.net",
    "г.Томск", "2001 г."};

// What a screen reader is told after a move (JSON: news, with {move}, {result}, {player} and
// {computer} in it).
inline std::string News(std::string_view move, std::string_view result, std::string_view player,
                        std::string_view computer) {
    return "Выбор компьютера : " + std::string(move) + ". " + std::string(result) + ". Счет " +
           std::string(player) + " : " + std::string(computer);
}

// Where the drawing tests look at each control of the game window: in a phase of the round that
// shows it (before the first round, waiting for the player's move, or after a round the computer
// won), with the text it has then: null for the table's, empty for whatever it shows (the
// computer's move).
enum class Phase { Start, Waiting, Lost };
struct Sight {
    const char* name;
    Phase phase;
    const char* text = nullptr;
};
inline constexpr Sight kGameSights[] = {
    {"Label7", Phase::Start},
    {"Label1", Phase::Lost},
    {"Label8", Phase::Lost, kResults[2]},
    {"Kam", Phase::Waiting},
    {"Nog", Phase::Waiting},
    {"Bum", Phase::Waiting},
    {"GroupBox1", Phase::Start},
    {"Label2", Phase::Start},
    {"Label3", Phase::Start},
    {"Label4", Phase::Start},
    {"Label5", Phase::Start},
    {"Label6", Phase::Lost, "1"},
    {"Play", Phase::Start},
    {"Play", Phase::Lost, kContinue},
    {"Button1", Phase::Start},
};

}  // namespace game_tables
