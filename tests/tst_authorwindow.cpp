// The author window: its layout and picture, the links it hands to the desktop, the ways it
// closes, and how the game window's menu shows it.
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "controls.h"
#include "knb.h"
#include "link_recorder.h"
#include "unit1.h"

namespace {
const QColor kBackground(171, 173, 248);

}  // namespace

class AuthorWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void members_data();
    void members();
    void picture();
    void aPictureThatCannotBeReadLeavesAnEmptyPlace();
    void links_data();
    void links();
    void keys_data();
    void keys();
    void mousePresses_data();
    void mousePresses();
    void closeBoxHides();
    void keepsItsPlace();
    void menuItemShowsTheOneWindow();

private:
    void show();

    // Outlives the single test, so init() has to empty its list; otherwise links opened by one
    // test would count in the next.
    LinkRecorder links_;
    std::unique_ptr<TKaNoBu> game_;
    // Declared after game_, so it is also destroyed first, the order cleanup() keeps.
    std::unique_ptr<TForm1> form_;
};

void AuthorWindow::init() {
    links_.opened.clear();
    game_ = std::make_unique<TKaNoBu>();
    // The globals only borrow the windows; the unique_ptrs own them. Both are set before the menu
    // item is first triggered.
    KaNoBu = game_.get();
    // Made but not shown. The tests bring it up through show(), and window() checks that it starts
    // hidden.
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    game_->show();
    QVERIFY(QTest::qWaitForWindowExposed(game_.get()));
}

void AuthorWindow::cleanup() {
    // The globals are cleared before the windows go, so that they never point at a destroyed one.
    Form1 = nullptr;
    KaNoBu = nullptr;
    form_.reset();
    game_.reset();
}

