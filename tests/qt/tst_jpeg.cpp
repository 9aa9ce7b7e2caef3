// Decoding the author picture: intact, cut short, empty and damaged data, all without ending the
// program or printing anything.
#include <unistd.h>
#include <QtTest>
#include <algorithm>
#include <cstdio>

#include "author/unit1.h"
#include "platform/picture.h"

namespace {

QByteArray picture() {
    return QByteArray(reinterpret_cast<const char*>(author::kPicture.data()),
                      static_cast<qsizetype>(author::kPicture.size()));
}

std::span<const std::uint8_t> bytes(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

// Where a marker (0xFF, code) first stands in the data.
qsizetype markerAt(const QByteArray& data, unsigned char code) {
    return data.indexOf(QByteArray("\xFF") + char(code));
}

// Runs `work` with the process's standard error sent to a file, and returns what it printed.
template <class Work>
QByteArray stderrOf(Work work) {
    std::fflush(stderr);
    QTemporaryFile file;
    if (!file.open()) {
        return "cannot capture stderr";
    }
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    work();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return file.readAll();
}

// What the rows of a damaged picture show, from the top.
enum Rows {
    kNone,             // no picture comes out
    kPicture,          // every row is the picture's
    kPictureThenGrey,  // the picture's, down to the damage, and grey below
    kMadeUpThenGrey,   // rows made up of the damaged data, and grey below where it ends
};

}  // namespace

class JpegPicture : public QObject {
    Q_OBJECT

private slots:
    void thePictureIsASmallBaselineJfif();
    void decodesAsQtDoes();
    void damagedData_data();
    void damagedData();
};

void JpegPicture::thePictureIsASmallBaselineJfif() {
    const QByteArray data = picture();
    QVERIFY(data.startsWith("\xFF\xD8\xFF\xE0"));
    QCOMPARE(data.mid(6, 5), QByteArray("JFIF\0", 5));
    const qsizetype sof = markerAt(data, 0xC0);  // baseline start of frame
    QVERIFY(sof > 0);
    QCOMPARE(markerAt(data, 0xC2), -1);                                 // not progressive
    QCOMPARE(int(uchar(data[sof + 4])), 8);                             // bits a sample
    QCOMPARE((uchar(data[sof + 5]) << 8) | uchar(data[sof + 6]), 129);  // height
    QCOMPARE((uchar(data[sof + 7]) << 8) | uchar(data[sof + 8]), 100);  // width
    QCOMPARE(int(uchar(data[sof + 9])), 3);                             // components
    QVERIFY(data.size() > 1000 && data.size() < 8000);
}

void JpegPicture::decodesAsQtDoes() {
    const std::optional<ui::RgbImage> ours = ui::DecodeJpeg(author::kPicture);
    QVERIFY(ours.has_value());
    QVERIFY(ours->complete);
    QCOMPARE(ours->width, 100);
    QCOMPARE(ours->height, 129);
    const QImage theirs = QImage::fromData(picture(), "JPG").convertToFormat(QImage::Format_RGB888);
    QCOMPARE(theirs.size(), QSize(100, 129));
    const QImage shown(ours->rgb.data(), ours->width, ours->height, ours->width * 3,
                       QImage::Format_RGB888);
    int worst = 0;
    for (int y = 0; y < 129; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QColor a = theirs.pixelColor(x, y), b = shown.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QString("largest difference %1").arg(worst)));
}

