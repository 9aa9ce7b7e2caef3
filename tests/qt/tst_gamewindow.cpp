// The game window on Qt: what the window manager is told, how the controls are drawn, real keys
// and mouse clicks, the context menu, and what a screen reader is told.
#include <QAccessible>
#include <QFontDatabase>
#include <QtTest>

#include "tests/qt/qt_tables.h"
#include "tests/qt/qt_views.h"
#include "tests/qt/scaled_drawing.h"

using knb::Outcome;

namespace {

namespace tables = game_tables;

const tables::Control& table(const char* name) {
    return qt_tables::control(tables::kGame, name);
}
QString result(Outcome outcome) {
    return tables::kResults[static_cast<std::size_t>(outcome)];
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return false;
    }
};

const QColor kBackground = qt_tables::colour(tables::kGame.background);

}  // namespace

class GameWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void controls();
    void textsFitTheirPlaces();
    void drawnAtTheirPlaces_data();
    void drawnAtTheirPlaces();
    void theDrawnMoveIsNeverPainted();
    void keyboard();
    void pressesInEveryPhase_data();
    void pressesInEveryPhase();
    void keysThatDoNothing_data();
    void keysThatDoNothing();
    void contextMenuAtPointer_data();
    void contextMenuAtPointer();
    void contextMenuFromKeyboard_data();
    void contextMenuFromKeyboard();
    void screenReaders();
    void newsOfTheRound();
    void exitClosesTheWindow();

private:
    QPushButton* moveButton(knb::MoveCode move) const;
    void startRound();
    QPushButton* buttonFor(Outcome wanted) const;

    std::unique_ptr<TKaNoBu> form;
    std::unique_ptr<GameView> w;
};

void GameWindow::init() {
    form = std::make_unique<TKaNoBu>();
    KaNoBu = form.get();
    w = std::make_unique<GameView>(*form);
    form->Show();
    w->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->window));
}

void GameWindow::cleanup() {
    KaNoBu = nullptr;
    w.reset();
    form.reset();
}

QPushButton* GameWindow::moveButton(knb::MoveCode move) const {
    return std::array{w->Kam, w->Nog, w->Bum}[static_cast<std::size_t>(move)];
}

void GameWindow::startRound() {
    QTest::mouseClick(w->Play, Qt::LeftButton);
}

// The move button that gives the wanted outcome against the computer's drawn move.
QPushButton* GameWindow::buttonFor(Outcome wanted) const {
    const int comp = knb::CompChoice;
    switch (wanted) {
        case Outcome::Draw:
            return moveButton(comp);
        case Outcome::PlayerWins:  // the move just before the computer's beats it
            return moveButton((comp + 2) % 3);
        case Outcome::CompWins:
            return moveButton((comp + 1) % 3);
    }
    return nullptr;
}

