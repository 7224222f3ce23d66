/*
 * Tests the conversion between QString and Windows-1252 bytes, the decoding of bytes that may be
 * UTF-8 or Windows-1252, and two ways of raising letters. Reading Windows-1252 loses nothing,
 * while writing it replaces characters the set lacks. The upper-case functions differ in reach:
 * one covers the letters of the Windows set, the other leaves everything but a to z alone.
 */
#include "platform/core/text.h"

#include "tests/platform/core/printers.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using platform::AnsiUpperCase;
using platform::AsciiUpperCase;
using platform::DecodeSystemText;
using platform::FromCp1252;
using platform::ToCp1252;

// The same row is checked in both directions, so text may hold only characters that have a byte in
// the set.
struct CharsetRow {
    const char* name;
    QString text;
    QByteArray bytes;
};

TEST(Cp1252, GermanLettersAndTheHighControlRangeConvertBothWays) {
    const CharsetRow rows[] = {
        {"umlauts", QStringLiteral("äöüÄÖÜß"), QByteArray("\xE4\xF6\xFC\xC4\xD6\xDC\xDF")},
        {"euro sign", QStringLiteral("12 €"), QByteArray("12 \x80")},
        {"German quotes", QStringLiteral("„Kabel“"), QByteArray("\x84Kabel\x93")},
        {"dashes and ellipsis", QStringLiteral("– — …"), QByteArray("\x96 \x97 \x85")},
        {"letters with caron", QStringLiteral("ŠšŽžŸ"), QByteArray("\x8A\x9A\x8E\x9E\x9F")},
        {"trade mark and per mille", QStringLiteral("™‰"), QByteArray("\x99\x89")},
        {"plain ASCII", QStringLiteral("Kabel 3x1,5"), QByteArray("Kabel 3x1,5")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ToCp1252(row.text), row.bytes);
        EXPECT_EQ(FromCp1252(row.bytes), row.text);
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    // The counter is an int because an eight-bit one would wrap before reaching 256 and the loop
    // would not end.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Windows-1252 assigns no character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They still need a
    // distinct character each, or the way back could not restore them.
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
    // Only the byte 0x3F itself reads as "?"; no byte of 0x80..0x9F collapses into it or into another.
    EXPECT_EQ(text.count(QLatin1Char('?')), 1);
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256);
}

TEST(Cp1252, CharactersOutsideTheSetBecomeOneQuestionMarkEach) {
    EXPECT_EQ(ToCp1252(QStringLiteral("α=1")), QByteArray("?=1"));
    // The character takes two UTF-16 units in the QString, so the pair must be handled as one or
    // two question marks would appear.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y")); // outside the BMP
    EXPECT_EQ(ToCp1252(QString(QChar(0x80))), QByteArray("?")); // the C1 control has no byte; € has it
}

TEST(DecodeSystemText, ReadsValidUtf8AsUtf8AndAnythingElseAsCp1252) {
    // The choice is made for the whole input, not byte by byte. In C3 A4 E4 the first two bytes
    // alone would be ä, but the stray E4 makes the text invalid UTF-8, so they read as Ã and ¤. A
    // byte order mark is dropped.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } rows[] = {
        {"UTF-8 umlauts",
         QByteArray("Stra\xC3\x9F"
                    "e \xC3\xA4"),
         QStringLiteral("Straße ä")},
        {"cp1252 umlauts",
         QByteArray("Stra\xDF"
                    "e \xE4"),
         QStringLiteral("Straße ä")},
        {"UTF-8 euro", QByteArray("\xE2\x82\xAC"), QStringLiteral("€")},
        {"cp1252 euro", QByteArray("\x80"), QStringLiteral("€")},
        {"UTF-8 with byte order mark",
         QByteArray("\xEF\xBB\xBF"
                    "a\xC3\xBC"),
         QStringLiteral("aü")},
        {"UTF-8 and a stray cp1252 byte", QByteArray("\xC3\xA4\xE4"), QStringLiteral("Ã¤ä")},
        {"cut UTF-8 sequence at the end", QByteArray("a\xC3"), QStringLiteral("aÃ")},
        {"plain ASCII", QByteArray("1=19\r\n"), QStringLiteral("1=19\r\n")},
        {"empty", QByteArray(), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeSystemText(row.bytes), row.text);
    }
}

TEST(UpperCase, AnsiUpperCaseRaisesGermanLettersAndKeepsSharpS) {
    // Plain Unicode rules would not do here: QString::toUpper turns ß into SS, which lengthens the
    // text, and the micro sign into a Greek capital that Windows-1252 lacks.
    const struct {
        const char* name;
        QString text;
        QString upper;
    } rows[] = {
        {"German text", QStringLiteral("straße äöü"), QStringLiteral("STRAßE ÄÖÜ")},
        {"French and Nordic letters", QStringLiteral("éèçåøæ"), QStringLiteral("ÉÈÇÅØÆ")},
        {"letters of the 0x80 range", QStringLiteral("šœžÿ"), QStringLiteral("ŠŒŽŸ")},
        {"micro sign has no capital in the set", QStringLiteral("5µm"), QStringLiteral("5µM")},
        {"i becomes I whatever the locale", QStringLiteral("lift"), QStringLiteral("LIFT")},
        {"digits and signs unchanged", QStringLiteral("12,5 %"), QStringLiteral("12,5 %")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AnsiUpperCase(row.text), row.upper);
    }
}

TEST(UpperCase, AsciiUpperCaseRaisesOnlyAToZ) {
    // ä and é stay small here, although AnsiUpperCase raises both.
    EXPECT_EQ(AsciiUpperCase(QStringLiteral("path=c:\\ä ß é")), QStringLiteral("PATH=C:\\ä ß é"));
    EXPECT_EQ(AsciiUpperCase(QStringLiteral("[files]=")), QStringLiteral("[FILES]="));
}

} // namespace
