/*
 * Builds a complete AVI file in memory and writes it to disk with one call. Small helpers append
 * little-endian numbers and wrap data in RIFF chunks. Their results are nested from the inside
 * out, because the size at the head of a chunk can only be written once its data is finished. All
 * frames show the same picture, so it is rendered once and then repeated.
 */
#include "tests/frame/avifile.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <stdexcept>

namespace testsupport {

namespace {

constexpr int kFramesPerSecond = 10;
constexpr quint32 kHasIndex = 0x10;
constexpr quint32 kKeyFrame = 0x10;

void Put16(QByteArray& bytes, quint16 value) {
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void Put32(QByteArray& bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// A chunk is a four-byte id, the data size and the data, padded to an even length. The size leaves
// the pad byte out: 5 data bytes give a size of 5 but a chunk of 14 bytes.
QByteArray Chunk(const char* id, const QByteArray& data) {
    QByteArray chunk(id, 4);
    Put32(chunk, quint32(data.size()));
    chunk += data;
    if (data.size() % 2) chunk.append('\0');
    return chunk;
}

QByteArray List(const char* type, const QByteArray& data) { return Chunk("LIST", QByteArray(type, 4) + data); }

} // namespace

void WriteAviFile(const QString& path, int width, int height, int frames, QColor colour, QColor bottom) {
    // 32-bit frames: players convert 24-bit ones less reliably.
    const quint32 frameSize = quint32(width * height * 4);
    // Rows are stored bottom-up.
    QByteArray frame;
    for (int row = 0; row < height; ++row) {
        // Row 0 is the lowest one. With a height of 5, rows 0 and 1 take the bottom colour and the
        // middle row belongs to the upper part.
        const QColor& c = bottom.isValid() && row < height / 2 ? bottom : colour;
        for (int x = 0; x < width; ++x) {
            frame.append(char(c.blue()));
            frame.append(char(c.green()));
            frame.append(char(c.red()));
            frame.append('\0');
        }
    }

    QByteArray avih;
    Put32(avih, 1000000 / kFramesPerSecond);
    Put32(avih, frameSize * kFramesPerSecond);
    Put32(avih, 0);
    Put32(avih, kHasIndex);
    Put32(avih, quint32(frames));
    Put32(avih, 0);
    Put32(avih, 1);
    Put32(avih, frameSize);
    Put32(avih, quint32(width));
    Put32(avih, quint32(height));
    for (int i = 0; i < 4; ++i) Put32(avih, 0);

    QByteArray strh("vids", 4);
    strh += QByteArray("DIB ", 4);
    Put32(strh, 0);
    Put16(strh, 0);
    Put16(strh, 0);
    Put32(strh, 0);
    // Players divide the rate by this scale: 10 / 1 gives 10 frames per second, which must agree
    // with the 100000 microseconds per frame in avih.
    Put32(strh, 1);
    Put32(strh, kFramesPerSecond);
    Put32(strh, 0);
    Put32(strh, quint32(frames));
    Put32(strh, frameSize);
    Put32(strh, 0xFFFFFFFFu);
    Put32(strh, 0);
    Put16(strh, 0);
    Put16(strh, 0);
    Put16(strh, quint16(width));
    Put16(strh, quint16(height));

    QByteArray strf;
    Put32(strf, 40);
    Put32(strf, quint32(width));
    Put32(strf, quint32(height));
    Put16(strf, 1);
    Put16(strf, 32);
    Put32(strf, 0);
    Put32(strf, frameSize);
    for (int i = 0; i < 4; ++i) Put32(strf, 0);

    const QByteArray hdrl = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    QByteArray movi;
    QByteArray index;
    for (int i = 0; i < frames; ++i) {
        index += QByteArray("00db", 4);
        Put32(index, kKeyFrame);
        // Offsets count from the "movi" type word, so the first frame is at 4. The entry must be
        // made before its frame is appended: with frames of 16 bytes the second one starts at 4 +
        // 24 = 28.
        Put32(index, quint32(4 + movi.size()));
        Put32(index, frameSize);
        movi += Chunk("00db", frame);
    }
    const QByteArray body = QByteArray("AVI ", 4) + hdrl + List("movi", movi) + Chunk("idx1", index);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Chunk("RIFF", body)) < 0)
        throw std::runtime_error("cannot write the test video " + path.toStdString());
}

} // namespace testsupport
