/*
 * Writes small image files into a temporary folder, loads them with LoadPicture and compares sizes
 * and pixels with what was drawn. Bitmaps come from QImage, while metafiles are put together in
 * memory: each drawing call appends records to one buffer and returns the builder for chaining,
 * and Write adds the headers and saves the result. Filled shapes and text are judged by counting
 * nearly matching pixels in an area. The last test feeds absent, damaged and foreign files and
 * compares the whole text of the exception.
 */
#include "platform/ui/picture.h"

#include "platform/core/errors.h"
#include "tests/support/tempfolders.h"

#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using platform::LoadPicture;
using platform::PlatformError;
using testsupport::TempFolder;

namespace {

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Keeps the low 16 bits, so negative values go out in two's complement: a font height of -40
// becomes 0xFFD8 and is stored as the bytes D8 FF.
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

// Colours as metafiles hold them: 0x00BBGGRR.
quint32 ColorRef(QColor colour) { return quint32(colour.red() | colour.green() << 8 | colour.blue() << 16); }

// Builds a placeable metafile of width × height logical units at 96 per inch, record by record,
// as a drawing program writes one.
class Metafile {
public:
    Metafile(int width, int height) : width_(width), height_(height) {
        Record(0x020B, {0, 0});                 // SetWindowOrg
        // Metafile records hold their parameters in reverse order of the drawing call, hence
        // height before width. The extent equals the size in the placeable header, so one logical
        // unit becomes one pixel.
        Record(0x020C, {height, width});        // SetWindowExt
    }

    Metafile& Pen(QColor colour, int width = 1) {
        const quint32 c = ColorRef(colour);
        // The colour travels as two words, low one first. QColor(0, 160, 0) gives c = 0xA000, so
        // the words are 0xA000 and 0. The pen width is the x of a point whose y stays 0.
        Record(0x02FA, {0, width, 0, int(c & 0xFFFF), int(c >> 16)});   // CreatePenIndirect
        return Select();
    }
    Metafile& NoPen() {
        // Even an invisible pen is an object of its own: it takes a slot and must be selected to
        // displace the pen in force before.
        Record(0x02FA, {5, 0, 0, 0, 0});        // PS_NULL
        return Select();
    }
    Metafile& Brush(QColor colour) {
        const quint32 c = ColorRef(colour);
        Record(0x02FC, {0, int(c & 0xFFFF), int(c >> 16), 0});         // CreateBrushIndirect
        return Select();
    }
    Metafile& Font(const char* face, int height) {
        QList<int> words = {-height, 0, 0, 0, 700, 0, 0, 0, 0};
        QByteArray name(face);
        // The face name fills a fixed field of 32 bytes, padded with zeros. Two characters share a
        // word, the first in the low byte, so "Ar" becomes 0x7241. That makes 16 words after the
        // nine above.
        name.resize(32, '\0');
        for (int i = 0; i < name.size(); i += 2) words << (uchar(name[i]) | uchar(name[i + 1]) << 8);
        Record(0x02FB, words);                  // CreateFontIndirect
        // Without this the text would paint its own background box over the ground. It creates no
        // object, so it may stand between the font record and its selection.
        Record(0x0102, {1});                    // SetBkMode: transparent
        return Select();
    }
    Metafile& TextColour(QColor colour) {
        const quint32 c = ColorRef(colour);
        Record(0x0209, {int(c & 0xFFFF), int(c >> 16)});
        return *this;
    }
    Metafile& Rectangle(QRect r) {
        // QRect::bottom() and right() name the last pixel inside, while the record wants the edge
        // just past it. {20, 20, 120, 80} has bottom 99 and right 139 and is written as 100, 140,
        // 20, 20.
        Record(0x041B, {r.bottom() + 1, r.right() + 1, r.top(), r.left()});
        return *this;
    }
    Metafile& Ellipse(QRect r) {
        Record(0x0418, {r.bottom() + 1, r.right() + 1, r.top(), r.left()});
        return *this;
    }
    // Counter-clockwise from the ray through start to the ray through end.
    Metafile& Pie(QRect r, QPoint start, QPoint end) {
        // The end ray comes first because the whole parameter list is reversed, and y stands
        // before x in each pair.
        Record(0x081A, {end.y(), end.x(), start.y(), start.x(), r.bottom() + 1, r.right() + 1, r.top(), r.left()});
        return *this;
    }
    Metafile& Polygon(std::initializer_list<QPoint> points) {
        QList<int> words = {int(points.size())};
        // Unlike the other shapes, the points are stored in reading order, x before y, after their
        // count.
        for (QPoint point : points) words << point.x() << point.y();
        Record(0x0324, words);
        return *this;
    }
    Metafile& TextOut(QPoint at, const char* text) {
        QByteArray bytes(text);
        // The count is taken before padding, so the filler byte is never drawn. "Hallo" gives
        // count 5, then three words of characters, then y and x. The padding also keeps bytes[i +
        // 1] in range for odd lengths.
        QList<int> words = {int(bytes.size())};
        if (bytes.size() % 2) bytes.append('\0');
        for (int i = 0; i < bytes.size(); i += 2) words << (uchar(bytes[i]) | uchar(bytes[i + 1]) << 8);
        words << at.y() << at.x();
        Record(0x0521, words);
        return *this;
    }

