// The game window: its layout, the phases of a round as the buttons and labels show them, the
// keyboard, and the context menu.
#include <QAccessible>
#include <QFontDatabase>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "controls.h"
#include "knb.h"

using knb::Outcome;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Never reset by the counter itself; a test sets it to 0 where its own count begins.
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        // Returning false lets the event go on to the widget, which paints as usual while being
        // watched.
        return false;
    }
};

}  // namespace

class GameWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void textsFitTheirPlaces();
    void startsBeforeTheFirstRound();
    void startingARoundHidesTheDrawnMove();
    void playingAMove_data();
    void playingAMove();
    void tenthWinReadsTen();
    void manyRounds();
    void keyboard();
    void escapeDoesNothing();
    void contextMenuAtPointer_data();
    void contextMenuAtPointer();
    void contextMenuFromKeyboard_data();
    void contextMenuFromKeyboard();
    void screenReaders();
    void exitClosesTheWindow();
    void desktopCentre_data();
    void desktopCentre();

private:
    QPushButton* moveButton(knb::MoveCode move) const;
    void startRound();
    QPushButton* buttonFor(Outcome wanted) const;

    std::unique_ptr<TKaNoBu> form;
};

void GameWindow::init() {
    // Values no fresh game could have, so that scores left over from an earlier window would show.
    knb::PlayerScore = knb::CompScore = 42;  // the window must reset them
    form = std::make_unique<TKaNoBu>();
    KaNoBu = form.get();
    form->show();
    // Focus checks go through QApplication::focusWidget(), which is null while no window is
    // active.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void GameWindow::cleanup() {
    KaNoBu = nullptr;
    form.reset();
}

// The array follows the numbering of the moves: 0 is Kam, 1 Nog, 2 Bum. A reordering of either
// breaks buttonFor() as well. `move` must be from 0 to 2.
QPushButton* GameWindow::moveButton(knb::MoveCode move) const {
    return std::array{form->Kam, form->Nog, form->Bum}[static_cast<std::size_t>(move)];
}

// Works only while Play is enabled, that is before the first round or after a move has been
// played; a click on a disabled button does nothing.
void GameWindow::startRound() {
    QTest::mouseClick(form->Play, Qt::LeftButton);
}

// The move button that gives the wanted outcome against the computer's drawn move.
QPushButton* GameWindow::buttonFor(Outcome wanted) const {
    // The computer's move is drawn when the round starts, so startRound() must come before this
    // call. An earlier call would use a stale move.
    const int comp = knb::CompChoice;
    switch (wanted) {
        case Outcome::Draw:
            return moveButton(comp);
        case Outcome::PlayerWins:  // the move just before the computer's beats it
            // Adding 2 steps back by one without going below zero: against 0 (rock) it gives 2,
            // paper, and against 1 (scissors) it gives 0, rock.
            return moveButton((comp + 2) % 3);
        case Outcome::CompWins:
            // The next move round the circle loses: against 2 (paper) it gives 0, rock.
            return moveButton((comp + 1) % 3);
    }
    return nullptr;
}

void GameWindow::window() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Камень,  ножницы,  бумага"));
    QCOMPARE(form->size(), QSize(400, 297));
    QCOMPARE(form->minimumSize(), QSize(400, 297));
    QCOMPARE(form->maximumSize(), QSize(400, 297));
    QCOMPARE(form->windowType(), Qt::Window);  // not a dialog: taskbars list it
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(171, 173, 248));
    // The palette says what should be painted, the grabbed pixel what was. A style could ignore
    // the first.
    QCOMPARE(form->grab().toImage().pixelColor(2, 2), QColor(171, 173, 248));
    QCOMPARE(form->font().pixelSize(), 11);
    // "MS Sans Serif" is not on this desktop: its substitute stands in.
    QVERIFY(!QFontDatabase::hasFamily("MS Sans Serif"));
    QCOMPARE(QFont::substitute("MS Sans Serif").toLower(), QStringLiteral("liberation sans"));
    // QFontInfo tells the font really in use, while QFont would only repeat the one asked for.
    QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form->contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(form->N1->text(), QStringLiteral("Автор программы"));
    // Compares the whole list, so an added menu item fails here too.
    QCOMPARE(form->PopupMenu1->actions(), QList<QAction*>{form->N1});
}