void GameWindow::window() {
    QWidget* window = w->window;
    const QSize size(tables::kGame.clientWidth, tables::kGame.clientHeight);
    QCOMPARE(window->windowTitle(), QString(tables::kGame.caption));
    QCOMPARE(window->size(), size);
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
    QCOMPARE(window->windowType(), Qt::Window);  // not a dialog: taskbars list it
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(scaled::colourAt(window->grab().toImage(), QPoint(2, 2)), kBackground);
    QCOMPARE(window->font().pixelSize(), tables::kGame.font.size);
    // "MS Sans Serif" is not on this desktop: its substitute stands in.
    QVERIFY(!QFontDatabase::hasFamily("MS Sans Serif"));
    QCOMPARE(QFont::substitute("MS Sans Serif").toLower(), QStringLiteral("liberation sans"));
    QCOMPARE(QFontInfo(window->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(window->contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(w->PopupMenu1->actions(), QList<QAction*>{w->N1});
    // Centred on the whole desktop, every screen of it.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const ui::Point centre = ui::Form::DesktopCentre(
        {desktop.x(), desktop.y(), desktop.width(), desktop.height()},
        {window->frameGeometry().width(), window->frameGeometry().height()});
    QCOMPARE(window->frameGeometry().topLeft(), QPoint(centre.x, centre.y));
}

// What Qt is asked to show for the layout's fonts, colours and buttons.
void GameWindow::controls() {
    for (QLabel* label : {w->Label1, w->Label8, w->Label4}) {
        const tables::Font& font = table(qPrintable(label->objectName())).font;
        QCOMPARE(label->font().pixelSize(), font.size);
        QCOMPARE(label->font().bold(), font.bold);
        QCOMPARE(label->palette().color(QPalette::WindowText), qt_tables::colour(font.color));
    }
    for (QLabel* label : {w->Label1, w->Label4, w->Label7, w->Label8}) {
        QVERIFY(label->autoFillBackground());  // opaque, on the window's colour
        QCOMPARE(label->palette().color(QPalette::Window), kBackground);
    }
    for (QPushButton* button : {w->Kam, w->Nog, w->Bum, w->Play, w->Button1}) {
        QCOMPARE(button->font().pixelSize(), table(qPrintable(button->objectName())).font.size);
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
    }
    QCOMPARE(w->GroupBox1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(scaled::colourAt(w->GroupBox1->grab().toImage(), QPoint(60, 60)), kBackground);
}

void GameWindow::textsFitTheirPlaces() {
    // The layout leaves 150 px for the widest fixed text and 105 px for the widest button caption.
    QVERIFY2(w->Label7->width() <= 150, qPrintable(QString::number(w->Label7->width())));
    const QFontMetrics button(w->Play->font());
    QVERIFY(button.horizontalAdvance(tables::kContinue) < w->Play->width() - 8);
    QVERIFY(button.horizontalAdvance(tables::kMoves[knb::kScissors]) < w->Nog->width() - 8);
    // Labels size themselves to their captions; the result labels grow with their message.
    startRound();
    QTest::mouseClick(buttonFor(Outcome::CompWins), Qt::LeftButton);
    QCOMPARE(w->Label8->size(), w->Label8->sizeHint());
    QVERIFY(
        w->Label8->width() >
        QFontMetrics(w->Label8->font()).horizontalAdvance(result(Outcome::CompWins).chopped(3)));
}

namespace {

enum Phase { kStart, kWaiting, kDecided };  // a round decided: the computer won

Phase phaseOf(tables::Phase phase) {
    switch (phase) {
        case tables::Phase::Start:
            return kStart;
        case tables::Phase::Waiting:
            return kWaiting;
        case tables::Phase::Lost:
            return kDecided;
    }
    return kStart;
}

}  // namespace

void GameWindow::drawnAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("place");   // in the window; labels size themselves to their text
    QTest::addColumn<QString>("text");  // empty: the label's own, the computer's move
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("phase");

    // Each control in the phase of a round that shows it (tables::kGameSights).
    QStringList tags;
    for (const tables::Sight& sight : tables::kGameSights) {
        const tables::Control& control = table(sight.name);
        const tables::Place place = tables::InWindow(tables::kGame, control);
        QString tag = sight.name;
        if (tags.contains(tag)) {
            tag += " after a round";
        }
        tags << tag;
        QTest::newRow(qPrintable(tag))
            << QString(sight.name) << int(control.kind) << qt_tables::rect(place)
            << QString(sight.text != nullptr ? sight.text : control.text) << control.font.size
            << control.font.bold << qt_tables::colour(control.font.color)
            << int(phaseOf(sight.phase));
    }
}

// Each control at its place of the layout times the scale factor, in device pixels: what is drawn
// of it, its text in it at the size of its font scaled, and presses there going to it.
void GameWindow::drawnAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(int, phase);

    QWidget* window = w->window;
    const qreal f = window->devicePixelRatioF();
    QCOMPARE(f, scaled::expected());
    if (phase != kStart) {
        startRound();
    }
    if (phase == kDecided) {
        QTest::mouseClick(buttonFor(Outcome::CompWins), Qt::LeftButton);
    }
    auto* widget = window->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr && widget->isVisible());
    QCOMPARE(widget->mapTo(window, QPoint(0, 0)), place.topLeft());
    const QRect layout(place.topLeft(), place.isEmpty() ? widget->sizeHint() : place.size());
    QCOMPARE(widget->size(), layout.size());
    const QRect device = scaled::toDevice(layout, f);
    const int slack = scaled::slack(f);

    const QImage shot = window->grab().toImage();
    QCOMPARE(shot.size(), window->size() * f);
    if (text.isEmpty()) {
        text = qobject_cast<QLabel*>(widget)->text();
    }
    // Where the text is looked for, and what it is drawn on.
    QRect textArea = device;
    QColor paper = kBackground;
    const int margin = qRound(4 * f);
    if (kind == int(tables::Kind::Label)) {
        textArea = device.adjusted(-margin, -margin, margin, margin);
    } else {
        const QRect painted = scaled::paintedBox(
            shot, device.adjusted(-margin, -margin, margin, margin), kBackground);
        const QString where = name + " drawn at " + scaled::describe(painted) + ", not at " +
                              scaled::describe(device);
        if (kind == int(tables::Kind::Button)) {
            QVERIFY2(scaled::near(painted, device, slack), qPrintable(where));
            textArea = device.adjusted(margin, margin / 2, -margin, -margin / 2);
            paper = shot.pixelColor(textArea.left(), device.center().y());
        } else {
            // The frame's outline: its top line lies halfway down the caption.
            QVERIFY2(scaled::near(painted.adjusted(0, device.top() - painted.top(), 0, 0), device,
                                  slack),
                     qPrintable(where));
            QVERIFY2(painted.top() < device.top() + 13 * f, qPrintable(where));
            textArea = scaled::toDevice(QRect(layout.topLeft(), QSize(layout.width(), 16)), f);
        }
    }
    const QString problem =
        scaled::textProblem(shot, textArea, device, text, pixelHeight, bold, colour, paper);
    QVERIFY2(problem.isEmpty(), qPrintable(name + ": " + problem));

    // Presses at its inner corners and its centre reach it; a button goes down under them (and
    // is let go away from it: nothing is clicked).
    auto* button = qobject_cast<QPushButton*>(widget);
    for (QPoint at : scaled::pointsIn(device.adjusted(slack, slack, -slack, -slack))) {
        const QString where = QString("a press at (%1, %2)").arg(at.x()).arg(at.y());
        QSignalSpy pressed(button != nullptr ? static_cast<QObject*>(button) : this,
                           button != nullptr ? SIGNAL(pressed()) : SIGNAL(destroyed()));
        const QPoint away = scaled::toDevice(QRect(200, 230, 1, 1), f).topLeft();
        QWidget* under = scaled::pressedAt(window, at, button != nullptr ? away : at);
        QVERIFY2(under == widget,
                 qPrintable(where + " went to " + (under ? under->objectName() : "nothing")));
        if (button != nullptr) {
            QVERIFY2(pressed.count() == 1, qPrintable(where + " did not press " + name));
        }
    }
    QCOMPARE(w->Play->isEnabled(), phase != kWaiting);  // nothing clicked
}

