/*
 * Converts field values between the stored variant, text as users type and see it, plain numbers
 * and SQLite columns. Text input runs through TextValue, which applies the rules of the field's
 * type, and ValueFromFloat and ValueFromInteger fall back on it for text fields, so a number
 * written there meets the same length limit. In the other direction ReadColumn fetches a value and
 * ValueToText, ValueToFloat or ValueToInteger present it, also when the stored kind differs from
 * the column's type. Null travels as the empty variant: it shows as "", counts as 0 and is bound
 * as SQL NULL. No state is kept between calls.
 */
#include "platform/db/fieldvalue.h"

#include "platform/core/convert.h"
#include "platform/core/errors.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace platform::dbdetail {

namespace {

// Day 0 of the floating date values, the day from which a date's number counts.
const QDate kDateOrigin(1899, 12, 30);

// Both places are filled by one arg call, so a typed text that itself contains "%2" is shown as
// typed and not replaced by the field name. Being noreturn, it can end a switch case without a
// return after it.
[[noreturn]] void RaiseInvalid(const FieldDef& def, const QString& text) {
    throw ConvertError(QStringLiteral("'%1' ist kein gültiger Wert für das Feld '%2'")
                           .arg(text, def.name)
                           .toStdString());
}

[[noreturn]] void RaiseOutOfRange(const FieldDef& def, const QString& text) {
    throw ConvertError(QStringLiteral("Der Wert %1 liegt außerhalb des Bereichs des Feldes '%2'")
                           .arg(text, def.name)
                           .toStdString());
}

// Strips the blank character only; tabs and line breaks stay. A text of nothing but blanks becomes
// empty, which TextValue then turns into null.
QString WithoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.left(end);
}

QString Trimmed(const QString& text) {
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == QLatin1Char(' ')) ++begin;
    return WithoutTrailingBlanks(text.mid(begin));
}

// Every line break a control may hand over (CR LF, LF, CR) becomes CR LF, the system's form.
QString WithCrLf(const QString& text) {
    QString result;
    result.reserve(text.size() + 8);
    // A CR writes the full pair and then skips an LF right behind it, so CR LF is not doubled:
    // "a\r\nb\rc\n" becomes "a\r\nb\r\nc\r\n". Running the result through again changes nothing.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            result += QLatin1String("\r\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('\n')) {
            result += QLatin1String("\r\n");
        } else {
            result += c;
        }
    }
    return result;
}

// Holds a whole number to its field's range: -32768 to 32767 for Smallint, the 32-bit range
// otherwise. The value comes in as qint64 so that one too large for the field can still be
// compared; shown is only the text for the message.
Value WholeNumber(const FieldDef& def, qint64 value, const QString& shown) {
    const qint64 low = def.type == FieldType::Smallint ? std::numeric_limits<qint16>::min()
                                                       : std::numeric_limits<qint32>::min();
    const qint64 high = def.type == FieldType::Smallint ? std::numeric_limits<qint16>::max()
                                                        : std::numeric_limits<qint32>::max();
    if (value < low || value > high) RaiseOutOfRange(def, shown);
    return value;
}

// Reads day.month.year with one or two digits for day and month, and two or four for the year.
// Anything else gives an invalid QDate, as does a day that the calendar lacks, such as 31.02.2024;
// the caller tests isValid.
QDate ParseDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return {};
    int year = match.captured(3).toInt();
    // Two-digit years all fall in this century: "1.2.99" is 1 February 2099.
    if (match.captured(3).size() == 2) year += 2000;
    return QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
}