void GameWindow::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");  // empty for labels, which size themselves to their text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");

    const QColor green(0, 128, 0), red(255, 0, 0), text(Qt::black);
    const QString win = "TKaNoBu", box = "GroupBox1";
    // Takes the caption as UTF-8 bytes and uses the control's name as the row's name, so that a
    // failure points to the control.
    const auto row = [](const QString& name, const QString& parent, QPoint pos, QSize size,
                        const char* caption, int px, bool bold, QColor colour, bool enabled,
                        bool visible) {
        QTest::newRow(qPrintable(name))
            << name << parent << pos << size << QString::fromUtf8(caption) << px << bold << colour
            << enabled << visible;
    };
    // Label1 is the place of the computer's move: empty and hidden until a move has been played.
    row("Label1", win, {176, 16}, {}, "", 16, true, green, true, false);
    row("Label7", win, {16, 16}, {}, "Выбор компьютера :", 13, true, green, true, true);
    // Label8 is visible from the start but has no text yet, so nothing of it can be read.
    row("Label8", win, {16, 64}, {}, "", 16, true, red, true, true);
    // The three move buttons start disabled, as no round is running.
    row("Kam", win, {256, 80}, {75, 25}, "Камень", 11, false, text, false, true);
    row("Nog", win, {256, 124}, {75, 25}, "Ножницы", 11, false, text, false, true);
    row("Bum", win, {256, 168}, {75, 25}, "Бумага", 11, false, text, false, true);
    row("GroupBox1", win, {24, 136}, {137, 105}, "Счет :", 11, false, text, true, true);
    // Positions are relative to the parent. In the frame at (24, 136), the point (16, 80) is (40,
    // 216) in the window.
    row("Label2", box, {16, 80}, {}, "Игрок", 11, false, text, true, true);
    row("Label3", box, {64, 80}, {}, "Компьютер", 11, false, text, true, true);
    row("Label4", box, {16, 32}, {}, "0", 19, true, text, true, true);
    row("Label5", box, {56, 32}, {}, ":", 19, true, text, true, true);
    row("Label6", box, {80, 32}, {}, "0", 19, true, text, true, true);
    row("Play", win, {168, 256}, {105, 25}, "Начать игру", 11, false, text, true, true);
    row("Button1", win, {296, 256}, {75, 25}, "Выход", 11, false, text, true, true);
}

void GameWindow::controls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);

    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // The window itself has no object name, so it is given the name the rows use for it.
    QCOMPARE(control->parentWidget()->objectName().isEmpty()
                 ? QStringLiteral("TKaNoBu")
                 : control->parentWidget()->objectName(),
             parent);
    QCOMPARE(control->pos(), pos);
    // The `{}` in a label's row is an invalid QSize, which counts as empty and skips the check.
    if (!size.isEmpty()) {
        QCOMPARE(control->size(), size);
    }
    QCOMPARE(control->font().pixelSize(), pixelHeight);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->isEnabled(), enabled);
    QCOMPARE(control->isVisible(), visible);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        // A label fills its own rectangle, so its background must match the window's or it would
        // stand out as a box.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), QColor(171, 173, 248));
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QCOMPARE(group->title(), caption);
        QCOMPARE(group->focusPolicy(), Qt::NoFocus);
    } else {
        // Keeps a row for some other kind of control from passing with its caption unchecked.
        QFAIL("unexpected kind of control");
    }
}

