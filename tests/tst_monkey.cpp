// A seeded random run of user actions on the real windows: clicks on every control, enabled or
// not, with every mouse button; Enter, Space, Esc, Tab, the Menu key and Shift+F10; the context
// menu and its item; the author window opened and closed every way it closes; now and then the
// end of a run and a new one. After every action the game window must show a consistent phase,
// the score labels the scores, and the scores must add up to the rounds not drawn.
//
// KANOBU_MONKEY_SEED and KANOBU_MONKEY_ACTIONS replay or lengthen a run; a failure names its seed.
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include "controls.h"
#include "knb.h"
#include "link_recorder.h"
#include "unit1.h"

namespace {

// The result of a round as the player should see it: [player][computer].
const char* const kMessages[3][3] = {
    {"Ничья", "Вы победили", "Вы проиграли"},
    {"Вы проиграли", "Ничья", "Вы победили"},
    {"Вы победили", "Вы проиграли", "Ничья"},
};

// The offscreen platform's notes that it cannot raise windows or grab the keyboard come with
// every popup and would drown what the run has to say.
QtMessageHandler defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith("This plugin does not support")) {
        defaultHandler(type, context, message);
    }
}

// run() recognises a replaced game by this prefix, so endOfRun() must put it at the front of its
// answer.
const QString kNewRun = QStringLiteral("new run after ");

// An unset variable and text that is not wholly a number, such as "12x", both give the fallback.
qint64 envNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

}  // namespace

// run() repeats one cycle: note the phase, let act() do one random action, then let check()
// compare the windows with the counters kept here. The acting methods return a description for the
// history, and one that begins with "FAULT" is a failure check() passes on. Where an action's
// effect is certain, they record it beforehand in the expected fields.
class MonkeyRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void run();

private:
    void newRun();
    void endRun();
    QString act();
    QString actOnGame();
    QString actOnAuthor();
    QString actOnMenu();
    QString endOfRun(const QString& how);
    QString check(const QString& action, bool wasWaiting, const QString& messageBefore);
    QPoint centreOf(QWidget* control) const;
    template <class T, std::size_t N>
    T pick(const std::array<T, N>& choices) {
        // The choice is uniform over the positions, so listing a value twice doubles its chance.
        return choices[random_.bounded(quint32(N))];
    }
    QWidget* keyTarget() const;

    QRandomGenerator random_;
    LinkRecorder links_;
    // The two windows are owned here, while the globals KaNoBu and Form1 merely point at them.
    // newRun() and endRun() keep both sides in step.
    std::unique_ptr<TKaNoBu> game_;
    std::unique_ptr<TForm1> author_;
    // What the run has seen so far.
    int rounds_ = 0;
    int draws_ = 0;
    // Counts over the whole test for the closing summary, unlike the round and draw counters,
    // which newRun() clears.
    int allRounds_ = 0;
    int runs_ = 0;
    // True once a round of the current run has been decided. It separates the untouched first
    // screen from the screen between rounds, which check() judges by different rules.
    bool decided_ = false;
    // The result that must stay on screen until the next round is decided; empty before the first
    // one.
    QString lastMessage_;
    // What the last action should have done to the game, when it is sure.
    int expectedMove_ = -1;
    // False means that nothing is predicted, not that no round may begin.
    bool expectedStart_ = false;
};

void MonkeyRun::initTestCase() {
    // The handler replaced here is kept, because quietHandler() forwards the remaining messages to
    // it.
    defaultHandler = qInstallMessageHandler(quietHandler);
}

void MonkeyRun::cleanupTestCase() {
    endRun();
}

// The old windows go before new ones are built, so two sets never exist together; check() insists
// on exactly one author window. The random generator is not reseeded, so the sequence of actions
// simply continues.
void MonkeyRun::newRun() {
    endRun();
    game_ = std::make_unique<TKaNoBu>();
    KaNoBu = game_.get();
    author_ = std::make_unique<TForm1>();
    Form1 = author_.get();
    game_->show();
    game_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(game_.get()));
    // The scores of a new game must add up to zero again, so the counters they are compared with
    // restart along with the windows.
    rounds_ = draws_ = 0;
    ++runs_;
    decided_ = false;
    lastMessage_.clear();
}

// The globals are cleared first, so nothing can reach a window through them while it is being
// destroyed. Calling this with no windows does no harm, which the first newRun() relies on.
void MonkeyRun::endRun() {
    Form1 = nullptr;
    KaNoBu = nullptr;
    author_.reset();
    game_.reset();
}