// Opens the window the way a player does, through the game's menu item, then waits until it is
// active. The keyboard and focus checks need an active window.
void AuthorWindow::show() {
    game_->N1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void AuthorWindow::window() {
    QVERIFY(!form_->isVisible());  // made hidden
    show();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Автор программы "));
    QCOMPARE(form_->size(), QSize(396, 206));
    // Equal limits mean the window cannot be resized.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(form_->windowType(), Qt::Tool);  // small caption, no taskbar entry
    QVERIFY(form_->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(
        !(form_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(form_->grab().toImage().pixelColor(200, 200), kBackground);
    QCOMPARE(form_->font().pixelSize(), 11);
    QCOMPARE(form_->focusWidget(), nullptr);  // nothing in it takes the focus
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // The frame is what gets centred, not the area inside it, so both the position and the size
    // are taken from frameGeometry().
    QCOMPARE(form_->frameGeometry().topLeft(),
             ui::Form::desktopCentre(desktop, form_->frameGeometry().size()));
}

// The spaces at the ends of some captions are part of them: labels take their size from the text.
// The rows carry no size for that reason; members() compares it with the size hint.
void AuthorWindow::members_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("hand");

    const QColor black(Qt::black), blue(0, 0, 255);
    QTest::newRow("Label1") << "Label1" << QPoint(128, 32) << "Автор  : Кельмар" << 13 << false
                            << black << false;
    QTest::newRow("Label2") << "Label2" << QPoint(184, 64) << " Kelmar@Example.org" << 13 << false
                            << blue << true;
    QTest::newRow("Label3") << "Label3" << QPoint(208, 96) << " http://Kelmar.Example.net " << 13
                            << false << blue << true;
    QTest::newRow("Label4") << "Label4" << QPoint(160, 144) << "г.Томск" << 13 << true << black
                            << false;
    QTest::newRow("Label5") << "Label5" << QPoint(176, 168) << "2001 г." << 16 << false << black
                            << false;
    QTest::newRow("Label6") << "Label6" << QPoint(128, 64) << "E-mail :" << 13 << false << black
                            << false;
    QTest::newRow("Label7") << "Label7" << QPoint(128, 96) << "Home Page :" << 13 << false << black
                            << false;
}

void AuthorWindow::members() {
    QFETCH(QString, name);
    QFETCH(QPoint, pos);
    QFETCH(QString, caption);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(bool, hand);

    show();
    auto* label = form_->findChild<ui::Label*>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->pos(), pos);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->font().pixelSize(), pixelHeight);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // The hand marks the labels that open a link, here Label2 and Label3.
    QCOMPARE(label->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QCOMPARE(label->size(), label->sizeHint());
    // A label grows with its text and font, so one too wide for the window would be cut off at the
    // edge.
    QVERIFY(form_->rect().contains(label->geometry()));
}

void AuthorWindow::picture() {
    // The frame covers x from 10 to 114 and the picture from 12 to 111, which leaves two columns
    // of frame on the left and three on the right.
    QCOMPARE(form_->Image1->geometry(), QRect(12, 24, 100, 129));
    QCOMPARE(form_->Bevel1->geometry(), QRect(10, 24, 105, 129));
    // Drawing order: the frame over the picture, the labels beside them.
    const QWidgetList order = form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Later children are drawn over earlier ones and also get the mouse first. That is why
    // mousePresses() finds Bevel1 where the picture is.
    QCOMPARE(order.first(), form_->Image1);
    QCOMPARE(order.last(), form_->Bevel1);

    show();
    const QImage shot = form_->grab().toImage();
    const QImage picture = author::DecodePicture(author::kPicture);
    // The points are in the picture's own coordinates: (50, 60) is looked up at (62, 84) in the
    // window. Equal colours there mean the picture is drawn unscaled and in its place.
    for (QPoint p : {QPoint(50, 60), QPoint(20, 14), QPoint(90, 10), QPoint(30, 120)}) {
        QCOMPARE(shot.pixelColor(p + QPoint(12, 24)), picture.pixelColor(p));
    }
    // The etched frame: a dark line with a light one inside it, left of the picture.
    QVERIFY(shot.pixelColor(10, 80).lightness() < shot.pixelColor(11, 80).lightness());
}

void AuthorWindow::aPictureThatCannotBeReadLeavesAnEmptyPlace() {
    // Begins as a JPEG file does, so the data fails in the decoding and not for want of a known
    // start. The space after \xE0 also ends the hex escape.
    const QByteArray damaged("\xFF\xD8\xFF\xE0 and then nothing like a picture");
    form_->Image1->setImage(author::DecodePicture(
        {reinterpret_cast<const std::uint8_t*>(damaged.constData()), std::size_t(damaged.size())}));
    QVERIFY(form_->Image1->image().isNull());
    QCOMPARE(form_->Image1->geometry(), QRect(12, 24, 100, 129));
    show();
    // The same spot as the point (50, 60) in picture(), now showing the bare window.
    QCOMPARE(form_->grab().toImage().pixelColor(62, 84), kBackground);
    // The rest of the window has to work without its picture: the link opens and Esc closes.
    QTest::mouseClick(form_->Label2, Qt::LeftButton);
    QCOMPARE(links_.opened, QStringList{"mailto:kelmar@example.org"});
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    QVERIFY(!form_->isVisible());
}

void AuthorWindow::links_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("button");
    // The whole list is compared, so a link opened twice fails as well as a wrong one. An empty
    // list means that nothing may open.
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("e-mail") << "Label2" << int(Qt::LeftButton)
                            << QStringList{"mailto:kelmar@example.org"};
    QTest::newRow("home page") << "Label3" << int(Qt::LeftButton)
                               << QStringList{"http://kelmar.example.net"};
    QTest::newRow("e-mail, right button") << "Label2" << int(Qt::RightButton) << QStringList{};
    QTest::newRow("author line") << "Label1" << int(Qt::LeftButton) << QStringList{};
}

void AuthorWindow::links() {
    QFETCH(QString, label);
    QFETCH(int, button);
    QFETCH(QStringList, opened);

    show();
    auto* target = form_->findChild<ui::Label*>(label);
    // Sent straight to the label. How the window shares out presses by position is the subject of
    // mousePresses().
    QTest::mouseClick(target, Qt::MouseButton(button));
    QCOMPARE(links_.opened, opened);
    QVERIFY(form_->isVisible());  // a click on a label never closes the window
}

void AuthorWindow::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << false;
}

void AuthorWindow::keys() {
    QFETCH(int, key);
    QFETCH(bool, closes);
    show();
    // Sent to the window itself, since no control in it takes the focus.
    QTest::keyClick(form_.get(), Qt::Key(key));
    QCOMPARE(form_->isVisible(), !closes);
    QVERIFY(game_->isVisible());
}

