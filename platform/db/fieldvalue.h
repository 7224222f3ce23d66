#pragma once

#include "platform/db/table.h"

#include <QString>
#include <sqlite3.h>
#include <variant>

namespace platform::dbdetail {

// A stored value: null, a whole number (Integer, Smallint, Boolean), a floating value (Float,
// Currency) or a text (String, Memo, and Date as "yyyy-mm-dd", which sorts by date).
using Value = std::variant<std::monostate, qint64, double, QString>;

inline bool IsNull(const Value& value) { return std::holds_alternative<std::monostate>(value); }

QString TypeName(FieldType type);
bool TypeFromName(const QString& name, FieldType& type);
int DefaultDisplayWidth(const FieldDef& def);

// The text of a value as AsString gives it: numbers with the German decimal comma, dates as
// "dd.mm.yyyy", Booleans as "True"/"False", null as "".
QString ValueToText(FieldType type, const Value& value);
// The value a text sets. "" (and a String of blanks) is null; a String loses its trailing blanks,
// and a text longer than the field raises DatabaseError; a Memo's line breaks become CR LF;
// numbers, dates and Booleans that do not read raise ConvertError.
Value ValueFromText(const FieldDef& def, const QString& text);
// As ValueFromText, but a String of any length: a key searched for, not a value stored.
Value KeyValueFromText(const FieldDef& def, const QString& text);

long double ValueToFloat(FieldType type, const Value& value);   // null is 0
Value ValueFromFloat(const FieldDef& def, long double value);
int ValueToInteger(const FieldDef& def, const Value& value);     // null is 0
Value ValueFromInteger(const FieldDef& def, int value);

Value ReadColumn(sqlite3_stmt* statement, int column, FieldType type);
void BindValue(sqlite3_stmt* statement, int parameter, const Value& value);

} // namespace platform::dbdetail