void GameWindow::textsFitTheirPlaces() {
    // The layout leaves 150 px for the widest fixed text and 105 px for the widest button caption.
    QVERIFY2(form->Label7->width() <= 150, qPrintable(QString::number(form->Label7->width())));
    const QFontMetrics button(form->Play->font());
    // This caption replaces the shorter starting one after a move, so it is measured by itself in
    // the button's font. Of the 105 px, 8 are kept for the borders, which leaves less than 97 for
    // the text.
    QVERIFY(button.horizontalAdvance(QStringLiteral("Продолжить игру")) < form->Play->width() - 8);
    QVERIFY(button.horizontalAdvance(QStringLiteral("Ножницы")) < form->Nog->width() - 8);
    // Labels size themselves to their captions; the result labels grow with their message.
    startRound();
    // Label8 is empty until a move is played, so a full round is needed before its size tells
    // anything.
    QTest::mouseClick(buttonFor(Outcome::CompWins), Qt::LeftButton);
    QCOMPARE(form->Label8->size(), form->Label8->sizeHint());
    // Measured against only the first part of the message, so the check holds without exact widths
    // yet fails if the label kept its empty size.
    QVERIFY(form->Label8->width() >
            QFontMetrics(form->Label8->font()).horizontalAdvance("Вы проигр"));
}

