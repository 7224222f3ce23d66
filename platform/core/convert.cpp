/*
 * Turns text into numbers and numbers, dates and argument lists into text, with German separators
 * and names fixed in the code, so the process locale has no say. Floating-point output runs in two
 * stages: ToDecimal rounds the value once to a string of decimal digits, then Positional or
 * Scientific lays those digits out, with General choosing between the two. The parsers walk the
 * text by index and raise ConvertError as soon as it can't be a number. Format uses StrToInt for
 * its numeric arguments, since they arrive as strings.
 */
#include "platform/core/convert.h"

#include "platform/core/errors.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace platform {

namespace {

constexpr QChar kDecimalSeparator = QLatin1Char(',');
constexpr QChar kDateSeparator = QLatin1Char('.');
constexpr QChar kTimeSeparator = QLatin1Char(':');

// The digits a long double holds safely; every conversion to decimal goes through this many.
constexpr int kMaxPrecision = 18;

[[noreturn]] void RaiseNotAnInteger(const QString& text) {
    throw ConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text).toStdString());
}

[[noreturn]] void RaiseNotAFloat(const QString& text) {
    throw ConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text).toStdString());
}

[[noreturn]] void RaiseBadFormat(const QString& format) {
    throw ConvertError(
        QStringLiteral("Format '%1' ungültig oder nicht kompatibel mit Argument").arg(format).toStdString());
}

// Accepts ASCII digits only. The parsers subtract '0' from the code unit, which would give wrong
// values for the other Unicode digits that QChar::isDigit lets through.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int HexValue(QChar c) {
    if (IsDigit(c)) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

// The decimal digits of a value as value = 0.d1d2d3... × 10^exponent, with no trailing zeros;
// zero has no digits.
struct Decimal {
    bool negative = false;
    // Position of the separator relative to the digits: 27 is "27" with exponent 2, 1200 is "12"
    // with exponent 4, and 0.05 is "5" with exponent -1.
    int exponent = 0;
    std::string digits;
};

// Rounds half away from zero on the 18-digit decimal image of the value, keeping at most precision
// significant digits and at most decimals digits after the separator.
Decimal ToDecimal(long double value, int precision, int decimals) {
    Decimal d;
    // Zero has no leading digit to place, so it leaves early with empty digits. The value must be
    // finite; FloatToStrF sorts out NAN and INF before it comes here.
    if (value == 0) return d;
    d.negative = std::signbit(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kMaxPrecision - 1, std::fabs(value));
    // The separator that printf puts after the first digit follows the C locale; read around it.
    std::string all;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') all.push_back(*p);
    }
    // printf writes d.ddd × 10^e while Decimal counts from 0.ddd, hence the 1 added: 27 prints as
    // 2.7e+01 and gets exponent 2.
    d.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;

    // The number of digits to keep, limited by whichever of the two bounds is tighter. For 1234.56
    // with precision 5 and 2 decimals it is min(5, 4 + 2) = 5, so the digits become 12346 and the
    // value 1234.6.
    const long keep = std::min<long>(precision, static_cast<long>(d.exponent) + decimals);
    // Below zero, even the first digit lies more than one place beyond the last decimal and can't
    // round up. Exactly zero must go on: 0.006 with 2 decimals keeps no digit, but its 6 still
    // rounds up to 0.01.
    if (keep < 0) return Decimal{};
    std::string kept = all.substr(0, static_cast<std::size_t>(keep));
    if (static_cast<std::size_t>(keep) < all.size() && all[static_cast<std::size_t>(keep)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        // Carries through trailing nines. For 9.996 with 2 decimals the kept 999 turns into 000,
        // and since no digit is left to raise, a 1 goes in front and the exponent grows from 1 to
        // 2, which gives 10.
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
            ++d.exponent;
        }
    }
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    // A fresh Decimal drops the sign and the exponent as well, so -0.004 with 2 decimals comes out
    // as "0,00" and not "-0,00".
    if (kept.empty()) return Decimal{};
    d.digits = kept;
    return d;
}

