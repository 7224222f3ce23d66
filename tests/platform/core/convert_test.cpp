/*
 * Pins the conversions between text and numbers or dates as tables of inputs and expected results.
 * Reading a number gives a value or raises a ConvertError, except in MenuStrToInt, which turns a
 * refusal into 0. Writing a number uses a decimal comma, and a few of these checks are repeated
 * under a German process locale to show that the comma does not come from the C library. The
 * tables run under SCOPED_TRACE with EXPECT macros, so a failure names its row and the rows after
 * it still run.
 */
#include "platform/core/convert.h"
#include "platform/core/errors.h"
#include "platform/core/real48.h"

#include "tests/platform/core/printers.h"
#include "tests/support/tempfolders.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using platform::FloatFormat;

// Hex digits fill the 32-bit pattern, so $7FFFFFFF is the largest positive value and $FFFFFFFF
// reads as -1, while decimal text must fit the signed range. A sign goes before the dollar: -$10
// is minus 16.
TEST(StrToInt, ReadsDecimalAndDollarHexAfterLeadingBlanks) {
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"$1F", 31},
        {" 12", 12},
        {"   7", 7},
        {"+5", 5},
        {"-5", -5},
        {"007", 7},
        {"$ff", 255},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1}, // hex spans the full 32 bits
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(platform::StrToInt(row.text), row.value);
    }
}

TEST(StrToInt, RefusesEverythingElseWithAConvertError) {
    // A sign or a dollar needs a digit after it, and 0x is no hex prefix. The range rows lie one
    // past each limit: 2147483648, -2147483649 and $100000000, which needs a 33rd bit.
    const char* rows[] = {
        "12 ", // trailing blank
        "",
        "  ",
        "abc",
        "12a",
        "1 2",
        "+",
        "-",
        "$",
        "$G1",
        "0x1F",
        "3,5",
        "1E3",
        "2147483648", // beyond 32 bits
        "-2147483649",
        "$100000000",
        "99999999999999999999",
        "\t12", // only blanks are skipped
    };
    for (const char* text : rows) {
        SCOPED_TRACE(text);
        EXPECT_THROW(platform::StrToInt(text), platform::ConvertError);
    }
}

TEST(StrToInt, TheErrorQuotesTheText) {
    try {
        platform::StrToInt("12 ");
        FAIL() << "no error raised";
    } catch (const platform::ConvertError& e) {
        // The trailing blank stays inside the quotes, so the message shows what made the text
        // unfit.
        EXPECT_STREQ(e.what(), "'12 ' ist kein gültiger Integerwert");
    }
}

// The result is the low 16 bits of the 32-bit value, taken as signed: 70000 - 65536 = 4464, 32768
// becomes -32768, and $FFFF becomes -1. 99999999999 does not fit 32 bits, so it counts as refused
// and gives 0 instead of its low bits.
TEST(MenuStrToInt, GivesZeroForWhatStrToIntRefusesAndKeeps16Bits) {
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"113", 113},    {" 999", 999}, {"12 ", 0},        {"", 0},    {"abc", 0},
        {"70000", 4464}, {"$FFFF", -1}, {"32768", -32768}, {"-1", -1}, {"99999999999", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(platform::MenuStrToInt(row.text), row.value);
    }
}

struct FloatRow {
    const char* name;
    // Wide enough to carry a value already rounded to double or to 6 bytes unchanged, so a row can
    // show the rounding error of the narrower type.
    long double value;
    const char* text;
};

// Rounding to 15 digits comes before the choice of form: 999999999999999.5 rounds to
// 1000000000000000, which has 16 digits and so shows as 1E15. Trailing zeros are dropped. The
// error of 0.1 in double lies beyond the 15th digit and stays hidden, while that of the 6-byte
// value reaches the last two digits shown.
TEST(FloatToStr, GivesTheGeneralFormWith15SignificantDigits) {
    const FloatRow rows[] = {
        {"whole number", 27, "27"},
        {"decimal comma", 3.5L, "3,5"},
        {"0.1 in long double", 0.1L, "0,1"},
        {"0.1 in double", 0.1, "0,1"},
        {"one third", 1.0L / 3, "0,333333333333333"},
        {"two thirds rounds up", 2.0L / 3, "0,666666666666667"},
        {"negative", -1234.25L, "-1234,25"},
        {"15 integer digits stay fixed", 123456789012345.0L, "123456789012345"},
        {"16 integer digits go to exponent form", 1e15L, "1E15"},
        {"large", 1e20L, "1E20"},
        {"large negative", -2.5e20L, "-2,5E20"},
        {"0.0001 still fixed", 0.0001L, "0,0001"},
        {"below 0.0001 exponent form", 0.00001L, "1E-5"},
        {"small with digits", 1.5e-7L, "1,5E-7"},
        {"rounding carries into a new digit", 999999999999999.5L, "1E15"},
        {"zero", 0, "0"},
        {"negative zero", -0.0L, "0"},
        {"6-byte 0.1 shows its stored value", platform::Real48::Round(0.1L), "0,100000000000023"},
        {"6-byte 2.5", platform::Real48::Round(2.5L), "2,5"},
        {"infinity", std::numeric_limits<long double>::infinity(), "INF"},
        {"not a number", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::FloatToStr(row.value), QString::fromUtf8(row.text));
    }
}

