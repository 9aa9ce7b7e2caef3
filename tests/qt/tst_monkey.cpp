// A seeded random run of user actions on the real windows: clicks on every control, enabled or
// not, with every mouse button; Enter, Space, Esc, Tab, the Menu key and Shift+F10; the context
// menu and its item; the author window opened and closed every way it closes; now and then the
// end of a run and a new one. After every action the game window must show a consistent phase,
// the score labels the scores, and the scores must add up to the rounds not drawn.
//
// KANOBU_MONKEY_SEED and KANOBU_MONKEY_ACTIONS replay or lengthen a run; a failure names its seed.
#include <QRandomGenerator>
#include <QtTest>

#include "tests/common/game_tables.h"
#include "tests/qt/link_recorder.h"
#include "tests/qt/qt_views.h"

namespace {

// The result of a round as the player should see it. Each move beats the next one: the computer's
// move 0, 1 or 2 after the player's is a draw, the player's win or the computer's, the order of
// knb::Outcome and of the results' texts.
QString message(knb::MoveCode player, knb::MoveCode computer) {
    // Adding 3 before the remainder keeps the index from going negative: player 2 against computer
    // 0 gives (0 - 2 + 3) % 3 = 1, the player's win, and player 0 against computer 2 gives 5 % 3 =
    // 2, the computer's.
    return game_tables::kResults[static_cast<std::size_t>((computer - player + 3) % 3)];
}

// The offscreen platform's notes that it cannot raise windows or grab the keyboard come with
// every popup and would drown what the run has to say.
QtMessageHandler defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Matched by the start of the text, so other messages still reach the handler that was
    // installed before this one.
    if (!message.startsWith("This plugin does not support")) {
        defaultHandler(type, context, message);
    }
}

// endOfRun puts this in front of its description and run looks for it there; it is how run learns
// that the windows it sampled before the action have been replaced.
const QString kNewRun = QStringLiteral("new run after ");

// An unset variable reads as an empty string, which does not parse, so it gives the fallback just
// as text such as "12x" does.
qint64 envNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

}  // namespace

// Each step samples the phase, lets act perform one random action, and has check compare the
// windows with that sample. An action whose effect is certain leaves it in expectedMove_ or
// expectedStart_; otherwise check accepts either outcome, as long as the windows agree with the
// game's state.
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
    // Returns an empty string when all is well, otherwise the fault. It also counts the rounds, so
    // it has to be called exactly once after each action.
    QString check(const QString& action, bool wasWaiting, const QString& messageBefore);
    QPoint centreOf(QWidget* control) const;
    // Every entry is equally likely, so listing one twice doubles its share. N must not be 0.
    template <class T, std::size_t N>
    T pick(const std::array<T, N>& choices) {
        return choices[random_.bounded(quint32(N))];
    }
    QWidget* keyTarget() const;

    // The one source of chance for the whole run. Adding, removing or reordering a draw changes
    // every later action, so a seed noted earlier no longer replays the same run.
    QRandomGenerator random_;
    // Not cleared by newRun, so it gathers the links of all runs.
    LinkRecorder links_;
    std::unique_ptr<TKaNoBu> game_;
    std::unique_ptr<TForm1> author_;
    // The views are built on the two windows above, so endRun drops them first.
    std::unique_ptr<GameView> gv_;
    std::unique_ptr<AuthorView> av_;
    // What the run has seen so far.
    int rounds_ = 0;
    // Rounds and draws of the current run only; allRounds_ and runs_ go on counting for the
    // closing summary.
    int draws_ = 0;
    int allRounds_ = 0;
    int runs_ = 0;
    // True once a round of this run has ended. It separates the blank opening state from the pause
    // between rounds, as the move buttons are disabled in both.
    bool decided_ = false;
    // The result worked out from the two moves, not read from the window, so that check can hold
    // Label8 against it.
    QString lastMessage_;
    // What the last action should have done to the game, when it is sure.
    int expectedMove_ = -1;
    bool expectedStart_ = false;
};

void MonkeyRun::initTestCase() {
    defaultHandler = qInstallMessageHandler(quietHandler);
}

// Destroys the last run's windows and clears the global pointers, also when run stopped early at a
// fault.
void MonkeyRun::cleanupTestCase() {
    endRun();
}