void AuthorWindow::mousePresses_data() {
    QTest::addColumn<QString>("target");  // empty: the bare background
    QTest::addColumn<QPoint>("at");       // in the window
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("closes");
    // Any of the three buttons closes the window on bare background; over a child none of them
    // does.
    QTest::newRow("background, left") << "" << QPoint(350, 180) << int(Qt::LeftButton) << true;
    QTest::newRow("background, right") << "" << QPoint(5, 5) << int(Qt::RightButton) << true;
    QTest::newRow("background, middle") << "" << QPoint(130, 190) << int(Qt::MiddleButton) << true;
    QTest::newRow("picture") << "Bevel1" << QPoint(60, 80) << int(Qt::LeftButton) << false;
    QTest::newRow("frame") << "Bevel1" << QPoint(10, 80) << int(Qt::RightButton) << false;
    QTest::newRow("author line") << "Label1" << QPoint(140, 38) << int(Qt::LeftButton) << false;
    QTest::newRow("year") << "Label5" << QPoint(190, 175) << int(Qt::MiddleButton) << false;
    QTest::newRow("e-mail") << "Label2" << QPoint(220, 70) << int(Qt::LeftButton) << false;
}

void AuthorWindow::mousePresses() {
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(bool, closes);

    show();
    // Makes sure the point hits what the row names. Bare background gives no child, which becomes
    // the empty name.
    QWidget* under = form_->childAt(at);
    QCOMPARE(under ? under->objectName() : QString(), target);
    // Goes in at the window's handle, so Qt picks the widget under the point as it does for a real
    // mouse.
    QTest::mousePress(form_->windowHandle(), Qt::MouseButton(button), {}, at);
    // Checked before the release too: the press alone closes the window, and the release must
    // change nothing.
    QCOMPARE(form_->isVisible(), !closes);
    QTest::mouseRelease(form_->windowHandle(), Qt::MouseButton(button), {}, at);
    QCOMPARE(form_->isVisible(), !closes);
}

void AuthorWindow::closeBoxHides() {
    show();
    TForm1* before = Form1;
    QVERIFY(form_->close());
    QVERIFY(!form_->isVisible());
    // Closing hides the window without destroying it, so the pointer stays good and the next
    // show() brings back the same object.
    QCOMPARE(Form1, before);  // the window stays for the next showing
    QVERIFY(game_->isVisible());
    show();
    QVERIFY(form_->isVisible());
}

void AuthorWindow::keepsItsPlace() {
    show();
    form_->move(40, 50);
    // Read back after the move instead of expecting (40, 50), so the test compares with the place
    // the window really took.
    const QPoint left = form_->pos();
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    QVERIFY(!form_->isVisible());
    show();
    // Centring belongs to the first showing; a later one must not undo the player's move.
    QCOMPARE(form_->pos(), left);
}

void AuthorWindow::menuItemShowsTheOneWindow() {
    QTest::mouseClick(game_->Play, Qt::LeftButton);  // a round waits for the player's move
    const QString drawn = game_->Label1->text();
    show();
    // Puts the game in front, so the second show() has to activate a window that is already
    // visible.
    game_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(game_.get()));
    show();  // again, while shown: only brought to the front
    QCOMPARE(QApplication::activeWindow(), form_.get());
    int authorWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The comparison adds 1 for each author window and 0 for other windows, so a second copy
        // would make the sum 2.
        authorWindows += qobject_cast<TForm1*>(w) != nullptr;
    }
    QCOMPARE(authorWindows, 1);
    // The game is where it was, and still usable.
    QVERIFY(!game_->Play->isEnabled());
    QVERIFY(game_->Kam->isEnabled());
    QVERIFY(!game_->Label1->isVisible());
    QCOMPARE(game_->Label1->text(), drawn);
    // The game takes a move while the author window is up, so that window does not block it.
    QTest::mouseClick(game_->Kam, Qt::LeftButton);
    QVERIFY(game_->Label1->isVisible());
    QVERIFY(form_->isVisible());
}

QTEST_MAIN(AuthorWindow)
#include "tst_authorwindow.moc"