// The precision is applied before the decimals: 1234567.891 with precision 8 becomes 1234567.9 and
// is then filled up to 1234567,90. An integer part longer than the precision switches to the
// general form, as the 11 digits of 12345678901 do against 10. The sign goes when the digits shown
// are all zero, so -0.001 gives 0,00.
TEST(FloatToStrF, FixedFormHasExactlyTheDigitsAndRoundsHalfAwayFromZero) {
    const struct {
        const char* name;
        long double value;
        FloatFormat format;
        // Significant digits: in the exponent form 5 gives 1,2345 and 3 gives 1,20.
        int precision;
        // Decimals in the fixed and number forms, but digits of the exponent in the exponent form,
        // where 2 gives E+03.
        int digits;
        const char* text;
    } rows[] = {
        {"price", 27, FloatFormat::Fixed, 10, 2, "27,00"},
        {"cents", 1234.5L, FloatFormat::Fixed, 10, 2, "1234,50"},
        // 2.675 in long double reads 2.67500000000000000 to 18 digits, so it rounds up;
        // in double it is 2.67499999999999998..., which rounds down.
        {"2.675 in long double", 2.675L, FloatFormat::Fixed, 10, 2, "2,68"},
        {"2.675 in double", 2.675, FloatFormat::Fixed, 10, 2, "2,67"},
        // Stored in 6 bytes, 2.675 is 2.674999999999272..., so a price of 2,675 shows as 2,67.
        {"2.675 as a 6-byte real", platform::Real48::Round(2.675L), FloatFormat::Fixed, 10, 2, "2,67"},
        {"half a cent rounds up", 0.005L, FloatFormat::Fixed, 10, 2, "0,01"},
        {"negative half rounds away from zero", -2.5L, FloatFormat::Fixed, 10, 0, "-3"},
        {"tiny negative shows no sign", -0.001L, FloatFormat::Fixed, 10, 2, "0,00"},
        {"zero", 0, FloatFormat::Fixed, 10, 2, "0,00"},
        {"below one", 0.5L, FloatFormat::Fixed, 10, 2, "0,50"},
        {"precision limits the digits", 1234567.891L, FloatFormat::Fixed, 8, 2, "1234567,90"},
        {"more integer digits than precision go general", 12345678901.0L, FloatFormat::Fixed, 10, 2,
         "1,23456789E10"},
        {"number form has no thousands separator", 1234567.5L, FloatFormat::Number, 15, 2, "1234567,50"},
        {"exponent form", 1234.5L, FloatFormat::Exponent, 5, 2, "1,2345E+03"},
        {"exponent form, small", 0.00012L, FloatFormat::Exponent, 3, 2, "1,20E-04"},
        {"general with precision 4", 3.14159L, FloatFormat::General, 4, 0, "3,142"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::FloatToStrF(row.value, row.format, row.precision, row.digits), QString(row.text));
    }
}