void GameWindow::theDrawnMoveIsNeverPainted() {
    startRound();
    QTest::mouseClick(buttonFor(Outcome::Draw), Qt::LeftButton);
    QVERIFY(w->Label1->isVisible());
    QTest::qWait(20);

    // A second round: the new move is written and hidden with no repaint in between.
    PaintCounter paints;
    w->Label1->installEventFilter(&paints);
    startRound();
    QTest::qWait(20);
    QCOMPARE(paints.count, 0);
    QVERIFY(!w->Label1->isVisible());
    QCOMPARE(w->Label8->text(), result(Outcome::Draw));
    const QImage shot = w->window->grab().toImage();
    for (int x = 176; x < 300; ++x) {
        for (int y = 16; y < 40; ++y) {
            QVERIFY(scaled::colourAt(shot, QPoint(x, y)) == kBackground);
        }
    }
}

namespace {

// Each widget the focus went to while `press` ran, in turn: a screen reader says each.
template <class Press>
QList<QWidget*> focusPath(Press press) {
    QList<QWidget*> path;
    const QMetaObject::Connection watching = QObject::connect(
        qApp, &QApplication::focusChanged, [&path](QWidget*, QWidget* now) { path << now; });
    press();
    QObject::disconnect(watching);
    return path;
}

}  // namespace