// Shared by ValueFromText and KeyValueFromText, which differ only in checkLength. Errors quote the
// text as it was passed in, before trimming.
Value TextValue(const FieldDef& def, const QString& text, bool checkLength) {
    switch (def.type) {
    case FieldType::String: {
        const QString stored = WithoutTrailingBlanks(text);
        if (stored.isEmpty()) return {};
        // The length is measured after the trailing blanks are gone, so "AB  " fits a field of
        // size 2. A size of 0 means no limit.
        if (checkLength && def.size > 0 && stored.size() > def.size)
            throw DatabaseError(QStringLiteral("Der Text ist zu lang für das Feld '%1' (höchstens %2 Zeichen)")
                                    .arg(def.name)
                                    .arg(def.size)
                                    .toStdString());
        return stored;
    }
    case FieldType::Memo:
        if (text.isEmpty()) return {};
        return WithCrLf(text);
    case FieldType::Float:
    case FieldType::Currency: {
        const QString number = Trimmed(text);
        if (number.isEmpty()) return {};
        try {
            const long double value = StrToFloat(number);
            if (!std::isfinite(static_cast<double>(value))) RaiseOutOfRange(def, text);
            return static_cast<double>(value);
        } catch (const ConvertError&) {
            RaiseInvalid(def, text);
        }
    }
    case FieldType::Integer:
    case FieldType::Smallint: {
        const QString number = Trimmed(text);
        if (number.isEmpty()) return {};
        int value = 0;
        try {
            value = StrToInt(number);
        } catch (const ConvertError&) {
            RaiseInvalid(def, text);
        }
        // StrToInt has already delivered an int, so this range check matters for Smallint: "40000"
        // reads as a number but is refused here.
        return WholeNumber(def, value, text);
    }
    case FieldType::Date: {
        const QString shown = Trimmed(text);
        if (shown.isEmpty()) return {};
        const QDate date = ParseDate(shown);
        if (!date.isValid()) RaiseInvalid(def, text);
        // Kept as ISO text, the form in which ValueToText and ValueToFloat look for a date.
        return date.toString(Qt::ISODate);
    }
    case FieldType::Boolean: {
        const QString shown = Trimmed(text);
        // This test must come before the comparisons below: every string starts with the empty
        // one, so a blank input would otherwise read as False.
        if (shown.isEmpty()) return {};
        // Any beginning of "True" or "False", in any letter case, reads as that value.
        if (QStringLiteral("False").startsWith(shown, Qt::CaseInsensitive)) return qint64(0);
        if (QStringLiteral("True").startsWith(shown, Qt::CaseInsensitive)) return qint64(1);
        RaiseInvalid(def, text);
    }
    }
    // Each case above returns or raises; this line serves only a type value outside the
    // enumeration.
    return {};
}

} // namespace

QString TypeName(FieldType type) {
    switch (type) {
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Smallint: return QStringLiteral("Smallint");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    }
    return {};
}

// Searches with TypeName itself, so both directions share one set of names. The match is exact,
// including letter case, and type stays untouched when false is returned. A new field type has to
// be added to this list as well.
bool TypeFromName(const QString& name, FieldType& type) {
    for (FieldType candidate : {FieldType::String, FieldType::Memo, FieldType::Float, FieldType::Currency,
                                FieldType::Integer, FieldType::Smallint, FieldType::Date, FieldType::Boolean}) {
        if (TypeName(candidate) == name) {
            type = candidate;
            return true;
        }
    }
    return false;
}

// A width set in the definition wins. Otherwise the fixed widths hold the longest text of their
// type: 11 for "-2147483648", 6 for "-32768", 10 for "31.12.2024" and 5 for "False".
int DefaultDisplayWidth(const FieldDef& def) {
    if (def.displayWidth > 0) return def.displayWidth;
    switch (def.type) {
    case FieldType::String: return def.size;
    case FieldType::Memo: return 10;
    case FieldType::Float: return 10;
    case FieldType::Currency: return 10;
    case FieldType::Integer: return 11;
    case FieldType::Smallint: return 6;
    case FieldType::Date: return 10;
    case FieldType::Boolean: return 5;
    }
    return 0;
}

QString ValueToText(FieldType type, const Value& value) {
    if (IsNull(value)) return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        if (const auto* text = std::get_if<QString>(&value)) return *text;
        break;
    case FieldType::Float:
        return FloatToStr(ValueToFloat(type, value));
    case FieldType::Currency:
        // Prices and totals: always two decimals, "12,50".
        return FloatToStrF(ValueToFloat(type, value), FloatFormat::Fixed, 15, 2);
    case FieldType::Integer:
    case FieldType::Smallint:
        if (const auto* number = std::get_if<qint64>(&value)) return QString::number(*number);
        break;
    case FieldType::Date:
        if (const auto* text = std::get_if<QString>(&value)) {
            const QDate date = QDate::fromString(*text, Qt::ISODate);
            // A stored text that is no ISO date is shown unchanged instead of as an empty field.
            return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : *text;
        }
        break;
    case FieldType::Boolean:
        if (const auto* number = std::get_if<qint64>(&value))
            return *number != 0 ? QStringLiteral("True") : QStringLiteral("False");
        break;
    }
    // A value of another kind than the column's (written by someone else): show what it holds.
    if (const auto* number = std::get_if<qint64>(&value)) return QString::number(*number);
    if (const auto* real = std::get_if<double>(&value)) return FloatToStr(*real);
    // Null, whole and floating values have been dealt with by now, so the variant can only hold a
    // text and std::get cannot throw.
    return std::get<QString>(value);
}

Value ValueFromText(const FieldDef& def, const QString& text) {
    return TextValue(def, text, true);
}

// The length check is left out, but trailing blanks are still dropped, so the key has the same
// form as the stored value.
Value KeyValueFromText(const FieldDef& def, const QString& text) {
    return TextValue(def, text, false);
}

