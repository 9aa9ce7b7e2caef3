// The author window on Qt: what the window manager is told, how it is drawn, real clicks on its
// links, real keys and mouse presses, and where it shows again.
#include <QAccessible>
#include <QScreen>
#include <QtTest>

#include "platform/picture.h"
#include "tests/qt/link_recorder.h"
#include "tests/qt/qt_tables.h"
#include "tests/qt/qt_views.h"
#include "tests/qt/scaled_drawing.h"

namespace {

namespace tables = game_tables;

const tables::Control& table(const char* name) {
    return qt_tables::control(tables::kAuthor, name);
}
QString link(const char* name) {
    return table(name).link;
}

const QColor kBackground = qt_tables::colour(tables::kAuthor.background);

}  // namespace

class AuthorWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void labels_data();
    void labels();
    void readByScreenReaders();
    void picture();
    void anEmptyPictureShowsTheBackground();
    void drawnAtTheirPlaces_data();
    void drawnAtTheirPlaces();
    void links_data();
    void links();
    void keys_data();
    void keys();
    void mousePresses_data();
    void mousePresses();
    void closeBoxHides();
    void keepsItsPlace();
    void menuItemBringsItToTheFront();

private:
    void show();

    LinkRecorder links_;
    std::unique_ptr<TKaNoBu> game_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<GameView> g_;
    std::unique_ptr<AuthorView> a_;
};

void AuthorWindow::init() {
    links_.opened.clear();
    game_ = std::make_unique<TKaNoBu>();
    KaNoBu = game_.get();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    g_ = std::make_unique<GameView>(*game_);
    a_ = std::make_unique<AuthorView>(*form_);
    game_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(g_->window));
}

void AuthorWindow::cleanup() {
    Form1 = nullptr;
    KaNoBu = nullptr;
    a_.reset();
    g_.reset();
    form_.reset();
    game_.reset();
}

void AuthorWindow::show() {
    g_->N1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(a_->window));
}

void AuthorWindow::window() {
    QWidget* window = a_->window;
    QVERIFY(!window->isVisible());  // made hidden
    show();
    QCOMPARE(window->windowTitle(), QString(tables::kAuthor.caption));
    QCOMPARE(window->size(), QSize(tables::kAuthor.clientWidth, tables::kAuthor.clientHeight));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->windowType(), Qt::Tool);  // small caption, no taskbar entry
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(
        !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(scaled::colourAt(window->grab().toImage(), QPoint(200, 200)), kBackground);
    QCOMPARE(window->font().pixelSize(), tables::kAuthor.font.size);
    QCOMPARE(window->focusWidget(), nullptr);  // nothing in it takes the focus
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QRect frame = window->frameGeometry();
    const ui::Point centre =
        ui::Form::DesktopCentre({desktop.x(), desktop.y(), desktop.width(), desktop.height()},
                                {frame.width(), frame.height()});
    QCOMPARE(frame.topLeft(), QPoint(centre.x, centre.y));
}

void AuthorWindow::labels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("hand");

    for (const tables::Control& control : tables::kAuthor.controls) {
        if (control.kind == tables::Kind::Label) {
            QTest::newRow(control.name)
                << QString(control.name) << control.font.size << control.font.bold
                << qt_tables::colour(control.font.color) << (control.link != nullptr);
        }
    }
}

// What Qt is asked to show for the labels, and that each fits the window once shown.
void AuthorWindow::labels() {
    QFETCH(QString, name);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(bool, hand);

    show();
    auto* label = a_->window->findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->font().pixelSize(), pixelHeight);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QCOMPARE(label->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(a_->window->rect().contains(label->geometry()));
}

// With no control to take the focus, the window tells a screen reader what it shows, line by line.
void AuthorWindow::readByScreenReaders() {
    show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(a_->window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString(tables::kAuthor.caption));
    QStringList lines;
    for (const char* line : tables::kAuthorLines) {
        lines << line;
    }
    QCOMPARE(window->text(QAccessible::Description), lines.join(". "));
}

