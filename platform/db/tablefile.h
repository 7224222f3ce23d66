#pragma once

#include "platform/db/table.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

// The layout of a table file. One SQLite database per table:
//   tradomo_fields(position, name, type, size, display_width)   the field definitions, 1-based
//   tradomo_indexes(index_no, name, position, field_position)   index 0 is the primary key
//   records(rid INTEGER PRIMARY KEY, f1, f2, ...)                one column per field, by position
// with a unique index records_key on the key fields and records_ix<n> for the secondary indexes.
// Columns are named by position so that any field name, as written, is safe.
namespace platform::dbdetail {

constexpr int kApplicationId = 0x54444231; // marks the files as tables of this system
constexpr int kFormatVersion = 1;

QByteArray ColumnName(int fieldIndex);   // "f1" for field 0
void ValidateDefinition(const TableDef& def);
// Reads the definition of the table attached as schema; raises DatabaseError when the file is
// not a table of this system.
TableDef ReadDefinition(sqlite3* connection, const QByteArray& schema, const QString& tableName);

// The table's file in folder, whatever the letter case of its name; a name without an extension
// also finds name.DB. Empty when there is none.
QString FindTableFile(const QString& folder, const QString& tableName);

} // namespace platform::dbdetail
