// The game window and the author window through the platform layer alone: their layouts, the
// phases of a round, the score and the messages, how the author window opens and closes, and the
// links it hands to the desktop. The same file runs on every desktop the game is built for.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "author/unit1.h"
#include "game/knb.h"
#include "platform/application.h"
#include "tests/common/game_tables.h"
#include "tests/common/shell_recorder.h"

namespace ui {
doctest::String toString(const Rect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "{%d, %d, %d, %d}", r.left, r.top, r.width, r.height);
    return text;
}
doctest::String toString(const Point& p) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d)", p.x, p.y);
    return text;
}
}  // namespace ui

namespace {

namespace tables = game_tables;

ui::Application* application = nullptr;

// The table's values as the layer's types.
ui::Font FontOf(const tables::Font& font) {
    const tables::Color& c = font.color;
    return {font.size, font.bold,
            c.windowText ? ui::Color::WindowText()
                         : ui::Color{static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                     static_cast<std::uint8_t>(c.b)}};
}
const char* Result(knb::Outcome outcome) {
    return tables::kResults[static_cast<std::size_t>(outcome)];
}

// Both windows as the program makes them: the game window first, then the author window, hidden.
struct Windows {
    Windows() {
        knb::PlayerScore = knb::CompScore = 42;  // the game window must reset them
        game = std::make_unique<TKaNoBu>();
        KaNoBu = game.get();
        author = std::make_unique<TForm1>();
        Form1 = author.get();
        shellRequests.clear();
    }
    ~Windows() {
        Form1 = nullptr;
        KaNoBu = nullptr;
    }

    // Shows the game window and waits until it has the focus to give.
    void ShowGame() {
        game->Show();
        for (int i = 0; i < 200 && game->ActiveControl() == nullptr; ++i) {
            application->ProcessMessages();
        }
    }

    ui::Button* MoveButton(knb::MoveCode move) const {
        return std::array{game->Kam, game->Nog, game->Bum}[static_cast<std::size_t>(move)];
    }
    // The move button that gives the wanted outcome against the computer's drawn move.
    ui::Button* ButtonFor(knb::Outcome wanted) const {
        const knb::MoveCode comp = knb::CompChoice;
        switch (wanted) {
            case knb::Outcome::Draw:
                return MoveButton(comp);
            case knb::Outcome::PlayerWins:  // the move just before the computer's beats it
                return MoveButton((comp + 2) % 3);
            case knb::Outcome::CompWins:
                return MoveButton((comp + 1) % 3);
        }
        return nullptr;
    }

    std::unique_ptr<TKaNoBu> game;
    std::unique_ptr<TForm1> author;
};

// The form is the table's window: its name, caption, client area and font; and each control of the
// table is in it by its name, with its parent, place (labels size themselves to their text),
// caption, font and states.
void CheckLayout(const ui::Form& form, const tables::Window& window) {
    CHECK(form.Name() == window.name);
    CHECK(form.Caption() == window.caption);
    CHECK(form.ClientSize() == ui::Size{window.clientWidth, window.clientHeight});
    CHECK(form.Font() == FontOf(window.font));
    for (const tables::Control& row : window.controls) {
        const std::string name = row.name;
        CAPTURE(name);
        auto* control = dynamic_cast<ui::Control*>(form.FindComponent(name));
        REQUIRE(control != nullptr);
        REQUIRE(control->Parent() != nullptr);
        CHECK(control->Parent()->Name() == row.parent);
        const ui::Rect bounds = control->BoundsRect();
        const tables::Place& place = row.place;
        CHECK(bounds.TopLeft() == ui::Point{place.left, place.top});
        if (place.width > 0) {
            CHECK(bounds == ui::Rect{place.left, place.top, place.width, place.height});
        }
        CHECK(control->Caption() == row.text);
        CHECK(control->Font() == FontOf(row.font));
        CHECK(control->Visible() == row.shown);
        CHECK(control->Enabled() == row.enabled);
    }
}

}  // namespace

TEST_CASE_FIXTURE(Windows, "the game window's layout") {
    CHECK(game->Border() == ui::BorderStyle::Dialog);
    REQUIRE(game->PopupMenu() == game->PopupMenu1);
    REQUIRE(game->PopupMenu1->Items().size() == 1);
    CHECK(game->PopupMenu1->Items()[0] == game->N1);
    CHECK(game->N1->Caption() == tables::kMenuItem);
    CHECK(knb::PlayerScore == 0);
    CHECK(knb::CompScore == 0);
    CheckLayout(*game, tables::kGame);
}

