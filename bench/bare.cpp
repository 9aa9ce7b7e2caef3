// The floor the game's start-up is measured against: the barest Qt Widgets window, one label on
// the game's background colour, made and shown the same way.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Камень, ножницы, бумага"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(171, 173, 248));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(400, 297);
    window.show();
    return application.exec();
}