QString Special(long double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString ExponentText(int exponent, bool alwaysSign, int minDigits) {
    QString text = QString::number(std::abs(exponent)).rightJustified(minDigits, QLatin1Char('0'));
    if (exponent < 0) return QLatin1Char('-') + text;
    return alwaysSign ? QLatin1Char('+') + text : text;
}

QString Scientific(const Decimal& d, int mantissaDigits, bool alwaysSign, int exponentDigits) {
    QString digits = QString::fromLatin1(d.digits.data(), static_cast<qsizetype>(d.digits.size()));
    if (digits.isEmpty()) digits = QStringLiteral("0");
    // Pads the mantissa for the Exponent format, as ToDecimal has stripped its trailing zeros.
    // General passes 0 and so gets the shortest form: "1E20".
    if (digits.size() < mantissaDigits) digits = digits.leftJustified(mantissaDigits, QLatin1Char('0'));
    QString text = d.negative && !d.digits.empty() ? QStringLiteral("-") : QString();
    text += digits.at(0);
    if (digits.size() > 1) text += kDecimalSeparator + digits.mid(1);
    // Back from 0.ddd to d.ddd notation, the reverse of the step in ToDecimal. 1234.5 with 6
    // mantissa digits and 2 exponent digits gives "1,23450E+03".
    const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
    return text + QLatin1Char('E') + ExponentText(exponent, alwaysSign, exponentDigits);
}

// The digits placed around the separator: integer part at least "0", then exactly decimals
// digits when decimals >= 0, or the remaining digits when decimals < 0.
QString Positional(const Decimal& d, int decimals) {
    const QString digits = QString::fromLatin1(d.digits.data(), static_cast<qsizetype>(d.digits.size()));
    QString integer, fraction;
    if (d.exponent <= 0) {
        integer = QStringLiteral("0");
        // A negative exponent counts the zeros between the separator and the first digit: 0.05,
        // with digits "5" and exponent -1, becomes "0" and "05".
        fraction = QString(-d.exponent, QLatin1Char('0')) + digits;
    } else if (digits.size() <= d.exponent) {
        // Puts back the integer zeros that ToDecimal stripped: digits "12" with exponent 4 become
        // "1200".
        integer = digits + QString(d.exponent - digits.size(), QLatin1Char('0'));
    } else {
        integer = digits.left(d.exponent);
        fraction = digits.mid(d.exponent);
    }
    if (digits.isEmpty()) fraction.clear();
    if (decimals >= 0) fraction = fraction.leftJustified(decimals, QLatin1Char('0'), true);
    QString text = d.negative && !d.digits.empty() ? QStringLiteral("-") : QString();
    text += integer;
    if (!fraction.isEmpty()) text += kDecimalSeparator + fraction;
    return text;
}

QString General(long double value, int precision, int exponentDigits) {
    // Half the int maximum means no limit on decimals, so precision alone decides; it also leaves
    // ample room for adding the exponent.
    const Decimal d = ToDecimal(value, precision, std::numeric_limits<int>::max() / 2);
    if (d.digits.empty()) return QStringLiteral("0");
    // Fixed notation while the integer digits fit the precision and the value is at least 0.0001.
    if (d.exponent > precision || d.exponent < -3) return Scientific(d, 0, false, exponentDigits);
    return Positional(d, -1);
}

locale_t CLocale() {
    // Created on the first call and kept for the life of the process. StrToFloat needs it because
    // strtold would otherwise expect the separator of the current locale, while the text it is
    // given has a point.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

QString Two(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

const QStringList& ShortDayNames() {
    // Sunday comes first because FormatDateTime indexes with dayOfWeek() % 7, and Qt numbers
    // Monday 1 to Sunday 7, so Sunday becomes 0. The long names must keep the same order.
    static const QStringList names = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    return names;
}
const QStringList& LongDayNames() {
    static const QStringList names = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                      "Donnerstag", "Freitag", "Samstag"};
    return names;
}
const QStringList& ShortMonthNames() {
    static const QStringList names = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                      "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return names;
}
const QStringList& LongMonthNames() {
    static const QStringList names = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return names;
}

} // namespace

int StrToInt(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i < n && text.at(i) == QLatin1Char('$')) {
        ++i;
        if (i == n) RaiseNotAnInteger(text);
        std::uint64_t value = 0;
        for (; i < n; ++i) {
            const int digit = HexValue(text.at(i));
            if (digit < 0) RaiseNotAnInteger(text);
            value = value * 16 + static_cast<unsigned>(digit);
            // Checked after each digit, so the 64-bit accumulator can't overflow however long the
            // text is.
            if (value > 0xFFFFFFFFu) RaiseNotAnInteger(text);
        }
        // Hexadecimal covers the full 32 bits: $FFFFFFFF is -1.
        auto bits = static_cast<std::uint32_t>(value);
        if (negative) bits = 0u - bits;
        return static_cast<int>(static_cast<std::int32_t>(bits));
    }
    // Reached with nothing after the blanks and sign, so an empty text, "  " and "-" are all
    // refused.
    if (i == n) RaiseNotAnInteger(text);
    std::int64_t value = 0;
    for (; i < n; ++i) {
        if (!IsDigit(text.at(i))) RaiseNotAnInteger(text);
        value = value * 10 + (text.at(i).unicode() - '0');
        // Lets 2147483648 through, one more than the largest int, because the sign isn't applied
        // yet and -2147483648 is valid. The check after the negation then refuses the positive
        // case.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) RaiseNotAnInteger(text);
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) RaiseNotAnInteger(text);
    return static_cast<int>(value);
}