TEST_CASE_FIXTURE(Windows, "focus at start-up and the tab order") {
    ShowGame();
    CHECK(game->ActiveControl() == game->Play);
    // The disabled move buttons are skipped, and the frame takes no focus.
    game->SelectNext(true);
    CHECK(game->ActiveControl() == game->Button1);
    game->SelectNext(true);
    CHECK(game->ActiveControl() == game->Play);
    for (ui::Control* previous : {game->Button1, game->Play}) {
        game->SelectNext(false);
        CHECK(game->ActiveControl() == previous);
    }

    // While a move is awaited: the move buttons, then "Выход".
    game->Play->Click();
    CHECK(game->ActiveControl() == game->Kam);  // not "Выход", where a second press would end it
    const std::vector<ui::Control*> order{game->Nog, game->Bum, game->Button1, game->Kam};
    for (ui::Control* next : order) {
        game->SelectNext(true);
        CHECK(game->ActiveControl() == next);
    }
    // And back with Shift+Tab, each in turn.
    for (ui::Control* previous : {game->Button1, game->Bum, game->Nog, game->Kam, game->Button1}) {
        game->SelectNext(false);
        CHECK(game->ActiveControl() == previous);
    }

    // After each of the three moves the focus goes back to the start button, and not on to
    // "Выход", where the next Space would end the game.
    for (ui::Button* move : {game->Kam, game->Nog, game->Bum}) {
        CAPTURE(move->Name());
        if (!move->Enabled()) {
            game->Play->Click();
        }
        move->SetFocus();
        REQUIRE(game->ActiveControl() == move);
        move->Click();
        CHECK(game->ActiveControl() == game->Play);
    }
}

TEST_CASE_FIXTURE(Windows, "the phases of a round") {
    const auto phase = [this](bool waiting) {
        CHECK(game->Kam->Enabled() == waiting);
        CHECK(game->Nog->Enabled() == waiting);
        CHECK(game->Bum->Enabled() == waiting);
        CHECK(game->Play->Enabled() == !waiting);
        CHECK(game->Label1->Visible() == !waiting);
        CHECK(game->Button1->Enabled());
    };

    // Before the first round nothing is shown.
    CHECK(game->Label1->Caption().empty());
    CHECK(game->Label8->Caption().empty());
    CHECK_FALSE(game->Label1->Visible());
    CHECK_FALSE(game->Kam->Enabled());
    CHECK(game->Play->Enabled());

    game->Play->Click();
    phase(true);
    CHECK(game->Label1->Caption() == knb::MoveName(knb::CompChoice));
    CHECK(game->Label8->Caption().empty());
    game->Play->Click();  // disabled: no second round before the move
    CHECK(game->Kam->Enabled());

    ButtonFor(knb::Outcome::Draw)->Click();
    phase(false);
    CHECK(game->Label8->Caption() == Result(knb::Outcome::Draw));
    CHECK(game->Play->Caption() == tables::kContinue);
    game->Kam->Click();  // disabled: no second move in the same round
    CHECK(game->Label8->Caption() == Result(knb::Outcome::Draw));

    // The next round keeps the last message on screen and hides the new move.
    game->Play->Click();
    phase(true);
    CHECK(game->Label8->Caption() == Result(knb::Outcome::Draw));
    CHECK(game->Label1->Caption() == knb::MoveName(knb::CompChoice));
    CHECK(game->Play->Caption() == tables::kContinue);

    // The menu item leaves the phase as it was.
    game->N1->Click();
    phase(true);
}

TEST_CASE("the message and the score of a round") {
    struct Row {
        knb::Outcome outcome;
        const char* player;
        const char* comp;
    };
    for (const Row& row :
         {Row{knb::Outcome::Draw, "0", "0"}, Row{knb::Outcome::PlayerWins, "1", "0"},
          Row{knb::Outcome::CompWins, "0", "1"}}) {
        Windows fresh;
        const std::string message = Result(row.outcome);
        CAPTURE(message);
        fresh.game->Play->Click();
        fresh.ButtonFor(row.outcome)->Click();
        CHECK(fresh.game->Label8->Caption() == message);
        CHECK(fresh.game->Label4->Caption() == row.player);
        CHECK(fresh.game->Label6->Caption() == row.comp);
        CHECK(fresh.game->Label1->Caption() == knb::MoveName(knb::CompChoice));
    }
}

