#pragma once

// One print-form file per used slot: the layout of a print form, its field elements and its text
// elements, one value per line.
//
//     const PrintFormRead read = ReadPrintForm(PrintFormFile(folder, tableName, slot));
//     if (read.error) ... read.reached says which parts were read whole before it

#include "formats/printforms.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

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
    std::int16_t letterheadMode = 0, letterheadHeight = 0;
    std::int16_t columns = 96;
    std::int16_t headerRow = 0, headerHomeTop = 0;  // the header marker
    std::int16_t footerRow = 0, footerHomeTop = 0;  // the footer marker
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
// the parts read before stay in form. Integers may have leading blanks; a Boolean is true only
// when its line is exactly "TRUE".
PrintFormRead ReadPrintForm(const QString& path);
// The lines of a print-form file: Windows-1252 text, one value per line.
QStringList PrintFormLines(const PrintForm& form);

// Saves form into a slot of tableName in folder (empty: the current folder): the print-form file
// first, then the slot list with slotNames and the slot's line set to description. Each is written
// beside its target and renamed into place, so a failed write leaves the old file whole. The slot
// list must exist already: a missing one stops the save before anything is written (InOutError).
void SavePrintForm(const QString& folder, const QString& tableName, int slot, const QStringList& slotNames,
                   const QString& description, const PrintForm& form);