    QByteArray Bytes() const {
        // Works on a copy, so the end record does not stay in the builder and Bytes can be called
        // again after more drawing.
        QByteArray records = records_;
        Put32(records, 3);                      // EOF
        Put16(records, 0);
        QByteArray header;
        Put16(header, 1);
        Put16(header, 9);
        Put16(header, 0x0300);
        // The size counts 16-bit words and covers this 18-byte header and the records, but not the
        // placeable header put in front of it.
        Put32(header, quint32((18 + records.size()) / 2));
        Put16(header, objects_);
        Put32(header, largest_);
        Put16(header, 0);
        QByteArray placeable;
        Put32(placeable, 0x9AC6CDD7u);
        // Handle, left and top are 0, followed by right, bottom and the units per inch. At 96
        // units per inch the natural size in pixels equals width_ by height_, which the size
        // checks rely on.
        for (int value : {0, 0, 0, width_, height_, 96}) Put16(placeable, value);
        Put32(placeable, 0);
        // The checksum is the XOR of the ten words written so far, so it has to be worked out
        // before it is appended itself.
        quint16 checksum = 0;
        for (int i = 0; i < placeable.size(); i += 2)
            checksum ^= quint16(uchar(placeable[i]) | (uchar(placeable[i + 1]) << 8));
        Put16(placeable, checksum);
        return placeable + header + records;
    }

    void Write(const std::filesystem::path& file) const { testsupport::WriteFileBytes(file, Bytes().toStdString()); }

private:
    void Record(int function, const QList<int>& parameters) {
        // Sizes are in words: two for the size field, one for the function, then one per
        // parameter. A pen with five parameters gives 8, that is 16 bytes.
        const quint32 size = quint32(3 + parameters.size());
        largest_ = std::max(largest_, size);
        Put32(records_, size);
        Put16(records_, function);
        for (int parameter : parameters) Put16(records_, parameter);
    }
    // Each new object takes the next slot of the object table and is selected at once.
    Metafile& Select() {
        // Objects are never deleted, so the counter serves both as the index of the object just
        // created and as the table size in the header. Every method that writes a create record
        // must end here, or later selections would name the wrong slot.
        Record(0x012D, {objects_++});
        return *this;
    }

    int width_;
    int height_;
    QByteArray records_;
    int objects_ = 0;
    quint32 largest_ = 0;
};

// How many pixels of the image inside area have the colour, give or take what smoothing blends in.
int CountColour(const QImage& image, QRect area, QColor colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // The area must lie within the image, as pixelColor has no valid colour to give for a
            // position outside it.
            const QColor pixel = image.pixelColor(x, y);
            // The differences of the three channels are added up. Against (0, 160, 0), a pixel of
            // (0, 150, 10) differs by 20 and counts, while a half blend with black, (0, 80, 0),
            // differs by 80 and does not.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) < 60)
                ++count;
        }
    return count;
}

TEST(PictureTest, BitmapLoadsAtItsSizeWhateverTheCaseOfItsName) {
    TempFolder folder;
    QImage bitmap(40, 30, QImage::Format_RGB32);
    bitmap.fill(QColor(0, 128, 255));
    ASSERT_TRUE(bitmap.save(Q(folder / "Logo.BMP"), "BMP"));

    // The file was saved as Logo.BMP, so on a case-sensitive file system the loader has to find it
    // under a name that differs in case.
    const QImage loaded = LoadPicture(Q(folder / "logo.bmp"));
    EXPECT_EQ(loaded.size(), QSize(40, 30));
    EXPECT_EQ(QColor(loaded.pixel(20, 15)), QColor(0, 128, 255));
}

TEST(PictureTest, MetafilePlaysAtItsNaturalSize) {
    TempFolder folder;
    Metafile(64, 32).Brush(Qt::red).Rectangle({0, 0, 64, 32}).Write(folder / "rot.wmf");

    const QImage loaded = LoadPicture(Q(folder / "ROT.WMF"));
    EXPECT_EQ(loaded.size(), QSize(64, 32));
    EXPECT_EQ(QColor(loaded.pixel(32, 16)), QColor(255, 0, 0));
}