TEST_CASE_FIXTURE(Windows, "scores keep counting") {
    for (int win = 1; win <= 10; ++win) {
        game->Play->Click();
        ButtonFor(knb::Outcome::PlayerWins)->Click();
        CHECK(game->Label4->Caption() == std::to_string(win));
    }
    CHECK(game->Label4->Caption() == "10");
    CHECK(game->Label6->Caption() == "0");
    // Whatever the clock draws, the labels follow the scores and the scores the rounds.
    int decided = 10;
    for (int round = 0; round < 30; ++round) {
        game->Play->Click();
        MoveButton(round % 3)->Click();
        decided += knb::PlayerChoice != knb::CompChoice;
        CHECK(game->Label4->Caption() == knb::ScoreText(knb::PlayerScore));
        CHECK(game->Label6->Caption() == knb::ScoreText(knb::CompScore));
        CHECK(knb::PlayerScore + knb::CompScore == decided);
    }
}

// Each round is drawn from the clock as it starts: rounds a moment apart do not all draw one move,
// and the window shows the move that was drawn.
TEST_CASE_FIXTURE(Windows, "rounds started as the clock moves show every move") {
    std::set<std::string> shown;
    for (int round = 0; round < 1000 && shown.size() < 3; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        game->Play->Click();
        game->Kam->Click();
        REQUIRE(game->Label1->Visible());
        REQUIRE(game->Label1->Caption() == knb::MoveName(knb::CompChoice));
        shown.insert(game->Label1->Caption());
    }
    CHECK(shown.size() == 3);
}

TEST_CASE_FIXTURE(Windows, "\"Выход\" closes the game window in any phase") {
    ShowGame();
    game->Play->Click();
    game->Button1->Click();
    CHECK_FALSE(game->Visible());
    CHECK_FALSE(game->Label1->Visible());
}

// Every button pressed in every phase of a round: an enabled one with the focus on it, as Enter
// and Space press it and as a click gives it the focus first, and what the press does and where the
// focus goes; a disabled one, the focus on "Выход", doing nothing and leaving the focus there.
TEST_CASE("each button in each phase: what a press does and where the focus goes") {
    enum Phase { kStart, kWaiting, kDecided, kClosed };
    const char* const phases[] = {"before the first round", "waiting for the player's move",
                                  "after a move", "closed"};
    const auto reach = [](Windows& w, Phase phase) {
        w.ShowGame();
        if (phase != kStart) {
            w.game->Play->Click();
        }
        if (phase == kDecided) {
            w.game->Bum->Click();
        }
    };
    const auto phaseOf = [](const TKaNoBu& game) {
        return !game.Visible()          ? kClosed
               : game.Kam->Enabled()    ? kWaiting
               : game.Label1->Visible() ? kDecided
                                        : kStart;
    };
    const auto button = [](const TKaNoBu& game, const char* name) {
        auto* found = dynamic_cast<ui::Button*>(game.FindComponent(name));
        REQUIRE(found != nullptr);
        return found;
    };
    const auto focus = [](const TKaNoBu& game) {
        return game.ActiveControl() != nullptr ? game.ActiveControl()->Name() : "none";
    };

    struct Row {
        Phase phase;
        const char* button;
        Phase after;
        const char* focusAfter;  // null: the window is gone
        knb::MoveCode move;      // the move played, for a move button
    };
    for (const Row& row : {
             Row{kStart, "Play", kWaiting, "Kam", -1},
             Row{kStart, "Button1", kClosed, nullptr, -1},
             Row{kWaiting, "Kam", kDecided, "Play", knb::kRock},
             Row{kWaiting, "Nog", kDecided, "Play", knb::kScissors},
             Row{kWaiting, "Bum", kDecided, "Play", knb::kPaper},
             Row{kWaiting, "Button1", kClosed, nullptr, -1},
             Row{kDecided, "Play", kWaiting, "Kam", -1},
             Row{kDecided, "Button1", kClosed, nullptr, -1},
         }) {
        const std::string when = phases[row.phase], name = row.button;
        CAPTURE(when);
        CAPTURE(name);
        Windows w;
        reach(w, row.phase);
        ui::Button* pressed = button(*w.game, row.button);
        pressed->SetFocus();
        REQUIRE(w.game->ActiveControl() == pressed);
        const std::string drawn = w.game->Label1->Caption();
        pressed->Click();
        CHECK(std::string(phases[phaseOf(*w.game)]) == phases[row.after]);
        if (row.focusAfter != nullptr) {
            CHECK(focus(*w.game) == row.focusAfter);
            // The move buttons all in one state, the start button in the other.
            CHECK(w.game->Nog->Enabled() == w.game->Kam->Enabled());
            CHECK(w.game->Bum->Enabled() == w.game->Kam->Enabled());
        }
        if (row.move >= 0) {
            CHECK(knb::PlayerChoice == row.move);
            CHECK(w.game->Label1->Caption() == drawn);  // the move drawn at the start, now shown
        }
    }

    struct Disabled {
        Phase phase;
        std::vector<const char*> buttons;
    };
    for (const Disabled& row :
         {Disabled{kStart, {"Kam", "Nog", "Bum"}}, Disabled{kWaiting, {"Play"}},
          Disabled{kDecided, {"Kam", "Nog", "Bum"}}}) {
        const std::string when = phases[row.phase];
        CAPTURE(when);
        Windows w;
        reach(w, row.phase);
        w.game->Button1->SetFocus();
        const std::string drawn = w.game->Label1->Caption(), result = w.game->Label8->Caption();
        for (const char* name : row.buttons) {
            CAPTURE(name);
            ui::Button* pressed = button(*w.game, name);
            REQUIRE_FALSE(pressed->Enabled());
            pressed->Click();
            CHECK(std::string(phases[phaseOf(*w.game)]) == when);
            CHECK(focus(*w.game) == "Button1");
            CHECK(w.game->Label1->Caption() == drawn);
            CHECK(w.game->Label8->Caption() == result);
        }
    }
}