std::int16_t MenuStrToInt(const QString& text) {
    int value = 0;
    try {
        value = StrToInt(text);
    } catch (const ConvertError&) {
        value = 0;
    }
    // Keeps the low 16 bits and reads them as signed, without a range error: "65535" gives -1 and
    // "40000" gives -25536.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

QString IntToStr(long long value) {
    return QString::number(value);
}

long double StrToFloat(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Collects the number in the form strtold expects, with a point for the comma. Since only
    // checked characters are copied, spellings such as "inf" or "0x10" that strtold would take
    // never reach it.
    std::string plain;
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-')) plain.push_back('-');
        ++i;
    }
    int digits = 0;
    for (; i < n && IsDigit(text.at(i)); ++i, ++digits)
        plain.push_back(static_cast<char>(text.at(i).unicode()));
    if (i < n && text.at(i) == kDecimalSeparator) {
        plain.push_back('.');
        for (++i; i < n && IsDigit(text.at(i)); ++i, ++digits)
            plain.push_back(static_cast<char>(text.at(i).unicode()));
    }
    // Digits on both sides of the comma count together, so ",5" and "5," are numbers while ","
    // alone is not.
    if (digits == 0) RaiseNotAFloat(text);
    if (i < n && (text.at(i) == QLatin1Char('E') || text.at(i) == QLatin1Char('e'))) {
        plain.push_back('e');
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
            plain.push_back(static_cast<char>(text.at(i).unicode()));
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && IsDigit(text.at(i)); ++i, ++exponentDigits) {
            plain.push_back(static_cast<char>(text.at(i).unicode()));
        }
        if (exponentDigits == 0) RaiseNotAFloat(text);
    }
    // Blanks after the number are allowed: a number typed into a padded field ends in them.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    // Whatever is left over makes the text invalid. That includes a thousands separator: "1.234,5"
    // stops at the point and raises.
    if (i != n) RaiseNotAFloat(text);
    errno = 0;
    const long double value = strtold_l(plain.c_str(), nullptr, CLocale());
    // Only overflow is an error, as with "1E5000". strtold may also report ERANGE for a value too
    // close to zero, and that result is returned as it is.
    if (errno == ERANGE && std::isinf(value)) RaiseNotAFloat(text);
    return value;
}