void MonkeyRun::newRun() {
    // The old windows have to be gone before new ones are made: check insists on exactly one
    // top-level widget named Form1.
    endRun();
    game_ = std::make_unique<TKaNoBu>();
    KaNoBu = game_.get();
    author_ = std::make_unique<TForm1>();
    Form1 = author_.get();
    gv_ = std::make_unique<GameView>(*game_);
    av_ = std::make_unique<AuthorView>(*author_);
    game_->Show();
    gv_->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(gv_->window));
    // These restart with the new game, so check expects its two scores to add up to 0 until a
    // round is won.
    rounds_ = draws_ = 0;
    ++runs_;
    decided_ = false;
    lastMessage_.clear();
}

// The global pointers are cleared before anything is destroyed, so they never point at a dead
// window, and the views go before the windows they were built on. Calling it with nothing open
// does no harm, as the first newRun does.
void MonkeyRun::endRun() {
    Form1 = nullptr;
    KaNoBu = nullptr;
    av_.reset();
    gv_.reset();
    author_.reset();
    game_.reset();
}

// Clicks are sent to the native window, not to the widget, so the point has to be in window
// coordinates.
QPoint MonkeyRun::centreOf(QWidget* control) const {
    return control->mapTo(control->window(), control->rect().center());
}

// Falls back from the focused widget to the active window and then to the game window, so a key
// always has somewhere to go.
QWidget* MonkeyRun::keyTarget() const {
    if (QWidget* focused = QApplication::focusWidget()) {
        return focused;
    }
    return QApplication::activeWindow() ? QApplication::activeWindow() : gv_->window;
}

