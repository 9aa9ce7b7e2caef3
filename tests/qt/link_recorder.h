// Stands in for the desktop's mail program and browser in tests: while it lives, every mailto: and
// http: link the program hands to the desktop is noted here instead of opened.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class LinkRecorder : public QObject {
    Q_OBJECT

public:
    LinkRecorder();
    ~LinkRecorder() override;

    QStringList opened;

public slots:
    void open(const QUrl& url);
};