QString FloatToStr(long double value) {
    return FloatToStrF(value, FloatFormat::General, 15, 0);
}

QString FloatToStrF(long double value, FloatFormat format, int precision, int digits) {
    if (!std::isfinite(value)) return Special(value);
    // At least one digit, and no more than the 18 that ToDecimal produces.
    precision = std::clamp(precision, 1, kMaxPrecision);
    switch (format) {
    case FloatFormat::General:
        return General(value, precision, std::clamp(digits, 0, 4));
    case FloatFormat::Exponent:
        return Scientific(ToDecimal(value, precision, std::numeric_limits<int>::max() / 2), precision, true,
                          std::clamp(digits, 0, 4));
    case FloatFormat::Fixed:
    case FloatFormat::Number: {
        digits = std::clamp(digits, 0, kMaxPrecision);
        const Decimal d = ToDecimal(value, precision, digits);
        // More integer digits than the precision holds: the general form takes over.
        if (d.exponent > precision) return General(value, precision, 0);
        return Positional(d, digits);
    }
    }
    return General(value, precision, 0);
}

QString FormatDateTime(const QString& picture, const QDateTime& when) {
    const QDate date = when.date();
    const QTime time = when.time();
    QString out;
    bool afterHour = false; // "m" right after an hour means minutes
    qsizetype i = 0;
    const qsizetype n = picture.size();
    // Length of the run of one letter at i, in either case. It doesn't move i; each branch does
    // that, because the length picks the form of the output.
    auto runOf = [&](QChar c) {
        qsizetype count = 0;
        while (i + count < n && picture.at(i + count).toLower() == c)
            ++count;
        return count;
    };
    while (i < n) {
        const QChar c = picture.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = picture.indexOf(c, i + 1);
            // A quote without a partner takes the rest of the picture literally; i then lands past
            // n and ends the loop.
            const qsizetype end = close < 0 ? n : close;
            out += picture.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (lower == QLatin1Char('d')) {
            const qsizetype count = runOf(lower);
            i += count;
            if (count == 1)
                out += QString::number(date.day());
            else if (count == 2)
                out += Two(date.day());
            else if (count == 3)
                out += ShortDayNames().at(date.dayOfWeek() % 7);
            else if (count == 4)
                out += LongDayNames().at(date.dayOfWeek() % 7);
            else
                out += FormatDateTime(QStringLiteral("dd/mm/yyyy"), when);
            afterHour = false;
        } else if (lower == QLatin1Char('m')) {
            const qsizetype count = runOf(lower);
            i += count;
            // Separators and quoted text leave afterHour set, so "hh:mm" gives minutes, while in
            // "dd.mm" the same letters give the month. Three or more letters are a month name even
            // after an hour.
            if (afterHour && count <= 2) {
                out += count == 1 ? QString::number(time.minute()) : Two(time.minute());
            } else if (count == 1) {
                out += QString::number(date.month());
            } else if (count == 2) {
                out += Two(date.month());
            } else if (count == 3) {
                out += ShortMonthNames().at(date.month() - 1);
            } else {
                out += LongMonthNames().at(date.month() - 1);
            }
            afterHour = false;
        } else if (lower == QLatin1Char('y')) {
            const qsizetype count = runOf(lower);
            i += count;
            // One or two letters give the year within its century, more give four digits: "yymmdd"
            // turns 5 March 2024 into "240305".
            out += count <= 2 ? Two(date.year() % 100)
                              : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            afterHour = false;
        } else if (lower == QLatin1Char('h')) {
            const qsizetype count = runOf(lower);
            i += count;
            out += count == 1 ? QString::number(time.hour()) : Two(time.hour());
            afterHour = true;
        } else if (lower == QLatin1Char('n')) {
            const qsizetype count = runOf(lower);
            i += count;
            out += count == 1 ? QString::number(time.minute()) : Two(time.minute());
            afterHour = false;
        } else if (lower == QLatin1Char('s')) {
            const qsizetype count = runOf(lower);
            i += count;
            out += count == 1 ? QString::number(time.second()) : Two(time.second());
            afterHour = false;
        } else if (lower == QLatin1Char('z')) {
            const qsizetype count = runOf(lower);
            i += count;
            out += count < 3 ? QString::number(time.msec())
                             : QString::number(time.msec()).rightJustified(3, QLatin1Char('0'));
            afterHour = false;
        } else if (c == QLatin1Char('/')) {
            out += kDateSeparator;
            ++i;
        } else if (c == QLatin1Char(':')) {
            out += kTimeSeparator;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString Format(const QString& format, const QStringList& args) {
    QString out;
    // Index of the argument the next directive takes. An explicit index moves it for the following
    // directives too: "%1:s %s" uses arguments 1 and 2.
    int nextArg = 0;
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < n && format.at(i) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        auto readNumber = [&](int& value) {
            if (i < n && format.at(i) == QLatin1Char('*')) {
                ++i;
                if (nextArg >= args.size()) RaiseBadFormat(format);
                value = StrToInt(args.at(nextArg++));
                return true;
            }
            if (i >= n || !IsDigit(format.at(i))) return false;
            value = 0;
            while (i < n && IsDigit(format.at(i))) {
                // The cap keeps value * 10 within int for any number of digits.
                value = std::min(value * 10 + (format.at(i).unicode() - '0'), 1 << 20);
                ++i;
            }
            return true;
        };
        // "%[index:][-][width][.precision]type"
        int number = 0;
        // A number here may be an index or already the width; only the colon after it tells.
        // Without one the position goes back and the digits are read again as the width, as in
        // "%5s".
        const qsizetype beforeNumber = i;
        if (readNumber(number) && i < n && format.at(i) == QLatin1Char(':')) {
            nextArg = number;
            ++i;
        } else {
            i = beforeNumber;
        }
        bool left = false;
        if (i < n && format.at(i) == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        int width = 0;
        readNumber(width);
        // -1 means that no precision was given, unlike 0: "%.0s" cuts the text to nothing, "%s"
        // leaves it whole.
        int precision = -1;
        if (i < n && format.at(i) == QLatin1Char('.')) {
            ++i;
            precision = 0;
            readNumber(precision);
        }
        if (i >= n) RaiseBadFormat(format);
        const QChar type = format.at(i++).toLower();
        if (nextArg < 0 || nextArg >= args.size()) RaiseBadFormat(format.mid(start, i - start));
        const QString& arg = args.at(nextArg++);
        QString text;
        if (type == QLatin1Char('s')) {
            text = precision >= 0 ? arg.left(precision) : arg;
        } else if (type == QLatin1Char('d') || type == QLatin1Char('x')) {
            int value = 0;
            try {
                value = StrToInt(arg);
            } catch (const ConvertError&) {
                // Replaces the conversion error with one that quotes the directive, which shows
                // where in the format the unsuitable argument was used.
                RaiseBadFormat(format.mid(start, i - start));
            }
            if (type == QLatin1Char('d')) {
                // Widened before abs, because the smallest int has no positive counterpart in 32
                // bits. The sign goes on after the zero padding, so "%.3d" with -7 gives "-007".
                text = QString::number(std::abs(static_cast<long long>(value)));
            } else {
                // Negative values appear in two's complement: -1 becomes "FFFFFFFF".
                text = QString::number(static_cast<std::uint32_t>(value), 16).toUpper();
            }
            if (precision > 0) text = text.rightJustified(precision, QLatin1Char('0'));
            if (type == QLatin1Char('d') && value < 0) text.prepend(QLatin1Char('-'));
        } else {
            RaiseBadFormat(format.mid(start, i - start));
        }
        out += left ? text.leftJustified(width) : text.rightJustified(width);
    }
    return out;
}

} // namespace platform
