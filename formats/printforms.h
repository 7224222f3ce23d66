#pragma once

// The names of the print-form files and the two small ones among them: per printable table a slot
// list of ten named slots, and beside each table in the data folder a field catalogue. The
// print-form file itself is in formats/printformfile.h.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The printable tables.
inline const QString AddressTable = QStringLiteral("ADRESSEN.DB");
inline const QString ObjectTable = QStringLiteral("OBJEKT.DB");
inline const QString OrderPrintTable = QStringLiteral("DRUCKEN.DB");

// The slot list and the print-form file prefix of a printable table.
struct PrintFormNames {
    QString tableName;
    QString slotList;
    QString prefix;
};
inline const std::array<PrintFormNames, 3> PrintFormTables{{
    {AddressTable, QStringLiteral("ADRESSEN.PRF"), QStringLiteral("ADR")},
    {ObjectTable, QStringLiteral("OBJEKT.PRF"), QStringLiteral("OBJ")},
    {OrderPrintTable, QStringLiteral("DRUCKEN.PRF"), QStringLiteral("DRU")},
}};
inline const QStringList SlotListFiles{PrintFormTables[0].slotList, PrintFormTables[1].slotList,
                                       PrintFormTables[2].slotList};

// The names of tableName's files; the comparison is exact, any other name raises InOutError.
PrintFormNames PrintFormNamesOf(const QString& tableName);
// The print-form file of a slot in folder (empty: the current folder): prefix + slot digit +
// ".drf", found whatever its letter case. Raises InOutError for a table without print forms.
QString PrintFormFile(const QString& folder, const QString& tableName, int slot);

// Slot lists: ten lines that name a table's ten print forms; an empty or missing line is a free
// slot.
inline constexpr int PrintFormSlotCount = 10;
inline const QString FreeSlotName = QStringLiteral("frei");

// The ten slot names of a slot list in folder (empty: the current folder), a free slot as "frei".
// Raises InOutError when the file is missing or unreadable.
QStringList ReadSlotList(const QString& folder, const QString& fileName);
// Writes ten lines: the names as they are (an empty name stays an empty line, which reads as
// free), the lines past the end of names as "frei". Raises InOutError; the old file then stays.
void WriteSlotList(const QString& folder, const QString& fileName, const QStringList& names);

// Field catalogues: lines "name=label" that say which fields of a table a print form can lay out
// and under which label.
struct CatalogueEntry {
    QString name;
    QString label;
};

// "ADRESSEN.DB" → "ADRESSEN.ptn".
QString CatalogueFileName(const QString& tableName);
// The entries in file order: the name is the text before the first "=", the label all after it;
// nothing is trimmed and lines without "=" are skipped. Lines are read as every text file of the
// system, at most 255 characters. Raises InOutError when the file is missing or unreadable.
std::vector<CatalogueEntry> ReadFieldCatalogue(const QString& dataFolder, const QString& tableName);
void WriteFieldCatalogue(const QString& dataFolder, const QString& tableName,
                         const std::vector<CatalogueEntry>& entries);
// The entry that lays out fieldName: the last one whose name matches it, both upper-cased with
// AnsiUpperCase (so case does not count, blanks do); none when no entry does.
std::optional<CatalogueEntry> CatalogueEntryFor(const std::vector<CatalogueEntry>& catalogue,
                                                const QString& fieldName);
