/*
 * Derives the file names of a printable table from PrintFormTables and converts slot lists and
 * field catalogues between text lines and values. No state is kept: CatalogueEntryFor searches the
 * vector it is handed, so one ReadFieldCatalogue can serve many lookups.
 */
#include "formats/printforms.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

PrintFormNames PrintFormNamesOf(const QString& tableName) {
    for (const PrintFormNames& names : PrintFormTables)
        if (names.tableName == tableName) return names;
    throw platform::InOutError(QStringLiteral("Keine Druckformulare für die Tabelle \"%1\"").arg(tableName).toStdString());
}

QString PrintFormFile(const QString& folder, const QString& tableName, int slot) {
    // "ADRESSEN.DB" with slot 3 gives "ADR3.drf". The slot goes in as given; its range is the
    // caller's concern.
    return platform::ResolveFile(folder, PrintFormNamesOf(tableName).prefix + QString::number(slot) + QStringLiteral(".drf"));
}

QStringList ReadSlotList(const QString& folder, const QString& fileName) {
    platform::TextFileReader reader(platform::ResolveFile(folder, fileName));
    QStringList names;
    // Bounded by the slot count, not by the file: four lines give six more "frei", and an eleventh
    // line is not read.
    while (names.size() < PrintFormSlotCount) {
        const QString line = reader.Eof() ? QString() : reader.ReadLine();
        names.append(line.isEmpty() ? FreeSlotName : line);
    }
    return names;
}

void WriteSlotList(const QString& folder, const QString& fileName, const QStringList& names) {
    QStringList lines;
    for (int slot = 0; slot < PrintFormSlotCount; ++slot) lines.append(slot < names.size() ? names[slot] : FreeSlotName);
    platform::WriteTextFile(platform::ResolveFile(folder, fileName), lines);
}

QString CatalogueFileName(const QString& tableName) {
    // The + 1 keeps the dot, and only the last extension is replaced: "A.B.DB" becomes "A.B.ptn".
    return tableName.left(tableName.lastIndexOf(u'.') + 1) + QStringLiteral("ptn");
}

std::vector<CatalogueEntry> ReadFieldCatalogue(const QString& dataFolder, const QString& tableName) {
    std::vector<CatalogueEntry> entries;
    platform::TextFileReader file(platform::ResolveFile(dataFolder, CatalogueFileName(tableName)));
    while (!file.Eof()) {
        const QString line = file.ReadLine();
        const qsizetype equals = line.indexOf(u'=');
        // Only a line with no "=" is skipped; "=x" is kept with an empty name. "A=b=c" splits into
        // "A" and "b=c".
        if (equals < 0) continue;
        entries.push_back({line.left(equals), line.mid(equals + 1)});
    }
    return entries;
}

void WriteFieldCatalogue(const QString& dataFolder, const QString& tableName,
                         const std::vector<CatalogueEntry>& entries) {
    QStringList lines;
    // An "=" in a label survives the round trip, but a name must not hold one, as reading splits
    // at the first.
    for (const CatalogueEntry& entry : entries) lines.append(entry.name + u'=' + entry.label);
    platform::WriteTextFile(platform::ResolveFile(dataFolder, CatalogueFileName(tableName)), lines);
}

std::optional<CatalogueEntry> CatalogueEntryFor(const std::vector<CatalogueEntry>& catalogue, const QString& fieldName) {
    const QString wanted = platform::AnsiUpperCase(fieldName);
    std::optional<CatalogueEntry> found;
    // The loop does not stop at a match: with "Name=A" and a later "NAME=B", the second overwrites
    // the first.
    for (const CatalogueEntry& entry : catalogue)
        if (platform::AnsiUpperCase(entry.name) == wanted) found = entry;
    return found;
}
