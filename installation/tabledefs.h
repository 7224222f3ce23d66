#pragma once

#include "formats/printforms.h"
#include "platform/db/table.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace installation {

// One field of an installed table; the label names it in the print designer's field catalogue
// (empty: the field cannot be laid out).
struct InstalledField {
    platform::FieldDef field;
    QString label;
};

using InstalledRecord = std::vector<std::pair<QString, QString>>; // field name → value as text

// A table that comes with the installation, with the records it starts with.
struct InstalledTable {
    platform::TableDef definition;
    std::vector<QString> labels;          // per field, in field order
    bool hasCatalogue = false;            // TABLE.ptn lists the labelled fields
    std::vector<InstalledRecord> records;
};

// Every table of the system, in the order the installation makes them.
const std::vector<InstalledTable>& InstalledTables();
const InstalledTable& InstalledTableNamed(const QString& tableName); // std::out_of_range when unknown

// The field catalogue of a table with labels: its labelled fields in field order.
std::vector<CatalogueEntry> CatalogueEntries(const InstalledTable& table);

} // namespace installation