void AuthorWindow::picture() {
    // Drawing order: the frame over the picture, the labels beside them.
    const QWidgetList order = a_->window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(order.first(), a_->Image1);
    QCOMPARE(order.last(), a_->Bevel1);

    show();
    const QImage shot = a_->window->grab().toImage();
    const std::optional<ui::RgbImage> decoded = ui::DecodeJpeg(author::kPicture);
    QVERIFY(decoded.has_value());
    const QImage picture(decoded->rgb.data(), decoded->width, decoded->height, decoded->width * 3,
                         QImage::Format_RGB888);
    // Where the screen's pixels are the picture's, the picture shows as it is.
    if (shot.devicePixelRatio() == 1) {
        for (QPoint p : {QPoint(50, 60), QPoint(20, 14), QPoint(90, 10), QPoint(30, 120)}) {
            QCOMPARE(shot.pixelColor(p + QPoint(12, 24)), picture.pixelColor(p));
        }
    }
    // The etched frame: a dark line with a light one inside it, left of the picture.
    QVERIFY(scaled::colourAt(shot, QPoint(10, 80)).lightness() <
            scaled::colourAt(shot, QPoint(11, 80)).lightness());
}

void AuthorWindow::anEmptyPictureShowsTheBackground() {
    form_->LoadPicture({});
    show();
    QCOMPARE(scaled::colourAt(a_->window->grab().toImage(), QPoint(62, 84)), kBackground);
}

namespace {

using Kind = tables::Kind;

}  // namespace

void AuthorWindow::drawnAtTheirPlaces_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("place");  // labels size themselves to their text
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("opens");

    for (const tables::Control& control : tables::kAuthor.controls) {
        QTest::newRow(control.name)
            << int(control.kind) << qt_tables::rect(control.place) << QString(control.text)
            << control.font.size << control.font.bold << qt_tables::colour(control.font.color)
            << QString(control.link);
    }
}

// Each member at its place of the layout times the scale factor, in device pixels: the picture
// filling its place with the picture scaled, the frame's outline around it, each label's text in
// its place at the size of its font scaled; presses there go to it, and a link opens from
// anywhere in it, under a hand.
void AuthorWindow::drawnAtTheirPlaces() {
    QFETCH(int, kind);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(int, pixelHeight);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(QString, opens);

    show();
    QWidget* window = a_->window;
    const qreal f = window->devicePixelRatioF();
    QCOMPARE(f, scaled::expected());
    auto* widget = window->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(widget != nullptr && widget->isVisible());
    QCOMPARE(widget->pos(), place.topLeft());
    const QRect layout(place.topLeft(), place.isEmpty() ? widget->sizeHint() : place.size());
    QCOMPARE(widget->size(), layout.size());
    const QRect device = scaled::toDevice(layout, f);
    const int slack = scaled::slack(f);
    const QImage shot = window->grab().toImage();
    QCOMPARE(shot.size(), window->size() * f);

    if (kind == int(Kind::Picture)) {
        // The picture scaled smoothly to its place: close to Qt's own scaling of it, pixel by
        // pixel on the whole.
        const std::optional<ui::RgbImage> decoded = ui::DecodeJpeg(author::kPicture);
        QVERIFY(decoded.has_value());
        const QImage picture =
            QImage(decoded->rgb.data(), decoded->width, decoded->height, decoded->width * 3,
                   QImage::Format_RGB888)
                .scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The frame's top and bottom lines cross it.
        const int lines = qCeil(2 * f) + slack;
        const QRect inner = QRect(QPoint(), device.size()).adjusted(slack, lines, -slack, -lines);
        qint64 difference = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x) {
                difference += scaled::distance(shot.pixelColor(device.topLeft() + QPoint(x, y)),
                                               picture.pixelColor(x, y));
            }
        }
        const double mean = double(difference) / (inner.width() * inner.height());
        QVERIFY2(mean < 6, qPrintable(QString("the picture differs by %1 a pixel").arg(mean)));
        // Between the picture and the frame's right side: the background. Where the layout's
        // pixels fall between the screen's, Qt 6.8 draws the frame's lines a whole device pixel
        // wide each, and its dark line may take that pixel's first device pixel: never the picture.
        const QColor frameLine = window->palette().color(QPalette::Dark);
        for (int y = 30; y < 148; ++y) {
            const QColor between = scaled::colourAt(shot, QPoint(112, y));
            QVERIFY2(between == kBackground || (slack > 0 && between.rgb() == frameLine.rgb()),
                     qPrintable(QString("at (112, %1): %2").arg(y).arg(between.name())));
        }
        return;  // the frame lies over it and takes its presses
    }
    if (kind == int(Kind::Bevel)) {
        const int margin = qRound(4 * f);
        const QRect painted = scaled::paintedBox(
            shot, device.adjusted(-margin, -margin, margin, margin), kBackground);
        QVERIFY2(scaled::near(painted, device, slack),
                 qPrintable("drawn at " + scaled::describe(painted) + ", not at " +
                            scaled::describe(device)));
    } else {
        const QString problem =
            scaled::textProblem(shot, device, device, text, pixelHeight, bold, colour, kBackground);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    for (QPoint at : scaled::pointsIn(device.adjusted(slack, slack, -slack, -slack))) {
        const QString where = QString("a press at (%1, %2)").arg(at.x()).arg(at.y());
        links_.opened.clear();
        QWidget* under = scaled::pressedAt(window, at);
        QVERIFY2(under == widget,
                 qPrintable(where + " went to " + (under ? under->objectName() : "nothing")));
        QCOMPARE(under->cursor().shape(),
                 opens.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        QVERIFY2(links_.opened == (opens.isEmpty() ? QStringList() : QStringList{opens}),
                 qPrintable(where + " opened " + links_.opened.join(", ") + ", not " + opens));
        QVERIFY(window->isVisible());
    }
}

void AuthorWindow::links_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releasedAt");  // in the window; a null point: where it was pressed
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("e-mail") << "Label2" << int(Qt::LeftButton) << QPoint()
                            << QStringList{link("Label2")};
    QTest::newRow("home page") << "Label3" << int(Qt::LeftButton) << QPoint()
                               << QStringList{link("Label3")};
    QTest::newRow("e-mail, right button")
        << "Label2" << int(Qt::RightButton) << QPoint() << QStringList{};
    QTest::newRow("author line") << "Label1" << int(Qt::LeftButton) << QPoint() << QStringList{};
    // A press dragged off the link before the release is no click.
    QTest::newRow("e-mail, released on the background")
        << "Label2" << int(Qt::LeftButton) << QPoint(350, 180) << QStringList{};
    QTest::newRow("home page, released on the e-mail")
        << "Label3" << int(Qt::LeftButton) << QPoint(220, 70) << QStringList{};
}

