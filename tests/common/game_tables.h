// The game's two windows and its texts as the C++ tests expect them: the layout table of the game
// window and of the author window, the moves, the results and the other texts a test compares.
// Written once, in tests/common/game.json, which the Python, shell and JavaScript tests read; the
// build makes the tables here from it, field for field (tests/common/game_data.h, by
// tests/common/game_tables.cmake; docs/testing.md says what each field means). This header gives
// them their types and what the tests look up in them. Plain values only, and no toolkit's header:
// each test adapts them to its own types where it compares.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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

// A window: its form's name, caption, client area, font, background and controls. JSON: name,
// caption, clientWidth, clientHeight, font (size, bold), background, controls.
struct Window {
    const char* name;
    const char* caption;
    int clientWidth;
    int clientHeight;
    Font font;
    Color background;
    std::span<const Control> controls;
};

}  // namespace game_tables

// The tables themselves: kGame and kAuthor with their controls, and the texts of the game.
#include "tests/common/game_data.h"

namespace game_tables {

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

// The texts of the game (tests/common/game_data.h): kTitle, the game's title as the taskbar and
// the page name it (JSON: title); kMoves, the moves in the order of knb::MoveCode, each beating the
// next one (JSON: moves); kResults, the results in the order of knb::Outcome (JSON: results, by
// name: draw, playerWins, computerWins); kContinue, the start button after a round (JSON:
// continue); kMenuItem, the context menu's one item (JSON: game.menu); kAuthorLines, the author
// window's texts line by line, as a screen reader reads them (JSON: author.lines).

// What a screen reader is told after a move: kNewsPattern (JSON: news) with {move}, {result},
// {player} and {computer} filled in.
inline std::string News(std::string_view move, std::string_view result, std::string_view player,
                        std::string_view computer) {
    std::string news = kNewsPattern;
    const std::pair<std::string_view, std::string_view> fields[] = {
        {"{move}", move}, {"{result}", result}, {"{player}", player}, {"{computer}", computer}};
    for (const auto& [field, value] : fields) {
        news.replace(news.find(field), field.size(), value);  // throws where the field is missing
    }
    return news;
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
