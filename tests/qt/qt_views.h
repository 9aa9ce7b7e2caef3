// The Qt widgets behind the game's two windows, for the tests of what is Qt's own: real input
// events, painting, window flags and accessibility.
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "author/unit1.h"
#include "game/knb.h"
#include "platform/qt/native.h"

// The Qt widget behind a control, as a W. The control is dereferenced, so it must not be null; a
// widget of another class comes back as null, which shows only when the pointer is used.
template <class W = QWidget>
W* widgetOf(const ui::Control* control) {
    return qobject_cast<W*>(ui::qt::Widget(*control));
}

// Looks the widgets up once, at construction, and keeps plain pointers it does not own, so a view
// belongs to one form and is dropped before it.
struct GameView {
    explicit GameView(const TKaNoBu& f)
        : window(widgetOf(&f)),
          Kam(widgetOf<QPushButton>(f.Kam)),
          Nog(widgetOf<QPushButton>(f.Nog)),
          Bum(widgetOf<QPushButton>(f.Bum)),
          Play(widgetOf<QPushButton>(f.Play)),
          Button1(widgetOf<QPushButton>(f.Button1)),
          Label1(widgetOf<QLabel>(f.Label1)),
          Label4(widgetOf<QLabel>(f.Label4)),
          Label6(widgetOf<QLabel>(f.Label6)),
          Label7(widgetOf<QLabel>(f.Label7)),
          Label8(widgetOf<QLabel>(f.Label8)),
          GroupBox1(widgetOf<QGroupBox>(f.GroupBox1)),
          PopupMenu1(ui::qt::Menu(*f.PopupMenu1)),
          N1(ui::qt::Action(*f.N1)) {}

    QWidget* window;
    QPushButton *Kam, *Nog, *Bum, *Play, *Button1;
    QLabel *Label1, *Label4, *Label6, *Label7, *Label8;
    QGroupBox* GroupBox1;
    QMenu* PopupMenu1;
    // Triggering it brings up the author window.
    QAction* N1;
};

struct AuthorView {
    explicit AuthorView(const TForm1& f)
        : window(widgetOf(&f)),
          Image1(widgetOf(f.Image1)),
          Bevel1(widgetOf(f.Bevel1)),
          Label1(widgetOf<QLabel>(f.Label1)),
          Label2(widgetOf<QLabel>(f.Label2)),
          Label3(widgetOf<QLabel>(f.Label3)),
          Label5(widgetOf<QLabel>(f.Label5)) {}

    QWidget* window;
    // Taken as plain QWidget, so the lookup holds whatever widget class draws them.
    QWidget *Image1, *Bevel1;
    QLabel *Label1, *Label2, *Label3, *Label5;
};
