// The Windows resources as a Windows program would find them: the resource script compiled by
// MinGW's windres, read back field by field from the compiled resource file.
#include <QtTest>

#include "tests/win32/version_record.h"

namespace {

constexpr quint16 kIcon = 3, kGroupIcon = 14, kVersion = 16;

// The low byte comes first, so the bytes BD 04 read as 0x04BD. The cast to uchar keeps a byte of
// 0x80 or more from spreading its sign over the high half. `at + 1` must lie within the data.
quint16 word(const QByteArray& data, qsizetype at) {
    return quint16(uchar(data[at]) | (uchar(data[at + 1]) << 8));
}
quint32 dword(const QByteArray& data, qsizetype at) {
    return word(data, at) | (quint32(word(data, at + 2)) << 16);
}
// Rounds up to a multiple of four: 33 becomes 36, and 36 stays.
qsizetype align4(qsizetype at) {
    return (at + 3) & ~qsizetype(3);
}

// A NUL-ended UTF-16 string at `at`; moves `at` past it.
QString utf16z(const QByteArray& data, qsizetype& at) {
    QString text;
    for (quint16 c; (c = word(data, at)) != 0; at += 2) {
        text += QChar(c);
    }
    // Steps over the NUL, so that `at` is where the next field starts.
    at += 2;
    return text;
}

// A resource's type or name: a number (0xFFFF, then the number) or a string.
QString typeOrName(const QByteArray& data, qsizetype& at) {
    if (word(data, at) == 0xFFFF) {
        at += 4;
        return QString::number(word(data, at - 2));
    }
    return utf16z(data, at);
}

struct Resource {
    QString type, name;
    quint16 language = 0;
    QByteArray data;
};

QList<Resource> readResFile(const QByteArray& file) {
    QList<Resource> resources;
    qsizetype at = 0;
    // 32 bytes is the shortest header: two sizes (8), a numbered type and name (4 each) and 16
    // bytes of fixed fields. A shorter rest at the end is no entry.
    while (at + 32 <= file.size()) {
        const quint32 dataSize = dword(file, at);
        const quint32 headerSize = dword(file, at + 4);
        qsizetype field = at + 8;
        Resource r;
        r.type = typeOrName(file, field);
        r.name = typeOrName(file, field);
        // Strings can end off a four-byte boundary, hence the rounding. With a numbered type and
        // name the language sits 22 bytes into the entry: 8 + 8 + 6.
        field = align4(field) + 4 + 2;  // the data version and the memory flags
        r.language = word(file, field);
        // Counts from the header size the file gives, which also passes the header fields not read
        // here.
        r.data = file.mid(at + headerSize, dataSize);
        // A 32-bit resource file opens with an empty entry that marks its format; it is no
        // resource.
        if (dataSize > 0) {
            resources << r;
        }
        // Entries start on four-byte boundaries: a 32-byte header with 5 bytes of data is followed
        // by an entry at 40, not 37.
        at = align4(at + headerSize + dataSize);
    }
    return resources;
}

// One node of a version record: a key, a value, and nodes beneath it.
struct VersionNode {
    QString key;
    QByteArray value;  // binary values as they are, text values as UTF-16 without the final NUL
    bool text = false;
    QList<VersionNode> children;

    // Looks at direct children only. The pointer goes into `children`, so it holds as long as that
    // list is left alone.
    const VersionNode* child(const QString& name) const {
        for (const VersionNode& c : children) {
            if (c.key == name) {
                return &c;
            }
        }
        return nullptr;
    }
    QString string() const {
        return QString(reinterpret_cast<const QChar*>(value.constData()), value.size() / 2);
    }
};

// Reads the node at `at` and, by calling itself, the nodes beneath it. Padding is counted from the
// start of `data`, so offsets must be those within the whole record.
VersionNode readVersionNode(const QByteArray& data, qsizetype at) {
    VersionNode node;
    const qsizetype end = at + word(data, at);
    const quint16 valueLength = word(data, at + 2);
    node.text = word(data, at + 4) == 1;
    qsizetype field = at + 6;
    node.key = utf16z(data, field);
    field = align4(field);
    // A text value's length is in UTF-16 units, a binary one's in bytes: "1.0" with its NUL is
    // given as 4 and takes 8 bytes.
    const qsizetype valueBytes = node.text ? valueLength * 2 : valueLength;
    node.value = data.mid(field, valueBytes);
    if (node.text && node.value.endsWith(QByteArray(2, '\0'))) {
        node.value.chop(2);
    }
    field = align4(field + valueBytes);
    while (field < end) {
        node.children << readVersionNode(data, field);
        // A child's length leaves out the padding after it, so the next sibling is found by
        // rounding up.
        field = align4(field + word(data, field));
    }
    return node;
}

}  // namespace

