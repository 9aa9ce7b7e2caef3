/*
 * Takes over the process-wide mailto and http handlers for the object's lifetime; Qt calls open by
 * its slot name.
 */
#include "tests/qt/link_recorder.h"

#include <QDesktopServices>

LinkRecorder::LinkRecorder() {
    QDesktopServices::setUrlHandler("mailto", this, "open");
    QDesktopServices::setUrlHandler("http", this, "open");
}

LinkRecorder::~LinkRecorder() {
    QDesktopServices::unsetUrlHandler("mailto");
    QDesktopServices::unsetUrlHandler("http");
}

void LinkRecorder::open(const QUrl& url) {
    opened << url.toString();
}