void MonkeyRun::run() {
    const quint32 seed = quint32(envNumber("KANOBU_MONKEY_SEED", 20261215));
    // To replay a fault found in a lengthened run, this has to be at least the number of the
    // failing action as well.
    const qint64 actions = envNumber("KANOBU_MONKEY_ACTIONS", 10000);
    random_.seed(seed);
    newRun();
    QString history;
    for (qint64 step = 1; step <= actions; ++step) {
        // Both values are read before act, which may destroy this window and put a new one in gv_.
        const bool wasWaiting = gv_->Kam->isEnabled();
        const QString messageBefore = gv_->Label8->text();
        expectedMove_ = -1;
        expectedStart_ = false;
        const QString action = act();
        // Keeps the last 600 characters, so the oldest action shown may be cut in its middle.
        history = (history + "\n  " + action).right(600);
        const bool newRunStarted = action.startsWith(kNewRun);
        // A new run is checked as if nothing came before it. Otherwise, closing the game while it
        // awaited a move and finding the new one not waiting would count as a decided round.
        const QString fault =
            check(action, wasWaiting && !newRunStarted, newRunStarted ? QString() : messageBefore);
        if (!fault.isEmpty()) {
            // Fault and history are filled in by a single arg call, so a percent sign with a digit
            // inside the fault text is not taken for a placeholder.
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
    // An open popup takes the mouse and the keyboard, so it is dealt with before either window.
    if (gv_->PopupMenu1->isVisible()) {
        return actOnMenu();
    }
    // With the author window open, about one action in three goes to it and the rest still go to
    // the game behind it.
    if (av_->window->isVisible() && random_.bounded(3) == 0) {
        return actOnAuthor();
    }
    return actOnGame();
}

QString MonkeyRun::actOnGame() {
    const QList<QWidget*> controls{gv_->Kam,    gv_->Nog,    gv_->Bum,    gv_->Play,
                                   gv_->Label1, gv_->Label7, gv_->Label8, gv_->GroupBox1,
                                   gv_->Label4, gv_->Label6, gv_->window};
    // Out of 1000: 550 mouse presses, 330 keys, 70 menu items, 45 activations and 5 ends of a run,
    // so roughly 50 ends in 10000 actions.
    const int choice = random_.bounded(1000);
    if (choice < 550) {  // a press of a mouse button somewhere in the game window
        QWidget* control = controls[random_.bounded(controls.size())];
        const QPoint at = control == gv_->window ? QPoint(200, 230) : centreOf(control);
        const Qt::MouseButton button =
            pick(std::array{Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
        // Read before the click, which may itself change the active window. With another window in
        // front no effect is promised, and the expectations stay unset.
        const bool gameActive = QApplication::activeWindow() == gv_->window;
        if (button == Qt::LeftButton && control->isEnabled() && gameActive) {
            if (control == gv_->Play) {
                expectedStart_ = true;
            } else if (control == gv_->Kam || control == gv_->Nog || control == gv_->Bum) {
                // The same codes as knb::PlayerChoice, with which check compares them: 0 for Kam,
                // 1 for Nog, 2 for Bum.
                expectedMove_ = control == gv_->Kam ? 0 : control == gv_->Nog ? 1 : 2;
            }
        }
        // Going through the window handle lets Qt find the widget under the point itself, so
        // disabled buttons and labels are hit as they would be by a real mouse.
        QTest::mouseClick(gv_->window->windowHandle(), button, {}, at);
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
        // The key may land in the author window, so only an enabled button of the game window
        // counts as pressed.
        const bool presses =
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            button != nullptr && button->isEnabled() && button->window() == gv_->window;
        // Has to return at once: endOfRun destroys the old window, and target and button with it.
        if (presses && button == gv_->Button1) {
            QTest::keyClick(target, Qt::Key(key));
            return endOfRun("key on \"Выход\"");
        }
        if (presses) {
            if (button == gv_->Play) {
                expectedStart_ = true;
            } else {
                // Button1 and Play are ruled out by now, and whatever is neither Kam nor Nog is
                // taken for Bum. A further push button in this window would need its own case
                // here.
                expectedMove_ = button == gv_->Kam ? 0 : button == gv_->Nog ? 1 : 2;
            }
        }
        // The menu key is delivered as a keyboard context menu request at the middle of the
        // target, not as a key stroke; Shift+F10 goes the way of the other keys.
        if (key == Qt::Key_Menu) {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, target->rect().center(),
                                      target->mapToGlobal(target->rect().center()));
            QApplication::sendEvent(target, &request);
        } else {
            QTest::keyClick(target, Qt::Key(key),
                            key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
        }
        // The key is written in hexadecimal, so Qt::Key_A reads as 41.
        return QString("key %1 to %2").arg(key, 0, 16).arg(target->objectName());
    }
    if (choice < 950) {
        // Triggers the action directly, with its menu closed, as act sends an open menu to
        // actOnMenu.
        gv_->N1->trigger();
        return "menu item triggered";
    }
    if (choice < 995) {
        gv_->window->activateWindow();
        // A text starting with FAULT is handed back by check unchanged, which is how an action
        // reports its own failure.
        return QTest::qWaitForWindowActive(gv_->window, 1000)
                   ? "game window activated"
                   : "FAULT: the game window could not be activated";
    }
    // The end of a run, by "Выход" or the close box, and a new run.
    if (random_.bounded(2) == 0) {
        QTest::mouseClick(gv_->Button1, Qt::LeftButton);
        return endOfRun("mouse on \"Выход\"");
    }
    gv_->window->close();
    return endOfRun("close box");
}

// Called after the action that should have closed the game. On success the windows and views are
// new ones, so callers must not touch pointers taken earlier.
QString MonkeyRun::endOfRun(const QString& how) {
    if (gv_->window->isVisible()) {
        return "FAULT: the game window stayed open after " + how;
    }
    newRun();
    return kNewRun + how;
}

QString MonkeyRun::actOnMenu() {
    switch (random_.bounded(3)) {
        case 0: {
            // The rectangle is in the menu's own coordinates, as the click on the menu needs.
            const QRect item = gv_->PopupMenu1->actionGeometry(gv_->N1);
            QTest::mouseClick(gv_->PopupMenu1, Qt::LeftButton, {}, item.center());
            return "menu item clicked";
        }
        case 1:
            QTest::keyClick(gv_->PopupMenu1, Qt::Key_Escape);
            return "menu closed by Esc";
        default:
            gv_->PopupMenu1->close();
            return "menu closed";
    }
}

// Sets no expectations: check then only asks that the game is still consistent and that the author
// window still exists.
QString MonkeyRun::actOnAuthor() {
    const QList<QWidget*> controls{av_->Label1, av_->Label2, av_->Label3,
                                   av_->Label5, av_->Bevel1, av_->window};
    switch (random_.bounded(4)) {
        case 0: {
            QWidget* control = controls[random_.bounded(controls.size())];
            const QPoint at = control == av_->window ? QPoint(350, 190) : centreOf(control);
            const Qt::MouseButton button =
                pick(std::array{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
            QTest::mouseClick(av_->window->windowHandle(), button, {}, at);
            return QString("author window: mouse %1 on %2")
                .arg(int(button))
                .arg(control->objectName());
        }
        case 1: {
            const int key =
                pick(std::array{Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab});
            QTest::keyClick(av_->window, Qt::Key(key));
            return QString("author window: key %1").arg(key, 0, 16);
        }
        case 2:
            // Unlike closing the game window, this starts no new run.
            av_->window->close();
            return "author window: close box";
        default:
            av_->window->activateWindow();
            return "author window activated";
    }
}

QString MonkeyRun::check(const QString& action, bool wasWaiting, const QString& messageBefore) {
    if (action.startsWith("FAULT")) {
        return action;
    }
    const GameView& g = *gv_;
    // The state of Kam stands for the phase: enabled means a move is awaited. The other buttons
    // are then held against it.
    const bool waiting = g.Kam->isEnabled();
    if (g.Nog->isEnabled() != waiting || g.Bum->isEnabled() != waiting) {
        return "the move buttons disagree about the phase";
    }
    if (g.Play->isEnabled() == waiting) {
        return "the start button and the move buttons are enabled together or disabled together";
    }
    if (!g.Button1->isEnabled() || !g.window->isVisible()) {
        return "\"Выход\" or the game window went away";
    }

    // The phase before and after the action tells what happened: from waiting to not waiting is a
    // round decided, the other way round is a round begun.
    if (wasWaiting && !waiting) {  // a round was decided
        ++rounds_;
        ++allRounds_;
        draws_ += knb::PlayerChoice == knb::CompChoice;
        decided_ = true;
        lastMessage_ = message(knb::PlayerChoice, knb::CompChoice);
        if (expectedMove_ >= 0 && knb::PlayerChoice != expectedMove_) {
            return QString("the player chose %1 but %2 was played")
                .arg(expectedMove_)
                .arg(knb::PlayerChoice);
        }
    } else if (expectedMove_ >= 0 && wasWaiting) {
        return "a move button was pressed but no round was decided";
    }
    if (!wasWaiting && waiting) {  // a round began
        // The last result has to stay on screen until the next round is decided.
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
    // The computer's move is drawn before the player's, so the label must already hold it while it
    // is still hidden. Before the first round there is no move to compare, and the label must be
    // empty.
    if ((waiting || decided_) &&
        g.Label1->text() != QString::fromUtf8(knb::MoveName(knb::CompChoice))) {
        return "the computer's move label does not hold the drawn move";
    }
    // The text changes only once a round has been decided, so during the first round the button
    // still bears its original one.
    const QString start =
        decided_ ? game_tables::kContinue : game_tables::Find(game_tables::kGame, "Play")->text;
    if (g.Play->text() != start) {
        return "the start button reads " + g.Play->text();
    }
    // Before the first result lastMessage_ is empty, and so must the label be.
    if (g.Label8->text() != lastMessage_) {
        return QString("the result reads '%1', the round ended '%2'")
            .arg(g.Label8->text(), lastMessage_);
    }
    if (g.Label4->text() != QString::number(knb::PlayerScore) ||
        g.Label6->text() != QString::number(knb::CompScore)) {
        return "the score labels do not show the scores";
    }
    // A round that is not a draw gives one point to one side: 5 rounds with 2 draws need scores
    // adding up to 3, such as 2 : 1.
    if (knb::PlayerScore + knb::CompScore != rounds_ - draws_) {
        return QString("the scores %1 : %2 do not add up to %3 rounds with %4 draws")
            .arg(knb::PlayerScore)
            .arg(knb::CompScore)
            .arg(rounds_)
            .arg(draws_);
    }
    int authorWindows = 0;
    // Hidden windows are listed too, so a closed author window still counts as one; a second
    // instance or a destroyed one is a fault.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        authorWindows += w->objectName() == QLatin1String("Form1");
    }
    if (authorWindows != 1) {
        return QString("%1 author windows").arg(authorWindows);
    }
    // Goes through the links of the whole test each time, and opening none is fine.
    for (const QString& link : links_.opened) {
        if (link.toStdString() != TForm1::kMailLink &&
            link.toStdString() != TForm1::kHomePageLink) {
            return "an unexpected link was opened: " + link;
        }
    }
    return {};
}

QTEST_MAIN(MonkeyRun)
#include "tst_monkey.moc"
