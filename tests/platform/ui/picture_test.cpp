#include "platform/ui/picture.h"

#include "platform/core/errors.h"
#include "tests/support/tempfolders.h"

#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <filesystem>

using platform::LoadPicture;
using platform::PlatformError;
using testsupport::TempFolder;

namespace {

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

void Put16(QByteArray& bytes, int value) {
    char raw[2];
    qToLittleEndian(quint16(value), raw);
    bytes.append(raw, 2);
}

void Put32(QByteArray& bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// A placeable metafile of width × height logical units at 96 per inch: a rectangle over the whole
// picture filled with colour (0x00BBGGRR).
QByteArray FilledMetafile(int width, int height, quint32 colour) {
    QByteArray records;
    auto record = [&records](int function, std::initializer_list<int> parameters) {
        Put32(records, quint32(3 + parameters.size()));
        Put16(records, function);
        for (int parameter : parameters) Put16(records, parameter);
    };
    record(0x020B, {0, 0});                                                      // SetWindowOrg
    record(0x020C, {height, width});                                             // SetWindowExt
    record(0x02FC, {0, int(colour & 0xFFFF), int(colour >> 16), 0});             // CreateBrushIndirect
    record(0x012D, {0});                                                         // SelectObject
    record(0x041B, {height, width, 0, 0});                                       // Rectangle
    record(0x0000, {});                                                          // EOF
    QByteArray header;
    Put16(header, 1);
    Put16(header, 9);
    Put16(header, 0x0300);
    Put32(header, quint32((18 + records.size()) / 2));
    Put16(header, 1);
    Put32(header, 7);
    Put16(header, 0);
    QByteArray placeable;
    Put32(placeable, 0x9AC6CDD7u);
    for (int value : {0, 0, 0, width, height, 96}) Put16(placeable, value);
    Put32(placeable, 0);
    quint16 checksum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        checksum ^= quint16(uchar(placeable[i]) | (uchar(placeable[i + 1]) << 8));
    Put16(placeable, checksum);
    return placeable + header + records;
}

TEST(PictureTest, BitmapLoadsAtItsSizeWhateverTheCaseOfItsName) {
    TempFolder folder;
    QImage bitmap(40, 30, QImage::Format_RGB32);
    bitmap.fill(QColor(0, 128, 255));
    ASSERT_TRUE(bitmap.save(Q(folder / "Logo.BMP"), "BMP"));

    const QImage loaded = LoadPicture(Q(folder / "logo.bmp"));
    EXPECT_EQ(loaded.size(), QSize(40, 30));
    EXPECT_EQ(QColor(loaded.pixel(20, 15)), QColor(0, 128, 255));
}

TEST(PictureTest, MetafilePlaysAtItsNaturalSize) {
    TempFolder folder;
    testsupport::WriteFileBytes(folder / "rot.wmf", FilledMetafile(64, 32, 0x0000FF).toStdString());

    const QImage loaded = LoadPicture(Q(folder / "ROT.WMF"));
    EXPECT_EQ(loaded.size(), QSize(64, 32));
    EXPECT_EQ(QColor(loaded.pixel(32, 16)), QColor(255, 0, 0));
}

TEST(PictureTest, FilesThePictureLoaderCannotReadRaiseTheErrorBoxText) {
    TempFolder folder;
    testsupport::WriteFileBytes(folder / "kaputt.bmp", "BM this is no bitmap at all");
    testsupport::WriteFileBytes(folder / "kaputt.wmf", "no metafile either, just text");
    testsupport::WriteFileBytes(folder / "brief.txt", "Hallo");
    testsupport::WriteFileBytes(folder / "ohnepunkt", "Hallo");
    struct Row {
        const char* name;
        const char* message;   // %1: the file's full path
    };
    const Row rows[] = {
        {"fehlt.bmp", "Die Bilddatei %1 kann nicht geöffnet werden."},
        {"kaputt.bmp", "Die Bilddatei %1 ist beschädigt oder kein gültiges Bild."},
        {"kaputt.wmf", "Die Bilddatei %1 ist beschädigt oder kein gültiges Bild."},
        {"brief.txt", "Die Datei %1 ist kein Bild im Format BMP oder WMF."},
        {"ohnepunkt", "Die Datei %1 ist kein Bild im Format BMP oder WMF."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = Q(folder / row.name);
        try {
            LoadPicture(path);
            ADD_FAILURE() << "no error";
        } catch (const PlatformError& error) {
            EXPECT_EQ(QString::fromStdString(error.what()), QString::fromUtf8(row.message).arg(path));
        }
    }
}

} // namespace