void GameWindow::keyboard() {
    // Tab skips the disabled move buttons.
    QCOMPARE(QApplication::focusWidget(), w->Play);
    QTest::keyClick(w->window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Button1);
    QTest::keyClick(w->window, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w->Play);
    // Space starts a round and the focus goes straight to the first move button, not by "Выход".
    QCOMPARE(focusPath([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }),
             QList<QWidget*>{w->Kam});
    QVERIFY(!w->Play->isEnabled());
    // Enter presses the focused button too; the focus comes back to the start button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Nog);
    QCOMPARE(focusPath([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }),
             QList<QWidget*>{w->Play});  // by no other button
    QCOMPARE(knb::PlayerChoice, knb::kScissors);
    QVERIFY(w->Play->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!w->Play->isEnabled());
    QVERIFY(w->Kam->isEnabled());
}

void GameWindow::pressesInEveryPhase_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("how");  // a key, or a click
    QTest::addColumn<int>("after");    // the phase it leads to, or -1: the window closed
    QTest::addColumn<QString>("focusAfter");

    const char* const phases[] = {"before the first round", "waiting for a move", "after a move"};
    struct Row {
        Phase phase;
        const char* button;
        int after;
        const char* focusAfter;
    };
    // The enabled buttons, pressed by Enter, by the keypad's Enter, by Space (the focus on them)
    // and by a click (the focus on another button).
    for (const Row& row : {
             Row{kStart, "Play", kWaiting, "Kam"},
             Row{kStart, "Button1", -1, ""},
             Row{kWaiting, "Kam", kDecided, "Play"},
             Row{kWaiting, "Nog", kDecided, "Play"},
             Row{kWaiting, "Bum", kDecided, "Play"},
             Row{kWaiting, "Button1", -1, ""},
             Row{kDecided, "Play", kWaiting, "Kam"},
             Row{kDecided, "Button1", -1, ""},
         }) {
        for (const char* how : {"Enter", "keypad Enter", "Space", "click"}) {
            QTest::addRow("%s, %s, %s", phases[row.phase], row.button, how)
                << int(row.phase) << row.button << how << row.after << row.focusAfter;
        }
    }
    // The disabled ones, clicked: nothing happens, and the focus stays on "Выход".
    for (const Row& row :
         {Row{kStart, "Kam", kStart, "Button1"}, Row{kStart, "Nog", kStart, "Button1"},
          Row{kStart, "Bum", kStart, "Button1"}, Row{kWaiting, "Play", kWaiting, "Button1"},
          Row{kDecided, "Kam", kDecided, "Button1"}, Row{kDecided, "Nog", kDecided, "Button1"},
          Row{kDecided, "Bum", kDecided, "Button1"}}) {
        QTest::addRow("%s, %s disabled, click", phases[row.phase], row.button)
            << int(row.phase) << row.button << "click" << row.after << row.focusAfter;
    }
}