// Gives the centre in the coordinates of the control's window, because the clicks are sent to the
// window and not to the control.
QPoint MonkeyRun::centreOf(QWidget* control) const {
    return control->mapTo(control->window(), control->rect().center());
}

// Keys go where a real keyboard would send them: the focused widget, then the active window. The
// game window is the fallback, so the result is not null during a run.
QWidget* MonkeyRun::keyTarget() const {
    if (QWidget* focused = QApplication::focusWidget()) {
        return focused;
    }
    return QApplication::activeWindow() ? QApplication::activeWindow() : game_.get();
}

void MonkeyRun::run() {
    // The seed fixes the random choices of the actions. The computer's moves do not come from this
    // generator, so a replay may show other results.
    const quint32 seed = quint32(envNumber("KANOBU_MONKEY_SEED", 20261215));
    const qint64 actions = envNumber("KANOBU_MONKEY_ACTIONS", 10000);
    random_.seed(seed);
    newRun();
    QString history;
    for (qint64 step = 1; step <= actions; ++step) {
        // The phase and the message must be read before the action, since check() recognises the
        // start and the end of a round by the change.
        const bool wasWaiting = game_->Kam->isEnabled();
        const QString messageBefore = game_->Label8->text();
        expectedMove_ = -1;
        expectedStart_ = false;
        const QString action = act();
        // Only the last 600 characters are kept, so a failure shows the latest actions however
        // long the run was.
        history = (history + "\n  " + action).right(600);
        const bool newRunStarted = action.startsWith(kNewRun);
        // After a restart the noted state belongs to windows that are gone. Without the override,
        // going from a game awaiting a move to a fresh one would count as a decided round.
        const QString fault =
            check(action, wasWaiting && !newRunStarted, newRunStarted ? QString() : messageBefore);
        if (!fault.isEmpty()) {
            // The seed, the step and the texts fill %1 to %4. The two texts go in with one call,
            // so a percent sign in the first is not taken for a place to fill.
            QFAIL(qPrintable(QString("seed %1, action %2: %3\n  after:%4\n(replay with "
                                     "KANOBU_MONKEY_SEED=%1)")
                                 .arg(seed)
                                 .arg(step)
                                 .arg(fault, history)));
        }
    }
    qInfo("seed %u: %d runs, %d rounds, %lld links opened", seed, runs_, allRounds_,
          qint64(links_.opened.size()));
}

QString MonkeyRun::act() {
    // An open menu takes the input, so it is dealt with before either window.
    if (game_->PopupMenu1->isVisible()) {
        return actOnMenu();
    }
    // With the author window open, about one action in three goes to it and the others still reach
    // the game behind it.
    if (author_->isVisible() && random_.bounded(3) == 0) {
        return actOnAuthor();
    }
    return actOnGame();
}

