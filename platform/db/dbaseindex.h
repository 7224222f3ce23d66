#pragma once

// A dBase IV production index (.MDX) with one tag on one field, built at once from the field's
// values as the table stores them. No library writes this format, so it is written here:
//
//   page = 512 bytes, block = 2 pages; every pointer counts pages.
//   pages 0-3   file header: version 2, dates, the table's name, block size, production flag,
//               48 tag slots of 32 bytes from offset 544, tags in use, page count
//   pages 4-5   the tag's header: root page, tag size, key format and type, key length, keys
//               per block, key item length, key expression (the field name), first and last leaf
//   pages 6-    the B-tree, one block per node: key count, then items of (pointer, key); a leaf's
//               pointers are record numbers (from 1), an inner node's point at its children, each
//               key the greatest of its child, and one more pointer after the last key leads to
//               the greater keys (zero in a leaf)
//
// Keys: C the field's bytes (ordered by byte, Windows-1252); N the dBase IV 12-byte decimal form
// (exponent byte, digit count and sign, 20 packed digits); D the date's Julian day as a
// little-endian double. Equal keys stand in record order; the tag is not unique.

#include "platform/db/dbasetable.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace platform::dbase {

struct IndexField {
    QString name;   // the key expression
    DBaseType type = DBaseType::Character;
    int width = 0;
};

// The whole file; values holds one field text of width bytes per record, in record order.
QByteArray BuildProductionIndex(const QString& tableName, const QString& tag, const IndexField& field,
                                const QByteArray& values, const QDate& today);

// The 12-byte key of an N field's text (" -12.50"); blank reads as 0.
QByteArray NumericKey(const QByteArray& text);

} // namespace platform::dbase