// Every button in every phase of a round pressed by real keys and clicks, through the window: what
// the press does and where the focus goes. A click gives the button the focus first, as a key finds
// it there.
void GameWindow::pressesInEveryPhase() {
    QFETCH(int, phase);
    QFETCH(QString, button);
    QFETCH(QString, how);
    QFETCH(int, after);
    QFETCH(QString, focusAfter);

    if (phase != kStart) {
        startRound();
    }
    if (phase == kDecided) {
        QTest::mouseClick(w->Bum, Qt::LeftButton);
    }
    auto* pressed = w->window->findChild<QPushButton*>(button);
    QVERIFY(pressed != nullptr);
    QWindow* window = w->window->windowHandle();
    const QString drawn = w->Label1->text(), result = w->Label8->text();
    if (how == "click") {
        QPushButton* other = pressed != w->Button1  ? w->Button1
                             : w->Play->isEnabled() ? w->Play
                                                    : w->Kam;
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), other);
        QTest::mouseClick(window, Qt::LeftButton, {},
                          pressed->mapTo(w->window, pressed->rect().center()));
    } else {
        pressed->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), pressed);
        const Qt::Key key = how == "Space"   ? Qt::Key_Space
                            : how == "Enter" ? Qt::Key_Return
                                             : Qt::Key_Enter;
        QTest::keyClick(window, key, how == "keypad Enter" ? Qt::KeypadModifier : Qt::NoModifier);
    }

    if (after == -1) {
        QVERIFY(!w->window->isVisible());
        return;
    }
    QVERIFY(w->window->isVisible());
    const int now = w->Kam->isEnabled() ? kWaiting : w->Label1->isVisible() ? kDecided : kStart;
    QCOMPARE(now, after);
    // The move buttons all in one state, the start button in the other.
    QCOMPARE(w->Nog->isEnabled(), w->Kam->isEnabled());
    QCOMPARE(w->Bum->isEnabled(), w->Kam->isEnabled());
    QCOMPARE(w->Play->isEnabled(), !w->Kam->isEnabled());
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    const std::array moves{w->Kam, w->Nog, w->Bum};
    if (const auto move = std::find(moves.begin(), moves.end(), pressed);
        move != moves.end() && phase == kWaiting) {
        QCOMPARE(knb::PlayerChoice, int(move - moves.begin()));
        QCOMPARE(w->Label1->text(), drawn);  // the move drawn at the start, now shown
    }
    if (after == phase) {  // a disabled button: nothing changed
        QCOMPARE(w->Label1->text(), drawn);
        QCOMPARE(w->Label8->text(), result);
    }
}

// Keys the window has no use for, with a round waiting for a move: Esc, and F10, which a window
// with no menu bar leaves alone under Qt (Shift+F10 is the menu's). Nothing changes, the focus and
// the menu included.
void GameWindow::keysThatDoNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+F10") << int(Qt::Key_F10) << int(Qt::ControlModifier);
    QTest::newRow("Alt+F10") << int(Qt::Key_F10) << int(Qt::AltModifier);
}

void GameWindow::keysThatDoNothing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    startRound();
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::qWait(200);  // what the key might have queued has had its turn
    QVERIFY(w->window->isVisible());
    QVERIFY(w->Kam->isEnabled());
    QVERIFY(!w->Play->isEnabled());
    QVERIFY(!w->Label1->isVisible());
    QVERIFY(!w->PopupMenu1->isVisible());
    QCOMPARE(QApplication::focusWidget(), focused);
}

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
    QTest::newRow("hidden move label's place") << "" << true;
}

void GameWindow::contextMenuAtPointer() {
    QFETCH(QString, target);
    QFETCH(bool, roundStarted);
    if (roundStarted) {
        startRound();
    }
    QWidget* window = w->window;
    QWidget* widget = target.isEmpty() ? window : window->findChild<QWidget*>(target);
    const QPoint local = target.isEmpty() ? (roundStarted ? QPoint(180, 20) : QPoint(200, 230))
                                          : QPoint(widget->width() / 2, widget->height() / 2);
    const QPoint inWindow = widget->mapTo(window, local);
    QVERIFY(window->childAt(inWindow) == (target.isEmpty() ? nullptr : widget));

    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, inWindow);
// Qt 6.8's QTRY_VERIFY narrows its timeout, a std::chrono count, to int: GCC 14 warns of Qt's
// macro, not of this code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
    QTRY_VERIFY(w->PopupMenu1->isVisible());
#pragma GCC diagnostic pop
    QCOMPARE(w->PopupMenu1->pos(), window->mapToGlobal(inWindow));
    QCOMPARE(w->PopupMenu1->activeAction(), nullptr);  // opened by the mouse: nothing chosen yet
    w->PopupMenu1->close();
    QCOMPARE(w->Play->isEnabled(), !roundStarted);  // the menu leaves the phase as it was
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
    QCOMPARE(focused, w->Play);
    if (key == Qt::Key_Menu) {
        // What the desktop sends for the Menu key: a keyboard request to the focused control.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, focused->rect().center(),
                                  focused->mapToGlobal(focused->rect().center()));
        QApplication::sendEvent(focused, &request);
    } else {
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
// Qt 6.8's QTRY_VERIFY narrows its timeout, a std::chrono count, to int: GCC 14 warns of Qt's
// macro, not of this code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
    QTRY_VERIFY(w->PopupMenu1->isVisible());
#pragma GCC diagnostic pop
    QCOMPARE(w->PopupMenu1->pos(), w->window->mapToGlobal(QPoint(0, 0)));
    // Opened from the keyboard it starts on its item, so that Enter chooses it.
    QCOMPARE(w->PopupMenu1->activeAction(), w->N1);
    QTest::keyClick(w->PopupMenu1, Qt::Key_Return);
    QVERIFY(!w->PopupMenu1->isVisible());
}

