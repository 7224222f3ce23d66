#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Slot lists: one per printable table in the current folder, ten lines that name its ten print
// forms; an empty or missing line is a free slot.
inline constexpr int PrintFormSlotCount = 10;
inline const QString FreeSlotName = QStringLiteral("frei");
inline const QStringList SlotListFiles{"ADRESSEN.PRF", "OBJEKT.PRF", "DRUCKEN.PRF"};

// The ten slot names of a slot list in folder (empty: the current folder), a free slot as "frei".
// Raises InOutError when the file is missing or unreadable.
QStringList ReadSlotList(const QString& folder, const QString& fileName);
// Writes the ten names, one a line; a missing name is written as "frei". Raises InOutError.
void WriteSlotList(const QString& folder, const QString& fileName, const QStringList& names);

// Field catalogues: beside each table in the data folder, lines "name=label" that say which fields
// a print form can lay out and under which label.
struct CatalogueEntry {
    QString name;
    QString label;
};

// "ADRESSEN.DB" → "ADRESSEN.ptn".
QString CatalogueFileName(const QString& tableName);
// The entries in file order: the name is the text before the first "=", the label all after it;
// nothing is trimmed and lines without "=" are skipped. Raises InOutError.
std::vector<CatalogueEntry> ReadFieldCatalogue(const QString& dataFolder, const QString& tableName);
void WriteFieldCatalogue(const QString& dataFolder, const QString& tableName,
                         const std::vector<CatalogueEntry>& entries);