long double ValueToFloat(FieldType type, const Value& value) {
    if (IsNull(value)) return 0;
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* number = std::get_if<qint64>(&value)) return static_cast<long double>(*number);
    const QString& text = std::get<QString>(value);
    if (type == FieldType::Date) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // A date becomes its distance in days from kDateOrigin: 1900-01-01 gives 2. ValueFromFloat
        // reverses this.
        if (date.isValid()) return static_cast<long double>(kDateOrigin.daysTo(date));
    }
    return StrToFloat(text);
}

Value ValueFromFloat(const FieldDef& def, long double value) {
    switch (def.type) {
    case FieldType::Float:
    case FieldType::Currency:
        // Finiteness is tested on the double that gets stored, since a long double may be finite
        // and still too large for a double.
        if (!std::isfinite(static_cast<double>(value))) RaiseOutOfRange(def, FloatToStr(value));
        return static_cast<double>(value);
    case FieldType::Integer:
    case FieldType::Smallint: {
        // Rounds by the current floating-point mode, by default to the even neighbour at a half:
        // 2.5 gives 2 and 3.5 gives 4.
        const long double rounded = std::nearbyint(value);
        // The bound lies just inside the qint64 range, so the cast below is defined; the field's
        // own range is checked afterwards. Written as a negation, the test also catches NaN, for
        // which both comparisons are false.
        if (!(rounded >= -9.2e18L && rounded <= 9.2e18L)) RaiseOutOfRange(def, FloatToStr(value));
        return WholeNumber(def, static_cast<qint64>(rounded), FloatToStr(value));
    }
    case FieldType::Boolean:
        return qint64(value != 0 ? 1 : 0);
    case FieldType::Date: {
        // Floor drops the time of day towards the earlier date, also before the origin: 2.75 gives
        // 1900-01-01 and -0.25 gives 1899-12-29.
        const long double days = std::floor(value);
        if (!(days > -1e6L && days < 3e6L)) RaiseOutOfRange(def, FloatToStr(value));
        return kDateOrigin.addDays(static_cast<qint64>(days)).toString(Qt::ISODate);
    }
    case FieldType::String:
    case FieldType::Memo:
        return ValueFromText(def, FloatToStr(value));
    }
    return {};
}

int ValueToInteger(const FieldDef& def, const Value& value) {
    if (IsNull(value)) return 0;
    if (const auto* number = std::get_if<qint64>(&value)) {
        if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            RaiseOutOfRange(def, QString::number(*number));
        return static_cast<int>(*number);
    }
    // A text has to read as a whole number itself; it is not taken as a floating value and rounded
    // like the types below.
    if (def.type == FieldType::String || def.type == FieldType::Memo) return StrToInt(std::get<QString>(value));
    const long double rounded = std::nearbyint(ValueToFloat(def.type, value));
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        RaiseOutOfRange(def, FloatToStr(rounded));
    return static_cast<int>(rounded);
}

Value ValueFromInteger(const FieldDef& def, int value) {
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::Smallint:
        return WholeNumber(def, value, QString::number(value));
    case FieldType::String:
    case FieldType::Memo:
        return ValueFromText(def, QString::number(value));
    default:
        // Float, Currency, Date and Boolean take the number's meaning from ValueFromFloat: 45000
        // in a Date field is 2023-03-15, and 7 in a Boolean is stored as 1.
        return ValueFromFloat(def, value);
    }
}

// SQLite types each value, not the column, so the storage class is asked first and matched with
// the field type. It must be asked before sqlite3_column_text, which may convert the value and
// leave its type undefined.
Value ReadColumn(sqlite3_stmt* statement, int column, FieldType type) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        // A whole number in a floating column is widened, so that such fields hold a double either
        // way.
        if (type == FieldType::Float || type == FieldType::Currency)
            return static_cast<double>(sqlite3_column_int64(statement, column));
        if (type == FieldType::Integer || type == FieldType::Smallint || type == FieldType::Boolean)
            return static_cast<qint64>(sqlite3_column_int64(statement, column));
        break;
    case SQLITE_FLOAT:
        if (type == FieldType::Float || type == FieldType::Currency) return sqlite3_column_double(statement, column);
        break;
    default:
        break;
    }
    // Texts arrive here, and so do numbers that do not suit the field type, in SQLite's text form.
    // The byte count has to be fetched after the text, because it then refers to the UTF-8 form
    // just produced.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

// Parameters count from 1, and SQLite accepts bindings only on a statement that is not in the
// middle of a run, so reset it first.
void BindValue(sqlite3_stmt* statement, int parameter, const Value& value) {
    if (const auto* number = std::get_if<qint64>(&value)) {
        sqlite3_bind_int64(statement, parameter, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, parameter, *real);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray bytes = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text at once; bytes is gone at the end of this
        // block, before the statement runs.
        sqlite3_bind_text64(statement, parameter, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        sqlite3_bind_null(statement, parameter);
    }
}

} // namespace platform::dbdetail
