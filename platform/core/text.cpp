#include "platform/core/text.h"

#include <QStringDecoder>

#include <array>

namespace platform {

namespace {

// 0x80 to 0x9F; the five bytes Windows-1252 leaves free map to the C1 controls of the same value,
// as Windows itself does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character in Windows-1252, or -1 when it has none.
int Cp1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

bool IsPlainAscii(const QByteArray& bytes) {
    for (char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80) return false;
    }
    return true;
}

} // namespace

QByteArray ToCp1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes.append('?'); // one character, one mark
            ++i;
            continue;
        }
        const int b = Cp1252Byte(c.unicode());
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

QString FromCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text.append(QChar(u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : char16_t(u)));
    }
    return text;
}

QString DecodeSystemText(const QByteArray& bytes) {
    if (IsPlainAscii(bytes)) return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return FromCp1252(bytes);
}

QString AnsiUpperCase(const QString& text) {
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        const QChar upper = c.toUpper();
        if (upper == c) continue;
        // Within the Windows character set a letter whose capital lies outside it (µ) stays.
        if (Cp1252Byte(c.unicode()) >= 0 && Cp1252Byte(upper.unicode()) < 0) continue;
        result[i] = upper;
    }
    return result;
}

QString AsciiUpperCase(const QString& text) {
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t c = result.at(i).unicode();
        if (c >= u'a' && c <= u'z') result[i] = QChar(char16_t(c - u'a' + u'A'));
    }
    return result;
}

} // namespace platform