// Unlike StrToInt, this accepts a trailing blank. The comma may open or close the digits, so ,5 is
// 0.5 and 5, is 5.
TEST(StrToFloat, ReadsTheGermanDecimalComma) {
    const struct {
        const char* text;
        long double value;
    } rows[] = {
        {"3,5", 3.5L}, {" 3,5", 3.5L}, {"3,5 ", 3.5L}, {"-3,5", -3.5L}, {"+2", 2},
        {"0", 0},      {",5", 0.5L},   {"5,", 5},      {"1E3", 1000},   {"1,5e-2", 0.015L},
        {"0,1", 0.1L}, {"19", 19},     {"1e+2", 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // The comparison is exact. Where long double is wider than double, reading 0,1 by way of
        // double would miss 0.1L and fail here.
        EXPECT_EQ(platform::StrToFloat(row.text), row.value);
    }
}

// The point is refused both as a decimal sign and as a thousands separator. An exponent needs
// digits on both sides of the E, and a value too large for long double, such as 1E99999, is an
// error and not infinity. INF is refused too, although FloatToStr writes it.
TEST(StrToFloat, RefusesOtherTextsWithAConvertError) {
    const char* rows[] = {"3.5", "",   " ",  "abc", "1.234,5", "3,5x", "3,5,1", ",",
                          "-",   "1E", "E5", "--1", "1E99999", "INF",  "3 5"};
    for (const char* text : rows) {
        SCOPED_TRACE(text);
        EXPECT_THROW(platform::StrToFloat(text), platform::ConvertError);
    }
}

// Makes the process locale German for a test; the conversions must not follow it.
class GermanLocale {
public:
    GermanLocale() {
        // A null locale only queries the current one. The string returned belongs to the C library
        // and a later setlocale may overwrite it, hence the copy.
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return;
        // Build the locale for this test when the machine has none.
        const std::string folder = dir_.path().string();
        // The output folder bears the locale's name, because glibc looks for a folder of that name
        // below LOCPATH. The variable must be set before setlocale is called again.
        const std::string command = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        setenv("LOCPATH", folder.c_str(), 1);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~GermanLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
        unsetenv("LOCPATH");
    }
    // Asks for the decimal point in force, so a failure of any step in the constructor shows up
    // here as false.
    bool active() const { return std::localeconv()->decimal_point[0] == ','; }

private:
    // Members are destroyed after the destructor body, so the compiled locale stays on disk until
    // the old locale is back.
    testsupport::TempFolder dir_;
    std::string saved_;
};

// Under this locale the C library itself reads and writes a comma. A conversion that relied on it
// and then swapped point and comma would pass in the C locale and fail here.
TEST(Conversions, DoNotFollowAGermanProcessLocale) {
    GermanLocale german;
    if (!german.active()) GTEST_SKIP() << "no German locale on this machine";
    EXPECT_EQ(platform::FloatToStr(3.5L), "3,5");
    EXPECT_EQ(platform::FloatToStrF(1234.5L, FloatFormat::Fixed, 10, 2), "1234,50");
    EXPECT_EQ(platform::FloatToStr(1.5e-7L), "1,5E-7");
    EXPECT_EQ(platform::StrToFloat("3,25"), 3.25L);
    EXPECT_THROW(platform::StrToFloat("3.25"), platform::ConvertError);
}

// The number of letters picks the form: d gives 4, dd gives 04, ddd gives Do and dddd gives
// Donnerstag. Upper and lower case mean the same, the slash stands for the date separator and
// comes out as a point, and text in single quotes is copied without them.
TEST(FormatDateTime, FormatsThePicturesTheSystemUses) {
    const QDateTime newYear(QDate(2027, 1, 1), QTime(9, 5, 3));
    const QDateTime march(QDate(2027, 3, 4), QTime(17, 45, 0));
    const struct {
        const char* picture;
        QDateTime when;
        const char* text;
    } rows[] = {
        {"yymmdd", newYear, "270101"},
        {"dd.mm.yyyy", newYear, "01.01.2027"},
        {"hh:nn:ss", newYear, "09:05:03"},
        {"hh:mm", newYear, "09:05"}, // m after an hour means minutes
        {"d.m.yy", march, "4.3.27"},
        {"dd/mm/yyyy", march, "04.03.2027"},
        {"dddd, d. mmmm yyyy", march, "Donnerstag, 4. März 2027"},
        {"ddd mmm", march, "Do Mär"},
        {"'Stand' yymmdd", march, "Stand 270304"},
        {"YYMMDD", march, "270304"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        EXPECT_EQ(platform::FormatDateTime(row.picture, row.when), QString::fromUtf8(row.text));
    }
}

// Arguments arrive as texts, so %d and %x have to read them as integers first. A width is a
// minimum, while a precision shortens a text but fills up an integer: 7 with %.3d gives 007. In
// the format built from a format, %% leaves a percent sign, %-s takes the 5 and the next s is
// plain text, which gives %-5s for a second call.
TEST(Format, PadsButNeverCutsAndBuildsFormatsFromFormats) {
    const struct {
        const char* name;
        const char* format;
        QStringList args;
        const char* text;
    } rows[] = {
        {"padded key", "%-5s %-s", {"12", "Kabel"}, "12    Kabel"},
        {"long key is not cut", "%-5s %-s", {"1234567", "x"}, "1234567 x"},
        {"format built from a format", "%%-%-ss %%-s", {"5"}, "%-5s %-s"},
        {"right-aligned", "%5s|", {"ab"}, "   ab|"},
        {"precision cuts a text", "%.2s", {"abcdef"}, "ab"},
        {"integer", "%d", {"42"}, "42"},
        {"integer with width", "%5d", {"-42"}, "  -42"},
        {"integer with zeros", "%.3d", {"7"}, "007"},
        {"hexadecimal", "%x", {"255"}, "FF"},
        {"argument index", "%1:s %0:s", {"a", "b"}, "b a"},
        {"width from an argument", "%-*s|", {"4", "ab"}, "ab  |"},
        {"percent sign", "100%%", {}, "100%"},
        {"umlauts count as one character", "%-4s|", {"Öl"}, "Öl  |"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::Format(QString::fromUtf8(row.format), row.args), QString::fromUtf8(row.text));
    }
}

// Indexes count from 0, so with two arguments %1:s is the last valid one and %2:s is already
// beyond them.
TEST(Format, AMissingOrUnfitArgumentRaisesAConvertError) {
    const struct {
        const char* name;
        const char* format;
        QStringList args;
    } rows[] = {
        {"argument missing", "%s %s", {"a"}},   {"no arguments", "%d", {}},
        {"text for an integer", "%d", {"abc"}}, {"unknown directive", "%q", {"a"}},
        {"percent at the end", "abc%", {}},     {"index beyond the arguments", "%2:s", {"a", "b"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(platform::Format(row.format, row.args), platform::ConvertError);
    }
}

} // namespace