class WindowsResources : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void versionRecord();
    void versionStrings_data();
    void versionStrings();
    void mainIcon();

private:
    QList<Resource> resources_;
    VersionNode versionInfo_;
};

void WindowsResources::initTestCase() {
    QFile file(QStringLiteral(KANOBU_RES_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), KANOBU_RES_FILE);
    resources_ = readResFile(file.readAll());
    for (const Resource& r : resources_) {
        if (r.type == QString::number(kVersion)) {
            QCOMPARE(r.language, version_record::kLanguage);
            versionInfo_ = readVersionNode(r.data, 0);
        }
    }
    // Without a version resource versionInfo_ keeps its empty key, and the failure here keeps the
    // tests from running on nothing.
    QCOMPARE(versionInfo_.key, QStringLiteral("VS_VERSION_INFO"));
}

void WindowsResources::versionRecord() {
    const QByteArray& fixed = versionInfo_.value;
    QCOMPARE(fixed.size(), 52);
    QCOMPARE(dword(fixed, 0), 0xFEEF04BDu);
    QCOMPARE(dword(fixed, 8), version_record::High(version_record::kFileVersion));
    QCOMPARE(dword(fixed, 12), version_record::Low(version_record::kFileVersion));
    QCOMPARE(dword(fixed, 16), version_record::High(version_record::kProductVersion));
    QCOMPARE(dword(fixed, 20), version_record::Low(version_record::kProductVersion));

    const VersionNode* translation = versionInfo_.child("VarFileInfo");
    QVERIFY(translation != nullptr);
    translation = translation->child("Translation");
    QVERIFY(translation != nullptr);
    QCOMPARE(translation->value.size(), 4);
    QCOMPARE(word(translation->value, 0), version_record::kLanguage);
    QCOMPARE(word(translation->value, 2), version_record::kCodePage);

    const VersionNode* strings = versionInfo_.child("StringFileInfo");
    QVERIFY(strings != nullptr);
    QCOMPARE(strings->children.size(), 1);  // one block
    QCOMPARE(strings->children.first().key, QString(version_record::kBlock));
    QCOMPARE(strings->children.first().children.size(), qsizetype(version_record::kFields.size()));
}

void WindowsResources::versionStrings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    for (const version_record::Field& field : version_record::kFields) {
        QTest::newRow(field.name) << field.name << QString::fromUtf8(field.value);
    }
}

void WindowsResources::versionStrings() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    const VersionNode* strings = versionInfo_.child("StringFileInfo");
    QVERIFY(strings != nullptr && !strings->children.isEmpty());
    const VersionNode* entry = strings->children.first().child(name);
    QVERIFY2(entry != nullptr, qPrintable(name + " is missing"));
    QCOMPARE(entry->string(), value);
}

void WindowsResources::mainIcon() {
    const Resource* group = nullptr;
    const Resource* image = nullptr;
    for (const Resource& r : resources_) {
        if (r.type == QString::number(kGroupIcon) && r.name == "MAINICON") {
            group = &r;
        } else if (r.type == QString::number(kIcon)) {
            image = &r;
        }
    }
    QVERIFY2(group != nullptr, "no icon named MAINICON");
    QCOMPARE(group->language, version_record::kLanguage);
    // A six-byte header ends with the image count; the first image's entry starts at byte 6, which
    // puts its depth at 12.
    QCOMPARE(word(group->data, 4), quint16(1));   // one image
    QCOMPARE(int(uchar(group->data[6])), 32);     // width
    QCOMPARE(int(uchar(group->data[7])), 32);     // height
    QCOMPARE(int(uchar(group->data[8])), 16);     // colours
    QCOMPARE(word(group->data, 12), quint16(4));  // bits a pixel
    QVERIFY(image != nullptr);
    QCOMPARE(image->language, version_record::kLanguage);
    // The icon's data opens with a bitmap header, not with a file header.
    QCOMPARE(dword(image->data, 4), 32u);         // the bitmap's width
    QCOMPARE(word(image->data, 14), quint16(4));  // and depth
}

// No application object is needed, as nothing here shows a window or runs an event loop.
QTEST_APPLESS_MAIN(WindowsResources)
#include "tst_resources.moc"