TEST_CASE_FIXTURE(Windows, "the author window's layout") {
    CHECK_FALSE(author->Visible());  // made hidden
    CHECK(author->Border() == ui::BorderStyle::ToolWindow);
    CHECK(author->PopupMenu() == nullptr);
    CheckLayout(*author, tables::kAuthor);
    for (ui::Label* label : {author->Label1, author->Label2, author->Label3, author->Label4}) {
        const bool link = label == author->Label2 || label == author->Label3;
        CHECK(label->Cursor() == (link ? ui::Cursor::HandPoint : ui::Cursor::Default));
    }
    CHECK_FALSE(author->Image1->Empty());
}

TEST_CASE_FIXTURE(Windows, "a picture that cannot be read leaves an empty place") {
    const std::string damaged = "\xFF\xD8\xFF\xE0 and then nothing like a picture";
    author->LoadPicture({reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size()});
    CHECK(author->Image1->Empty());
    const tables::Place& place = tables::Find(tables::kAuthor, "Image1")->place;
    CHECK(author->Image1->BoundsRect() ==
          ui::Rect{place.left, place.top, place.width, place.height});
    author->LoadPicture(author::kPicture);
    CHECK_FALSE(author->Image1->Empty());
}

TEST_CASE_FIXTURE(Windows, "the links go to the desktop with their own targets") {
    author->Label2->OnClick();
    author->Label3->OnClick();
    REQUIRE(shellRequests.size() == 2);
    CHECK(shellRequests[0].file == tables::Find(tables::kAuthor, "Label2")->link);
    CHECK(shellRequests[1].file == tables::Find(tables::kAuthor, "Label3")->link);
    for (const ShellRequest& request : shellRequests) {
        CHECK(request.owner == author.get());
        CHECK(request.verb == "open");
        CHECK(request.parameters.empty());
        CHECK(request.directory.empty());
        CHECK(request.show == ui::ShowCommand::ShowNormal);  // a hidden mail program seems dead
    }
    CHECK_FALSE(author->Label1->OnClick);
}

