#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

// Decimal with optional sign, or "$" and hex digits; leading blanks skipped; anything else
// (trailing blanks included, or a value outside 32 bits) raises ConvertError.
int StrToInt(const QString& text);
// The lenient conversion of the menu file: what StrToInt refuses gives 0; the result as 16 bits.
std::int16_t MenuStrToInt(const QString& text);
// Decimal, a leading "-" for negative values, no blanks or leading zeros.
QString IntToStr(long long value);

// German decimal comma, independent of the process locale. StrToFloat raises ConvertError.
long double StrToFloat(const QString& text);
// General form, up to 15 significant digits: 27 → "27", 3.5 → "3,5", 1e20 → "1E20".
QString FloatToStr(long double value);

enum class FloatFormat { General, Exponent, Fixed, Number };
// FloatToStrF(27, Fixed, 10, 2) = "27,00". Number has no thousands separator here.
QString FloatToStrF(long double value, FloatFormat format, int precision, int digits);

// The date/time pictures the system uses ("yymmdd", "dd.mm.yyyy", "hh:nn:ss").
QString FormatDateTime(const QString& picture, const QDateTime& when);

// Pascal-style Format with the directives the system uses: "%s", "%-Ns", "%Ns", "%d", "%%".
// A text never gets cut by a width. An argument missing for a directive raises ConvertError.
QString Format(const QString& format, const QStringList& args);

} // namespace platform