void JpegPicture::damagedData_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("image");     // some picture comes out
    QTest::addColumn<bool>("complete");  // and it is whole
    QTest::addColumn<int>("rows");       // what its rows show

    const QByteArray intact = picture();
    const qsizetype scan = markerAt(intact, 0xDA);
    const qsizetype sof = markerAt(intact, 0xC0);
    QVERIFY(scan > 0 && sof > 0);

    QTest::newRow("intact") << intact << true << true << int(kPicture);
    QTest::newRow("empty") << QByteArray() << false << false << int(kNone);
    QTest::newRow("one byte") << QByteArray("\xFF") << false << false << int(kNone);
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, or anything else at all") << false << false
                                << int(kNone);
    QTest::newRow("cut in the header") << intact.left(sof + 4) << false << false << int(kNone);
    QTest::newRow("cut at the start of the scan")
        << intact.left(scan + 14) << true << false << int(kMadeUpThenGrey);
    QTest::newRow("cut in the middle of the scan")
        << intact.left((scan + intact.size()) / 2) << true << false << int(kPictureThenGrey);
    QTest::newRow("end marker missing")
        << intact.left(intact.size() - 2) << true << false << int(kPicture);

    QByteArray noStart = intact;
    noStart[1] = '\x00';
    QTest::newRow("start marker damaged") << noStart << false << false << int(kNone);

    QByteArray badFrame = intact;
    badFrame[sof + 9] = '\x07';  // seven components
    QTest::newRow("impossible frame header") << badFrame << false << false << int(kNone);

    QByteArray huge = intact;
    huge[sof + 5] = huge[sof + 6] = huge[sof + 7] = huge[sof + 8] = '\xFF';
    QTest::newRow("65535 x 65535 pixels") << huge << false << false << int(kNone);

    QByteArray noisy = intact;
    for (qsizetype i = scan + 20; i < noisy.size() - 2; i += 7) {
        noisy[i] = char(noisy[i] ^ 0x5A);
    }
    QTest::newRow("scan data scrambled") << noisy << true << false << int(kMadeUpThenGrey);

    QByteArray markerInScan = intact;
    markerInScan[(scan + intact.size()) / 2] = '\xFF';
    markerInScan[(scan + intact.size()) / 2 + 1] = '\xC4';
    QTest::newRow("a table marker inside the scan")
        << markerInScan << true << false << int(kPictureThenGrey);
}

void JpegPicture::damagedData() {
    QFETCH(QByteArray, data);
    QFETCH(bool, image);
    QFETCH(bool, complete);
    QFETCH(int, rows);

    std::optional<ui::RgbImage> decoded;
    const QByteArray printed = stderrOf([&] { decoded = ui::DecodeJpeg(bytes(data)); });
    QCOMPARE(printed, QByteArray());
    QCOMPARE(decoded.has_value(), image);
    if (!decoded) {
        return;
    }
    QCOMPARE(decoded->complete, complete);
    QCOMPARE(decoded->width, 100);
    QCOMPARE(decoded->height, 129);
    QCOMPARE(decoded->rgb.size(), std::size_t(100 * 129 * 3));

    // The rows decoded so far, and grey below them: a band of rows between may mix the two, as
    // colour is shared between neighbouring rows.
    const std::optional<ui::RgbImage> intact = ui::DecodeJpeg(author::kPicture);
    QVERIFY(intact.has_value());
    const auto row = [](const ui::RgbImage& picture, int y) {
        return std::span(picture.rgb).subspan(std::size_t(y) * 300, 300);
    };
    int grey = 129;  // the first row of the grey below
    while (grey > 0 &&
           std::ranges::all_of(row(*decoded, grey - 1), [](auto v) { return v == 128; })) {
        --grey;
    }
    constexpr int kBand = 16;
    const QByteArray where = QByteArray("grey from row ") + QByteArray::number(grey);
    switch (rows) {
        case kPicture:
            QVERIFY2(grey == 129, where);
            break;
        case kPictureThenGrey:
            QVERIFY2(grey > kBand && grey < 129, where);
            break;
        case kMadeUpThenGrey:
            QVERIFY2(grey < 129, where);
            break;
    }
    const int pictureRows = rows == kPicture ? 129 : rows == kPictureThenGrey ? grey - kBand : 0;
    for (int y = 0; y < pictureRows; ++y) {
        QVERIFY2(std::ranges::equal(row(*decoded, y), row(*intact, y)),
                 where + ", and row " + QByteArray::number(y) + " is not the picture's");
    }
}

QTEST_MAIN(JpegPicture)
#include "tst_jpeg.moc"