namespace {

QString accessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

}  // namespace

// What a screen reader is told of the window; that it hears of changes is checked end to end,
// where the desktop's accessibility bus is there to carry them.
void GameWindow::screenReaders() {
    QCOMPARE(accessibleName(w->window), QString(tables::kGame.caption));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->window)->role(), QAccessible::Window);
    for (QPushButton* button : {w->Kam, w->Nog, w->Bum, w->Play, w->Button1}) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(item->role(), QAccessible::Button);
        QCOMPARE(item->text(QAccessible::Name), button->text());
        QCOMPARE(item->state().disabled, !button->isEnabled());
    }
    for (QLabel* label : {w->Label7, w->Label4, w->Label6}) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(item->role(), QAccessible::StaticText);
        QCOMPARE(item->text(QAccessible::Name), label->text());
        QVERIFY(!item->state().invisible);
    }
    QVERIFY(QAccessible::queryAccessibleInterface(w->Label1)->state().invisible);
    QCOMPARE(QAccessible::queryAccessibleInterface(w->window)->text(QAccessible::Description),
             QString());  // a window with buttons is read by its focus, not as a whole

    // The drawn move stays as hidden from a screen reader as from the eye.
    startRound();
    QVERIFY(!w->Label1->text().isEmpty());
    QCOMPARE(accessibleName(w->Label1), QString());
    QVERIFY(QAccessible::queryAccessibleInterface(w->Label1)->state().invisible);

    QTest::mouseClick(buttonFor(Outcome::PlayerWins), Qt::LeftButton);
    QCOMPARE(accessibleName(w->Label1), w->Label1->text());
    QVERIFY(!QAccessible::queryAccessibleInterface(w->Label1)->state().invisible);
    QCOMPARE(accessibleName(w->Label8), result(Outcome::PlayerWins));
    QCOMPARE(accessibleName(w->Label4), QStringLiteral("1"));
    QVERIFY(QAccessible::queryAccessibleInterface(w->Kam)->state().disabled);
}

// After each move a screen reader is told the round as news: an object of the notification role,
// shown afresh, named by the computer's move, the result and the score. Before the move it tells
// nothing, and nothing of it is seen.
void GameWindow::newsOfTheRound() {
    const auto announcer = [this] {
        return w->window->findChild<QWidget*>("announcer", Qt::FindDirectChildrenOnly);
    };
    startRound();
    QVERIFY(announcer() == nullptr || accessibleName(announcer()).isEmpty());
    for (Outcome outcome : {Outcome::PlayerWins, Outcome::Draw, Outcome::CompWins}) {
        QPushButton* button = buttonFor(outcome);
        const QString move = QString::fromUtf8(knb::MoveName(knb::CompChoice));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(announcer() != nullptr);
        QAccessibleInterface* news = QAccessible::queryAccessibleInterface(announcer());
        QCOMPARE(news->role(), QAccessible::Notification);
        QCOMPARE(news->text(QAccessible::Name),
                 QString::fromStdString(tables::News(
                     move.toStdString(), w->Label8->text().toStdString(),
                     w->Label4->text().toStdString(), w->Label6->text().toStdString())));
        QVERIFY(announcer()->isVisible());
        QCOMPARE(announcer()->size(), QSize(0, 0));
        startRound();
    }
    QCOMPARE(w->Label4->text(), QStringLiteral("1"));
    QCOMPARE(w->Label6->text(), QStringLiteral("1"));
}

void GameWindow::exitClosesTheWindow() {
    startRound();
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    QVERIFY(!w->window->isVisible());
    QVERIFY(!w->Label1->isVisible());
}

QTEST_MAIN(GameWindow)
#include "tst_gamewindow.moc"
