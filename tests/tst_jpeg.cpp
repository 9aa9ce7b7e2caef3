// Decoding the author picture: intact, cut short, empty and damaged data, all without ending the
// program or printing anything.
#include <unistd.h>
#include <QtTest>
#include <cstdio>

#include "author/jpeg_picture.h"
#include "author/unit1.h"

namespace {

// Copies the embedded picture, so a caller may cut or alter the bytes without touching the
// constant.
QByteArray picture() {
    return QByteArray(reinterpret_cast<const char*>(author::kPicture.data()),
                      static_cast<qsizetype>(author::kPicture.size()));
}

// The span only borrows the buffer, so the byte array must outlive its use. An empty array gives a
// span of size zero.
std::span<const std::uint8_t> bytes(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

// Where a marker (0xFF, code) first stands in the data.
qsizetype markerAt(const QByteArray& data, unsigned char code) {
    // This is a plain byte search that knows nothing of segments, and it gives -1 when the pair
    // does not occur. The tests therefore look for markers in the intact picture, where the hits
    // can be checked.
    return data.indexOf(QByteArray("\xFF") + char(code));
}

// Runs `work` with the process's standard error sent to a file, and returns what it printed.
template <class Work>
QByteArray stderrOf(Work work) {
    // Text already buffered must reach the real standard error first, or it would end up in the
    // file and count as output of the work.
    std::fflush(stderr);
    QTemporaryFile file;
    if (!file.open()) {
        // The work is not run in this case. The non-empty text makes the caller's comparison with
        // an empty array fail, so a missing capture cannot pass for silence.
        return "cannot capture stderr";
    }
    // The redirection is made on the descriptor itself, so it also catches what a C library
    // prints. The duplicate keeps the original open for restoring it.
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    work();
    // Flushed while the descriptor still leads to the file; after the restore, buffered text would
    // go to the terminal and be missed.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // Both descriptors share one file position, which stands at the end after the writes.
    file.seek(0);
    return file.readAll();
}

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
    // The name follows the two 2-byte markers and a 2-byte length, hence offset 6. The explicit
    // length keeps the closing zero byte in the comparison.
    QCOMPARE(data.mid(6, 5), QByteArray("JFIF\0", 5));
    const qsizetype sof = markerAt(data, 0xC0);  // baseline start of frame
    QVERIFY(sof > 0);
    QCOMPARE(markerAt(data, 0xC2), -1);                                 // not progressive
    QCOMPARE(int(uchar(data[sof + 4])), 8);                             // bits a sample
    // Sizes are stored high byte first: the bytes 0x00 0x81 give (0 << 8) | 129 = 129.
    QCOMPARE((uchar(data[sof + 5]) << 8) | uchar(data[sof + 6]), 129);  // height
    QCOMPARE((uchar(data[sof + 7]) << 8) | uchar(data[sof + 8]), 100);  // width
    QCOMPARE(int(uchar(data[sof + 9])), 3);                             // components
    QVERIFY(data.size() > 1000 && data.size() < 8000);
}

void JpegPicture::decodesAsQtDoes() {
    const std::optional<author::RgbImage> ours = author::DecodeJpeg(author::kPicture);
    QVERIFY(ours.has_value());
    QVERIFY(ours->complete);
    QCOMPARE(ours->width, 100);
    QCOMPARE(ours->height, 129);
    const QImage theirs = QImage::fromData(picture(), "JPG").convertToFormat(QImage::Format_RGB888);
    // A failed decode by Qt gives a null image of size 0 x 0 and stops here, before the loop asks
    // for pixels.
    QCOMPARE(theirs.size(), QSize(100, 129));
    // The image refers to the decoder's buffer without copying it, so `ours` has to stay alive.
    // The row length of 300 bytes is passed because QImage otherwise assumes rows aligned to 32
    // bits.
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
    // Two decoders may round differently, so a channel may be off by up to 2 of its 255 levels.
    QVERIFY2(worst <= 2, qPrintable(QString("largest difference %1").arg(worst)));
}

void JpegPicture::damagedData_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("image");     // some picture comes out
    QTest::addColumn<bool>("complete");  // and it is whole

    const QByteArray intact = picture();
    const qsizetype scan = markerAt(intact, 0xDA);
    const qsizetype sof = markerAt(intact, 0xC0);
    QVERIFY(scan > 0 && sof > 0);

    QTest::newRow("intact") << intact << true << true;
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("one byte") << QByteArray("\xFF") << false << false;
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, or anything else at all") << false << false;
    QTest::newRow("cut in the header") << intact.left(sof + 4) << false << false;
    // A scan header for three components takes 14 bytes: 2 for the marker, 2 for the length, 1 for
    // the count, 6 for the components and 3 for parameters. The cut leaves the header and no coded
    // data.
    QTest::newRow("cut at the start of the scan") << intact.left(scan + 14) << true << false;
    QTest::newRow("cut in the middle of the scan")
        << intact.left((scan + intact.size()) / 2) << true << false;
    QTest::newRow("end marker missing") << intact.left(intact.size() - 2) << true << false;

    QByteArray noStart = intact;
    noStart[1] = '\x00';
    QTest::newRow("start marker damaged") << noStart << false << false;

    QByteArray badFrame = intact;
    badFrame[sof + 9] = '\x07';  // seven components
    QTest::newRow("impossible frame header") << badFrame << false << false;

    QByteArray huge = intact;
    // An RGB buffer of this size would need about 12.9 billion bytes, so the decoder is expected
    // to refuse the header.
    huge[sof + 5] = huge[sof + 6] = huge[sof + 7] = huge[sof + 8] = '\xFF';
    QTest::newRow("65535 x 65535 pixels") << huge << false << false;

    QByteArray noisy = intact;
    // Starts beyond the scan header and stops before the two bytes of the end marker, so the
    // structure stays whole. XOR with a non-zero value is sure to change the byte.
    for (qsizetype i = scan + 20; i < noisy.size() - 2; i += 7) {
        noisy[i] = char(noisy[i] ^ 0x5A);
    }
    QTest::newRow("scan data scrambled") << noisy << true << false;

    QByteArray markerInScan = intact;
    markerInScan[(scan + intact.size()) / 2] = '\xFF';
    markerInScan[(scan + intact.size()) / 2 + 1] = '\xC4';
    QTest::newRow("a table marker inside the scan") << markerInScan << true << false;
}

void JpegPicture::damagedData() {
    QFETCH(QByteArray, data);
    QFETCH(bool, image);
    QFETCH(bool, complete);

    std::optional<author::RgbImage> decoded;
    const QByteArray printed = stderrOf([&] { decoded = author::DecodeJpeg(bytes(data)); });
    QCOMPARE(printed, QByteArray());
    QCOMPARE(decoded.has_value(), image);
    if (decoded) {
        QCOMPARE(decoded->complete, complete);
        QCOMPARE(decoded->width, 100);
        QCOMPARE(decoded->height, 129);
        // A partial picture still comes with a full buffer of 38700 bytes, so code that shows it
        // need not handle a short one.
        QCOMPARE(decoded->rgb.size(), std::size_t(100 * 129 * 3));
    }
}

QTEST_MAIN(JpegPicture)
#include "tst_jpeg.moc"