void GameWindow::startsBeforeTheFirstRound() {
    // init() left 42 in both, so zeros here prove that making the window resets them.
    QCOMPARE(knb::PlayerScore, 0);
    QCOMPARE(knb::CompScore, 0);
    QCOMPARE(QApplication::focusWidget(), form->Play);
    // Tab order: the move buttons, then the start and exit buttons; the frame takes no focus.
    const QList<QWidget*> chain{form->Kam, form->Nog, form->Bum, form->Play, form->Button1};
    // Each button is checked against the one after it. Disabled buttons stay in the focus chain,
    // so their order can be checked although Tab would pass them by.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        QWidget* next = chain[i]->nextInFocusChain();
        // The chain holds labels and the frame as well; these are passed over. It is a ring, so
        // the walk always comes to a button again.
        while (!(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        QCOMPARE(next, chain[i + 1]);
    }
    // From Play the focus goes to Button1 and then round the end of the chain back to Play.
    QTest::keyClick(form.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Button1);
    QTest::keyClick(form.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Play);  // the disabled move buttons are skipped
}

void GameWindow::startingARoundHidesTheDrawnMove() {
    PaintCounter paints;
    // The counter goes away before the label does; Qt drops a destroyed filter by itself.
    form->Label1->installEventFilter(&paints);
    startRound();
    // The text is already in the label during the round; what keeps the move secret is that the
    // label is hidden.
    QCOMPARE(form->Label1->text(), QString::fromUtf8(knb::MoveName(knb::CompChoice)));
    QVERIFY(!form->Label1->isVisible());
    QVERIFY(form->Kam->isEnabled() && form->Nog->isEnabled() && form->Bum->isEnabled());
    QVERIFY(!form->Play->isEnabled());
    QCOMPARE(form->Label8->text(), QString());

    // A second round after the first: the previous message stays, the new move never shows.
    QTest::mouseClick(buttonFor(Outcome::Draw), Qt::LeftButton);
    QVERIFY(form->Label1->isVisible());
    // Lets the paint events of the first round's result arrive, so they are not counted against
    // the second round.
    QTest::qWait(20);
    paints.count = 0;
    startRound();
    // Gives any paint of the new move time to arrive. Without the wait, a count of 0 would prove
    // nothing.
    QTest::qWait(20);
    QCOMPARE(paints.count, 0);
    QVERIFY(!form->Label1->isVisible());
    QCOMPARE(form->Label8->text(), QStringLiteral("Ничья"));
    const QImage shot = form->grab().toImage();
    // Scans 124 by 24 pixels from Label1's corner at (176, 16). Each must be background, so
    // neither the new move nor remains of the old one can be seen.
    for (int x = 176; x < 300; ++x) {
        for (int y = 16; y < 40; ++y) {
            QVERIFY(shot.pixelColor(x, y) == QColor(171, 173, 248));
        }
    }
}

void GameWindow::playingAMove_data() {
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("playerLabel");
    QTest::addColumn<QString>("compLabel");
    // The counts start at zero for each row, as init() makes a new window, so one round gives at
    // most a single point.
    QTest::newRow("draw") << Outcome::Draw << "Ничья"
                          << "0"
                          << "0";
    QTest::newRow("player wins") << Outcome::PlayerWins << "Вы победили"
                                 << "1"
                                 << "0";
    QTest::newRow("computer wins") << Outcome::CompWins << "Вы проиграли"
                                   << "0"
                                   << "1";
}

void GameWindow::playingAMove() {
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    QFETCH(QString, playerLabel);
    QFETCH(QString, compLabel);

    startRound();
    // The computer's move differs from run to run, so the button is chosen to suit it and the
    // outcome is fixed all the same.
    QTest::mouseClick(buttonFor(outcome), Qt::LeftButton);
    QCOMPARE(form->Label8->text(), message);
    QCOMPARE(form->Label4->text(), playerLabel);
    QCOMPARE(form->Label6->text(), compLabel);
    QVERIFY(!form->Kam->isEnabled() && !form->Nog->isEnabled() && !form->Bum->isEnabled());
    QVERIFY(form->Play->isEnabled());
    QCOMPARE(form->Play->text(), QStringLiteral("Продолжить игру"));
    QVERIFY(form->Label1->isVisible());
    QCOMPARE(form->Label1->text(), QString::fromUtf8(knb::MoveName(knb::CompChoice)));

    // A second move in the same round is impossible.
    QTest::mouseClick(form->Kam, Qt::LeftButton);
    // The click falls on a disabled button, so a score that changed here would mean that one round
    // can be counted twice.
    QCOMPARE(form->Label4->text(), playerLabel);
    QCOMPARE(form->Label6->text(), compLabel);
}

void GameWindow::tenthWinReadsTen() {
    for (int win = 1; win <= 10; ++win) {
        startRound();
        QTest::mouseClick(buttonFor(Outcome::PlayerWins), Qt::LeftButton);
        // Checked after each round, so a failure shows at which win the count went wrong, and not
        // just that the tenth was off.
        QCOMPARE(form->Label4->text(), QString::number(win));
    }
    QCOMPARE(form->Label4->text(), QStringLiteral("10"));
    QCOMPARE(form->Label6->text(), QStringLiteral("0"));
}

void GameWindow::manyRounds() {
    // Whatever the clock draws, the labels follow the rules and the caption stays "Продолжить
    // игру".
    for (int round = 0; round < 30; ++round) {
        startRound();
        // Taken before the move is clicked, as the click is what adds the point.
        const int before = knb::PlayerScore + knb::CompScore;
        // Goes through the three moves in turn without looking at the computer's, so wins, losses
        // and draws come as they fall.
        QTest::mouseClick(moveButton(round % 3), Qt::LeftButton);
        QCOMPARE(form->Label4->text(), QString::number(knb::PlayerScore));
        QCOMPARE(form->Label6->text(), QString::number(knb::CompScore));
        const bool draw = knb::PlayerChoice == knb::CompChoice;
        // A draw leaves the sum alone and any other result adds exactly one: from 3 : 2 the sum
        // goes from 5 to 6, whoever wins.
        QCOMPARE(knb::PlayerScore + knb::CompScore, before + (draw ? 0 : 1));
        QCOMPARE(form->Play->text(), QStringLiteral("Продолжить игру"));
    }
}

void GameWindow::keyboard() {
    // Space starts a round and the focus goes to the first move button, not to "Выход".
    QCOMPARE(QApplication::focusWidget(), form->Play);
    // Keys go to whatever holds the focus at that moment, so a focus in the wrong place makes the
    // following checks fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!form->Play->isEnabled());
    // Button1 follows Play in the tab order, so this focus does not come from simply moving on
    // when Play is disabled.
    QCOMPARE(QApplication::focusWidget(), form->Kam);
    // Enter presses the focused button too; the focus comes back to the start button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Nog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Nog is the second move button, so this also ties the order of the buttons to the numbering
    // of the moves.
    QCOMPARE(knb::PlayerChoice, knb::kScissors);
    QVERIFY(form->Play->isEnabled());
    QCOMPARE(QApplication::focusWidget(), form->Play);
    // Real keypad Enter comes with this modifier, and it has to start the next round as Space
    // started the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!form->Play->isEnabled());
    QVERIFY(form->Kam->isEnabled());
}

void GameWindow::escapeDoesNothing() {
    startRound();
    // Sent in the middle of a round, when closing the window or ending the round would lose the
    // most.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QVERIFY(form->Kam->isEnabled());
    QVERIFY(!form->Play->isEnabled());
    QVERIFY(!form->Label1->isVisible());
}

// An empty target stands for the window's own surface. Disabled buttons have rows of their own
// because they do not take ordinary mouse input, yet the menu must open over them.
void GameWindow::contextMenuAtPointer_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("roundStarted");
    QTest::newRow("background") << "" << false;
    QTest::newRow("label") << "Label7" << false;
    QTest::newRow("score frame") << "GroupBox1" << false;
    QTest::newRow("score inside the frame") << "Label4" << false;
    QTest::newRow("enabled button") << "Play" << false;
    QTest::newRow("disabled button") << "Kam" << false;
    QTest::newRow("disabled start button") << "Play" << true;
    // During a round Label1 is hidden, so its place belongs to the window and must behave as
    // background.
    QTest::newRow("hidden move label's place") << "" << true;
}