// Each shape is drawn on a white ground with a black outline; its inside must show its brush.
TEST(PictureTest, MetafileShapesComeOutFilledWithTheirBrush) {
    struct Row {
        const char* name;
        std::function<void(Metafile&)> draw;
        QPoint inside;
        // The default spot lies below all the shapes near the lower left corner. The pie overrides
        // it with a point in its own lower left quarter, which shows that the rest of the ellipse
        // stays empty.
        QPoint outside = {2, 112};
    };
    const Row rows[] = {
        {"rectangle", [](Metafile& m) { m.Rectangle({20, 20, 120, 80}); }, {80, 60}},
        {"ellipse", [](Metafile& m) { m.Ellipse({20, 20, 160, 80}); }, {100, 60}},
        {"polygon", [](Metafile& m) { m.Polygon({{20, 100}, {100, 10}, {180, 100}}); }, {100, 70}},
        {"pie, its upper right quarter", [](Metafile& m) { m.Pie({20, 10, 160, 100}, {180, 60}, {100, 0}); },
         {120, 40}, {70, 75}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        Metafile metafile(200, 120);
        // The white ground reaches one unit past the picture, because a rectangle drawn without a
        // pen can end one unit short at the right and bottom.
        metafile.NoPen().Brush(Qt::white).Rectangle({0, 0, 201, 121});
        metafile.Pen(Qt::black, 2).Brush(QColor(0, 160, 0));
        row.draw(metafile);
        metafile.Write(folder / "form.wmf");

        const QImage loaded = LoadPicture(Q(folder / "form.wmf"));
        ASSERT_EQ(loaded.size(), QSize(200, 120));
        // The square is centred on the point and every one of its 11 × 11 pixels must match. For
        // (80, 60) it spans 75 to 85 across and 55 to 65 down, well clear of the outline.
        EXPECT_EQ(CountColour(loaded, QRect(row.inside - QPoint(5, 5), QSize(11, 11)), QColor(0, 160, 0)), 121)
            << "the inside is filled";
        EXPECT_EQ(CountColour(loaded, QRect(row.outside, QSize(6, 6)), Qt::white), 36) << "the ground outside stays white";
    }
}

TEST(PictureTest, MetafileTextIsDrawnInItsColourWhereItWasPlaced) {
    TempFolder folder;
    Metafile metafile(300, 100);
    metafile.NoPen().Brush(Qt::white).Rectangle({0, 0, 301, 101});
    metafile.Font("Arial", 40).TextColour(Qt::blue).TextOut({10, 10}, "Hallo");
    metafile.Write(folder / "text.wmf");

    const QImage loaded = LoadPicture(Q(folder / "text.wmf"));
    ASSERT_EQ(loaded.size(), QSize(300, 100));
    // Letter shapes depend on the fonts installed, so the test asks only for a fair amount of blue
    // near the insertion point and none in the areas further right and below.
    const int inked = CountColour(loaded, QRect(10, 10, 150, 45), Qt::blue);
    EXPECT_GT(inked, 300) << "the letters are there, in blue";
    EXPECT_EQ(CountColour(loaded, QRect(200, 0, 100, 100), Qt::blue), 0) << "nothing right of the text";
    EXPECT_EQ(CountColour(loaded, QRect(0, 60, 300, 40), Qt::blue), 0) << "nothing below the text";
}

TEST(PictureTest, FilesThePictureLoaderCannotReadRaiseTheErrorBoxText) {
    TempFolder folder;
    // Begins with the two letters of a bitmap signature, so the damage shows only in what follows
    // them.
    testsupport::WriteFileBytes(folder / "kaputt.bmp", "BM this is no bitmap at all");
    testsupport::WriteFileBytes(folder / "kaputt.wmf", "no metafile either, just text");
    testsupport::WriteFileBytes(folder / "brief.txt", "Hallo");
    testsupport::WriteFileBytes(folder / "ohnepunkt", "Hallo");
    struct Row {
        const char* name;
        const char* message;   // %1: the file's full path
    };
    // The first file is never written, which sets the message for a missing file apart from the
    // one for damaged contents.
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
            // Reached only if LoadPicture returns. The failure does not end the test, so the
            // remaining rows are still tried.
            ADD_FAILURE() << "no error";
        } catch (const PlatformError& error) {
            EXPECT_EQ(QString::fromStdString(error.what()), QString::fromUtf8(row.message).arg(path));
        }
    }
}

} // namespace
