#include "formats/printforms.h"

#include "platform/core/files.h"

QStringList ReadSlotList(const QString& folder, const QString& fileName) {
    platform::TextFileReader reader(platform::ResolveFile(folder, fileName));
    QStringList names;
    while (names.size() < PrintFormSlotCount) {
        const QString line = reader.Eof() ? QString() : reader.ReadLine();
        names.append(line.isEmpty() ? FreeSlotName : line);
    }
    return names;
}

void WriteSlotList(const QString& folder, const QString& fileName, const QStringList& names) {
    QStringList lines;
    for (int slot = 0; slot < PrintFormSlotCount; ++slot)
        lines.append(slot < names.size() && !names[slot].isEmpty() ? names[slot] : FreeSlotName);
    platform::WriteTextFile(platform::ResolveFile(folder, fileName), lines);
}

QString CatalogueFileName(const QString& tableName) {
    return tableName.left(tableName.lastIndexOf(u'.') + 1) + QStringLiteral("ptn");
}

std::vector<CatalogueEntry> ReadFieldCatalogue(const QString& dataFolder, const QString& tableName) {
    std::vector<CatalogueEntry> entries;
    for (const QString& line : platform::ReadTextLines(platform::ResolveFile(dataFolder, CatalogueFileName(tableName)))) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        entries.push_back({line.left(equals), line.mid(equals + 1)});
    }
    return entries;
}

void WriteFieldCatalogue(const QString& dataFolder, const QString& tableName,
                         const std::vector<CatalogueEntry>& entries) {
    QStringList lines;
    for (const CatalogueEntry& entry : entries) lines.append(entry.name + u'=' + entry.label);
    platform::WriteTextFile(platform::ResolveFile(dataFolder, CatalogueFileName(tableName)), lines);
}