void GameWindow::contextMenuAtPointer() {
    QFETCH(QString, target);
    QFETCH(bool, roundStarted);
    if (roundStarted) {
        startRound();
    }
    QWidget* widget = target.isEmpty() ? form.get() : form->findChild<QWidget*>(target);
    // With a round started the point (180, 20) lies where Label1 would be, at (176, 16); otherwise
    // (200, 230) is clear of all controls. A named target is hit in its middle.
    const QPoint local = target.isEmpty() ? (roundStarted ? QPoint(180, 20) : QPoint(200, 230))
                                          : QPoint(widget->width() / 2, widget->height() / 2);
    // Carries the point up through the parents, which matters for Label4, as it sits inside the
    // frame.
    const QPoint inWindow = widget->mapTo(form.get(), local);
    // Guards the row itself: if the layout moves and the point hits something else, the test fails
    // here and not with a misleading menu check.
    QVERIFY(form->childAt(inWindow) == (target.isEmpty() ? nullptr : widget));

    // Enters at the window's handle, so Qt finds the widget and passes the request up as for a
    // real click.
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, inWindow);
    // The menu may open only once pending events are handled, so this waits for it. Its position
    // is read after that.
    QTRY_VERIFY(form->PopupMenu1->isVisible());
    QCOMPARE(form->PopupMenu1->pos(), form->mapToGlobal(inWindow));
    form->PopupMenu1->close();
    QCOMPARE(form->Play->isEnabled(), !roundStarted);  // the menu leaves the phase as it was
}

void GameWindow::contextMenuFromKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void GameWindow::contextMenuFromKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget* focused = QApplication::focusWidget();
    // A fresh window has its focus on Play; both ways of asking start from there.
    QCOMPARE(focused, form->Play);
    if (key == Qt::Key_Menu) {
        // What the desktop sends for the Menu key: a keyboard request to the focused control.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, focused->rect().center(),
                                  focused->mapToGlobal(focused->rect().center()));
        QApplication::sendEvent(focused, &request);
    } else {
        // Here just the key press is sent, not a ready-made menu request, so the program has to
        // turn the one into the other.
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QTRY_VERIFY(form->PopupMenu1->isVisible());
    // A request from the keyboard has no pointer position to use: the menu opens at the window's
    // inner top left corner, not at the focused button.
    QCOMPARE(form->PopupMenu1->pos(), form->mapToGlobal(QPoint(0, 0)));
    form->PopupMenu1->close();
}