// Real presses and releases on the window, as the pointer makes them.
void AuthorWindow::links() {
    QFETCH(QString, label);
    QFETCH(int, button);
    QFETCH(QPoint, releasedAt);
    QFETCH(QStringList, opened);

    show();
    auto* target = a_->window->findChild<QLabel*>(label);
    const QPoint pressedAt = target->geometry().center();
    QWindow* window = a_->window->windowHandle();
    QTest::mousePress(window, Qt::MouseButton(button), {}, pressedAt);
    QTest::mouseRelease(window, Qt::MouseButton(button), {},
                        releasedAt.isNull() ? pressedAt : releasedAt);
    QCOMPARE(links_.opened, opened);
    QVERIFY(a_->window->isVisible());  // a click on a label never closes the window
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
    QTest::keyClick(a_->window, Qt::Key(key));
    QCOMPARE(a_->window->isVisible(), !closes);
    QVERIFY(g_->window->isVisible());
}

void AuthorWindow::mousePresses_data() {
    QTest::addColumn<QString>("target");  // empty: the bare background
    QTest::addColumn<QPoint>("at");       // in the window
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("closes");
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
    QWidget* window = a_->window;
    QWidget* under = window->childAt(at);
    QCOMPARE(under ? under->objectName() : QString(), target);
    QTest::mousePress(window->windowHandle(), Qt::MouseButton(button), {}, at);
    QCOMPARE(window->isVisible(), !closes);
    QTest::mouseRelease(window->windowHandle(), Qt::MouseButton(button), {}, at);
    QCOMPARE(window->isVisible(), !closes);
}

void AuthorWindow::closeBoxHides() {
    show();
    const QPointer<QWidget> window = a_->window;
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);  // not deleted: the same window shows again
    QVERIFY(g_->window->isVisible());
    show();
    QVERIFY(a_->window->isVisible());
}

void AuthorWindow::keepsItsPlace() {
    show();
    a_->window->move(40, 50);
    const QPoint left = a_->window->pos();
    QTest::keyClick(a_->window, Qt::Key_Escape);
    QVERIFY(!a_->window->isVisible());
    show();
    QCOMPARE(a_->window->pos(), left);
}

void AuthorWindow::menuItemBringsItToTheFront() {
    show();
    g_->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g_->window));
    show();  // again, while shown: only brought to the front
    QCOMPARE(QApplication::activeWindow(), a_->window);
    QCOMPARE(QApplication::topLevelWidgets().count(a_->window), 1);
}

QTEST_MAIN(AuthorWindow)
#include "tst_authorwindow.moc"