// One number from 0 to 999 selects the kind of action: 550 values give a mouse click, 330 a key,
// 70 the menu item, 45 activation and 5 the end of the run. For example, 600 is a key and 997 ends
// the run.
QString MonkeyRun::actOnGame() {
    // Button1 is left out because pressing it ends the run; it is pressed in the branches that go
    // on to endOfRun().
    const QList<QWidget*> controls{game_->Kam,    game_->Nog,    game_->Bum,    game_->Play,
                                   game_->Label1, game_->Label7, game_->Label8, game_->GroupBox1,
                                   game_->Label4, game_->Label6, game_.get()};
    const int choice = random_.bounded(1000);
    if (choice < 550) {  // a press of a mouse button somewhere in the game window
        QWidget* control = controls[random_.bounded(controls.size())];
        // The middle of the window may be covered by a control, so the window itself is clicked at
        // a fixed point.
        const QPoint at = control == game_.get() ? QPoint(200, 230) : centreOf(control);
        const Qt::MouseButton button =
            pick(std::array{Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
        const bool gameActive = QApplication::activeWindow() == game_.get();
        // A result is predicted only for a left click on an enabled control of the active window.
        // In other cases check() still tests the state but demands no particular change.
        if (button == Qt::LeftButton && control->isEnabled() && gameActive) {
            if (control == game_->Play) {
                expectedStart_ = true;
            } else if (control == game_->Kam || control == game_->Nog || control == game_->Bum) {
                // The codes 0, 1 and 2 are the same ones that index kMessages and that
                // knb::PlayerChoice holds.
                expectedMove_ = control == game_->Kam ? 0 : control == game_->Nog ? 1 : 2;
            }
        }
        // The click goes to the native window, so Qt finds the control under the point itself,
        // disabled ones included.
        QTest::mouseClick(game_->windowHandle(), button, {}, at);
        return QString("mouse %1 on %2").arg(int(button)).arg(control->objectName());
    }
    if (choice < 880) {  // a key
        const int key =
            pick(std::array{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape,
                            Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_A, Qt::Key_F10, Qt::Key_Menu});
        QWidget* target = keyTarget();
        // Enter presses the focused button of the window, Space the button it is sent to.
        QWidget* focused = key == Qt::Key_Space ? target : target->window()->focusWidget();
        auto* button = qobject_cast<QPushButton*>(focused);
        // Worked out before the key is sent, because the key may change the focus and the enabled
        // state.
        const bool presses =
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            button != nullptr && button->isEnabled() && button->window() == game_.get();
        // This key closes the game, and endOfRun() then destroys its widgets, so the branch
        // returns without touching `target` again.
        if (presses && button == game_->Button1) {
            QTest::keyClick(target, Qt::Key(key));
            return endOfRun("key on \"Выход\"");
        }
        if (presses) {
            if (button == game_->Play) {
                expectedStart_ = true;
            } else {
                expectedMove_ = button == game_->Kam ? 0 : button == game_->Nog ? 1 : 2;
            }
        }
        if (key == Qt::Key_Menu) {
            // The Menu key is delivered as a context menu request from the keyboard, placed at the
            // centre of the target in both widget and screen coordinates.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, target->rect().center(),
                                      target->mapToGlobal(target->rect().center()));
            QApplication::sendEvent(target, &request);
        } else {
            QTest::keyClick(target, Qt::Key(key),
                            key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
        }
        return QString("key %1 to %2").arg(key, 0, 16).arg(target->objectName());
    }
    if (choice < 950) {
        game_->N1->trigger();
        return "menu item triggered";
    }
    if (choice < 995) {
        // Brings the game back to the front after the author window had the focus; the mouse
        // predictions depend on it being active.
        game_->activateWindow();
        return QTest::qWaitForWindowActive(game_.get(), 1000)
                   ? "game window activated"
                   : "FAULT: the game window could not be activated";
    }
    // The end of a run, by "Выход" or the close box, and a new run.
    if (random_.bounded(2) == 0) {
        QTest::mouseClick(game_->Button1, Qt::LeftButton);
        return endOfRun("mouse on \"Выход\"");
    }
    game_->close();
    return endOfRun("close box");
}

// Called after an action that should have closed the game. If the window is still visible, it is
// left in place and the fault is reported; otherwise a new game replaces it at once, so game_ is
// valid for check().
QString MonkeyRun::endOfRun(const QString& how) {
    if (game_->isVisible()) {
        return "FAULT: the game window stayed open after " + how;
    }
    newRun();
    return kNewRun + how;
}

QString MonkeyRun::actOnMenu() {
    switch (random_.bounded(3)) {
        case 0: {
            // The rectangle is in the menu's own coordinates, which is what a click sent to the
            // menu needs.
            const QRect item = game_->PopupMenu1->actionGeometry(game_->N1);
            QTest::mouseClick(game_->PopupMenu1, Qt::LeftButton, {}, item.center());
            return "menu item clicked";
        }
        case 1:
            QTest::keyClick(game_->PopupMenu1, Qt::Key_Escape);
            return "menu closed by Esc";
        default:
            game_->PopupMenu1->close();
            return "menu closed";
    }
}

// No effect on the game is predicted here, yet check() runs afterwards as usual, so a disturbance
// of the game's state by this window would be noticed.
QString MonkeyRun::actOnAuthor() {
    const QList<QWidget*> controls{author_->Label1, author_->Label2, author_->Label3,
                                   author_->Label5, author_->Bevel1, author_.get()};
    switch (random_.bounded(4)) {
        case 0: {
            QWidget* control = controls[random_.bounded(controls.size())];
            const QPoint at = control == author_.get() ? QPoint(350, 190) : centreOf(control);
            const Qt::MouseButton button =
                pick(std::array{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
            QTest::mouseClick(author_->windowHandle(), button, {}, at);
            return QString("author window: mouse %1 on %2")
                .arg(int(button))
                .arg(control->objectName());
        }
        case 1: {
            const int key =
                pick(std::array{Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab});
            QTest::keyClick(author_.get(), Qt::Key(key));
            return QString("author window: key %1").arg(key, 0, 16);
        }
        case 2:
            author_->close();
            return "author window: close box";
        default:
            author_->activateWindow();
            return "author window activated";
    }
}

// Returns the first broken rule, or an empty string if the rules hold. It also advances the round
// counters, so it must run exactly once for an action.
QString MonkeyRun::check(const QString& action, bool wasWaiting, const QString& messageBefore) {
    if (action.startsWith("FAULT")) {
        return action;
    }
    TKaNoBu& g = *game_;
    const bool waiting = g.Kam->isEnabled();
    if (g.Nog->isEnabled() != waiting || g.Bum->isEnabled() != waiting) {
        return "the move buttons disagree about the phase";
    }
    // In either phase one side is enabled: the move buttons while a move is awaited, the start
    // button otherwise. Equal states mean the phase is undefined.
    if (g.Play->isEnabled() == waiting) {
        return "the start button and the move buttons are enabled together or disabled together";
    }
    if (!g.Button1->isEnabled() || !g.isVisible()) {
        return "\"Выход\" or the game window went away";
    }

    // Move buttons going from enabled to disabled are the sign of a decided round, whichever
    // action caused it.
    if (wasWaiting && !waiting) {  // a round was decided
        ++rounds_;
        ++allRounds_;
        draws_ += knb::PlayerChoice == knb::CompChoice;
        decided_ = true;
        // The expected text comes from the table above and not from the game's own rules: player 0
        // against computer 1 gives "Вы победили".
        lastMessage_ = QString::fromUtf8(kMessages[knb::PlayerChoice][knb::CompChoice]);
        if (expectedMove_ >= 0 && knb::PlayerChoice != expectedMove_) {
            return QString("the player chose %1 but %2 was played")
                .arg(expectedMove_)
                .arg(knb::PlayerChoice);
        }
    } else if (expectedMove_ >= 0 && wasWaiting) {
        return "a move button was pressed but no round was decided";
    }
    if (!wasWaiting && waiting) {  // a round began
        // The previous result stays readable while the next move is awaited.
        if (g.Label8->text() != messageBefore) {
            return "starting a round changed the result on screen";
        }
    } else if (expectedStart_ && !wasWaiting) {
        return "the start button was pressed but no round began";
    }
    if (wasWaiting && waiting && expectedStart_) {
        return "the start button worked while a move was awaited";
    }

    if (waiting) {
        if (g.Label1->isVisible()) {
            return "the computer's move is visible before the player has moved";
        }
    } else if (decided_) {
        if (!g.Label1->isVisible()) {
            return "the computer's move is hidden after the round";
        }
    } else if (g.Label1->isVisible() || !g.Label1->text().isEmpty() ||
               !g.Label8->text().isEmpty()) {
        return "something is shown before the first round";
    }
    // The label is compared even while hidden, since the computer's move is already drawn when the
    // player is asked for one. Before the first round there is no drawn move to compare.
    if ((waiting || decided_) &&
        g.Label1->text() != QString::fromUtf8(knb::MoveName(knb::CompChoice))) {
        return "the computer's move label does not hold the drawn move";
    }
    const QString start = decided_ ? "Продолжить игру" : "Начать игру";
    if (g.Play->text() != start) {
        return "the start button reads " + g.Play->text();
    }
    if (g.Label8->text() != lastMessage_) {
        return QString("the result reads '%1', the round ended '%2'")
            .arg(g.Label8->text(), lastMessage_);
    }
    if (g.Label4->text() != QString::number(knb::PlayerScore) ||
        g.Label6->text() != QString::number(knb::CompScore)) {
        return "the score labels do not show the scores";
    }
    // A decided round adds one point to one side and a draw adds none: 7 rounds with 2 draws must
    // give scores that total 5.
    if (knb::PlayerScore + knb::CompScore != rounds_ - draws_) {
        return QString("the scores %1 : %2 do not add up to %3 rounds with %4 draws")
            .arg(knb::PlayerScore)
            .arg(knb::CompScore)
            .arg(rounds_)
            .arg(draws_);
    }
    int authorWindows = 0;
    // Hidden top-level windows are listed too, so a second author window is found even when it is
    // not on screen.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        authorWindows += qobject_cast<TForm1*>(w) != nullptr;
    }
    if (authorWindows != 1) {
        return QString("%1 author windows").arg(authorWindows);
    }
    // The recorder is not cleared between runs, so the links opened so far are checked again after
    // each action.
    for (const QString& link : links_.opened) {
        if (link != TForm1::kMailLink && link != TForm1::kHomePageLink) {
            return "an unexpected link was opened: " + link;
        }
    }
    return {};
}

QTEST_MAIN(MonkeyRun)
#include "tst_monkey.moc"