namespace {

QString accessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

}  // namespace

// What a screen reader is told of the window; that it hears of changes is checked end to end,
// where the desktop's accessibility bus is there to carry them.
void GameWindow::screenReaders() {
    QCOMPARE(accessibleName(form.get()), QStringLiteral("Камень,  ножницы,  бумага"));
    for (QPushButton* button : {form->Kam, form->Nog, form->Bum, form->Play, form->Button1}) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(item->role(), QAccessible::Button);
        // The name must follow the caption, which changes on Play after the first move.
        QCOMPARE(item->text(QAccessible::Name), button->text());
        QCOMPARE(item->state().disabled, !button->isEnabled());
    }
    // Label1 and Label8 are left out: the first is hidden and the second still has no text to
    // read.
    for (ui::Label* label :
         {form->Label7, form->Label2, form->Label3, form->Label4, form->Label5, form->Label6}) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(item->role(), QAccessible::StaticText);
        QCOMPARE(item->text(QAccessible::Name), label->text());
        QVERIFY(!item->state().invisible);
    }
    QVERIFY(QAccessible::queryAccessibleInterface(form->Label1)->state().invisible);

    // The drawn move stays as hidden from a screen reader as from the eye.
    startRound();
    // Shows that the empty name below comes from the hiding and not from a label without text.
    QVERIFY(!form->Label1->text().isEmpty());
    QCOMPARE(accessibleName(form->Label1), QString());
    QVERIFY(QAccessible::queryAccessibleInterface(form->Label1)->state().invisible);

    QTest::mouseClick(buttonFor(Outcome::PlayerWins), Qt::LeftButton);
    // Once the move is played the same label gives its text, so the name has to be worked out anew
    // and not kept from before.
    QCOMPARE(accessibleName(form->Label1), form->Label1->text());
    QVERIFY(!QAccessible::queryAccessibleInterface(form->Label1)->state().invisible);
    QCOMPARE(accessibleName(form->Label8), QStringLiteral("Вы победили"));
    QCOMPARE(accessibleName(form->Label4), QStringLiteral("1"));
    QVERIFY(QAccessible::queryAccessibleInterface(form->Kam)->state().disabled);
}

void GameWindow::exitClosesTheWindow() {
    // Leaving is tried during a round, when the drawn move is still hidden, to see that closing
    // does not reveal it.
    startRound();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(!form->Label1->isVisible());
}

void GameWindow::desktopCentre_data() {
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");
    // Half of the space left over, rounded down: (1920 - 408) / 2 = 756, and (1080 - 323) / 2 =
    // 378.5 gives 378.
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QSize(408, 323) << QPoint(756, 378);
    QTest::newRow("odd remainder") << QRect(0, 0, 801, 600) << QSize(400, 297) << QPoint(200, 151);
    // The desktop is taken as a whole, so the window lands across the middle of both screens:
    // (3840 - 400) / 2 = 1720.
    QTest::newRow("two screens side by side")
        << QRect(0, 0, 3840, 1080) << QSize(400, 297) << QPoint(1720, 391);
    // The desktop's own origin counts: -1280 + (3200 - 400) / 2 = 120.
    QTest::newRow("desktop starting left of zero")
        << QRect(-1280, 0, 3200, 1024) << QSize(400, 300) << QPoint(120, 362);
    // Centring would give -40 and about -28 here. The result stops at 0, so the top left corner
    // stays within reach.
    QTest::newRow("window wider than the desktop")
        << QRect(0, 0, 320, 240) << QSize(400, 297) << QPoint(0, 0);
}

void GameWindow::desktopCentre() {
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    // A static function worked out from its arguments alone, so desktops can be tried that the
    // test machine does not have.
    QCOMPARE(ui::Form::desktopCentre(desktop, outer), expected);
}

QTEST_MAIN(GameWindow)
#include "tst_gamewindow.moc"
