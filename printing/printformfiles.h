#pragma once

// The stored print forms: per printable table a slot list of ten named slots and one print-form
// file per used slot, both in the current folder; beside the tables a field catalogue that says
// which fields can be laid out under which label.
//
//     ReadSlotList(PrintTableName);                        // fills SlotNames
//     const PrintFormRead read = ReadPrintForm(PrintFormFile(PrintTableName, SlotIndex));
//     if (read.error) ... read.reached says which parts were read whole before it

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The slot list and the file prefix of a printable table ("ADRESSEN.DB" → "ADRESSEN.PRF", "ADR").
struct PrintFormNames {
    QString slotList;
    QString prefix;
};
// Exact comparison; any other name raises InOutError.
PrintFormNames PrintFormNamesOf(const QString& tableName);
// prefix + slot digit + ".drf", looked up in the current folder whatever its letter case.
QString PrintFormFile(const QString& tableName, int slot);
QString SlotListFile(const QString& tableName);

// Reads the table's slot list into SlotNames; empty or missing lines are "frei". InOutError when
// it cannot be read.
void ReadSlotList(const QString& tableName);
// The ten lines of a slot list: SlotNames with the chosen slot's line replaced by description.
QStringList SlotListLines(int chosenSlot, const QString& description);

struct TFieldItem {
    QString name;
    std::int16_t column = 0;
    std::int16_t row = 0;
    std::int16_t width = 0;
    std::int16_t homeLeft = 0;
    std::int16_t homeTop = 0;
    bool used = false;
};

struct TTextItem {
    QString text;
    std::int16_t column = 0;
    std::int16_t row = 0;
    std::int16_t homeLeft = 0;
    std::int16_t homeTop = 0;
    bool placed = false;
    bool wasPlaced = false;
};

// One print-form file as it stands on disk.
struct PrintForm {
    QString tableName;
    std::int16_t letterheadMode = 0;
    std::int16_t letterheadHeight = 0;
    std::int16_t columns = 96;
    std::int16_t headerRow = 0;
    std::int16_t headerHomeTop = 0;
    std::int16_t footerRow = 0;
    std::int16_t footerHomeTop = 0;
    QStringList names;                // the name block
    std::vector<TFieldItem> fields;
    std::vector<TTextItem> texts;
};

// The parts of a print-form file, in file order; a reader reports the last part it read whole.
enum class PrintFormPart { Nothing, TableName, Layout, Names, Fields, Texts };

struct PrintFormRead {
    PrintForm form;
    PrintFormPart reached = PrintFormPart::Nothing;
    std::optional<QString> error;     // why reading stopped before the end (file, line, reason)
};

// Reads a print-form file as far as it is sound. A file that cannot be opened, a line missing at
// the end or a line that should hold an integer but does not end the reading with error set;
// the parts read before stay in form.
PrintFormRead ReadPrintForm(const QString& path);
// The lines of a print-form file: Windows-1252 text, one value per line.
QStringList PrintFormLines(const PrintForm& form);

// Saves into a slot: the print-form file first, then the slot list, each written beside its
// target and renamed into place, so a failed write leaves both old files whole (InOutError).
void SavePrintForm(const QString& tableName, int slot, const QString& description, const PrintForm& form);

// The field catalogue of a table: "ADRESSEN.DB" → DataFolder + "ADRESSEN.ptn".
struct CatalogueEntry {
    QString name;
    QString label;
};
QString FieldCatalogueFile(const QString& dataFolder, const QString& tableName);
// The name=label lines in file order; lines without "=" are skipped. InOutError when unreadable.
std::vector<CatalogueEntry> ReadFieldCatalogue(const QString& path);
// The last entry whose name matches the field name, upper-cased both; none when no entry does.
std::optional<CatalogueEntry> CatalogueEntryFor(const std::vector<CatalogueEntry>& catalogue,
                                                const QString& fieldName);

// The Boolean and integer texts of the slot lists and print forms.
QString BoolText(bool value);