TEST_CASE_FIXTURE(Windows, "every label of both windows: its cursor and what a click on it opens") {
    // Every label of the tables, and the link a click on it hands to the desktop, or none.
    struct Row {
        ui::Label* label;
        const char* opens;
    };
    std::vector<Row> rows;
    for (const auto& [form, window] :
         {std::pair<ui::Form*, const tables::Window*>{game.get(), &tables::kGame},
          {author.get(), &tables::kAuthor}}) {
        for (const tables::Control& control : window->controls) {
            if (control.kind == tables::Kind::Label) {
                rows.push_back(
                    {dynamic_cast<ui::Label*>(form->FindComponent(control.name)), control.link});
                REQUIRE(rows.back().label != nullptr);
            }
        }
    }
    CHECK(rows.size() == 15);
    for (const Row& row : rows) {
        const std::string where = row.label->Owner()->Name() + "." + row.label->Name();
        CAPTURE(where);
        shellRequests.clear();
        CHECK(row.label->Cursor() ==
              (row.opens != nullptr ? ui::Cursor::HandPoint : ui::Cursor::Default));
        if (row.label->OnClick) {
            row.label->OnClick();
        }
        if (row.opens != nullptr) {
            REQUIRE(shellRequests.size() == 1);
            CHECK(shellRequests[0].file == row.opens);
        } else {
            CHECK(shellRequests.empty());
        }
    }
}

TEST_CASE_FIXTURE(Windows, "the author window opens from the menu and closes by Esc or a press") {
    ShowGame();
    game->Play->Click();  // a round waits for the player's move
    const std::string drawn = game->Label1->Caption();

    struct Close {
        const char* how;
        std::function<void(TForm1&)> act;
        bool closes;
    };
    // A press of a mouse button, with keys held, at a point of the window.
    const auto press = [](ui::MouseButton button, ui::ShiftState shift, ui::Point at) {
        return [=](TForm1& f) { f.OnMouseDown(button, shift, at); };
    };
    const std::vector<Close> ways{
        {"Esc", [](TForm1& f) { f.OnKeyDown(ui::kKeyEscape, 0); }, true},
        {"Enter", [](TForm1& f) { f.OnKeyDown(ui::kKeyReturn, 0); }, false},
        {"Space", [](TForm1& f) { f.OnKeyDown(ui::kKeySpace, 0); }, false},
        {"Shift+Esc", [](TForm1& f) { f.OnKeyDown(ui::kKeyEscape, ui::kShift); }, true},
        {"a letter", [](TForm1& f) { f.OnKeyDown('A', 0); }, false},
        {"left press", press(ui::MouseButton::Left, 0, {350, 180}), true},
        {"right press", press(ui::MouseButton::Right, 0, {5, 5}), true},
        {"middle press", press(ui::MouseButton::Middle, ui::kCtrl, {130, 190}), true},
        {"closing the window", [](TForm1& f) { f.Close(); }, true},
    };
    for (const Close& way : ways) {
        CAPTURE(way.how);
        game->N1->Click();  // shown again after each way of closing it
        CHECK(author->Visible());
        way.act(*author);
        CHECK(author->Visible() == !way.closes);
        CHECK(game->Visible());
    }
    // Shown again while shown: still the one window.
    game->N1->Click();
    game->N1->Click();
    CHECK(author->Visible());
    // The round in progress is as it was, and the game still plays.
    CHECK_FALSE(game->Play->Enabled());
    CHECK_FALSE(game->Label1->Visible());
    CHECK(game->Label1->Caption() == drawn);
    game->Kam->Click();
    CHECK(game->Label1->Visible());
    CHECK(author->Visible());
    CHECK(shellRequests.empty());
}

TEST_CASE("windows are centred on the whole desktop by their outer size") {
    struct Row {
        ui::Rect desktop;
        ui::Size outer;
        ui::Point expected;
    };
    for (const Row& row : {
             Row{{0, 0, 1920, 1080}, {408, 323}, {756, 378}},
             Row{{0, 0, 801, 600}, {400, 297}, {200, 151}},     // odd remainders round down
             Row{{0, 0, 3840, 1080}, {400, 297}, {1720, 391}},  // two screens side by side
             Row{{-1280, 0, 3200, 1024}, {400, 300}, {120, 362}},
             Row{{0, 0, 320, 240}, {400, 297}, {0, 0}},  // larger than the desktop: clamped
         }) {
        CAPTURE(row.desktop);
        CHECK(ui::Form::DesktopCentre(row.desktop, row.outer) == row.expected);
    }
}

int main(int argc, char** argv) {
    ui::Application app;
    application = &app;
    doctest::Context context(argc, argv);
    return context.run();
}
