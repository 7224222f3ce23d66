/*
 * Holds the variables through which the print dialogs and the designer exchange their choices, and
 * passes them to the print-form file functions. The start values stand twice, in the definitions
 * and in ResetPrintState, and must be changed in both places.
 */
#include "printing/printstate.h"

#include <algorithm>

QString PrintTableName;
std::array<QString, SlotCount> SlotNames;
QString FormDescription;
bool SlotLoadMode = false;
bool SlotChosen = false;
std::int16_t SlotIndex = 0;
bool OptionsConfirmed = false;
std::int16_t OptionsColumns = 0;

std::int16_t GridColumns = 96;
std::int16_t GridRows = 12;
std::int16_t CellWidth = 6;
std::int16_t CellHeight = 12;
QPoint GridOrigin(10, 10);
std::int16_t HeaderLines = 2;
std::int16_t FooterLines = 3;
std::int16_t LetterheadMode = 0;
std::int16_t LetterheadHeight = 10;

TDatabasePrint* DesignerWindow = nullptr;

void SetColumns(int n) {
    GridColumns = static_cast<std::int16_t>(n);
    GridRows = 12;
    // A page of 96 columns is 96 * 6 = 576 pixels wide, one of 112 columns 112 * 5 = 560.
    CellWidth = n == 96 ? 6 : 5;
    CellHeight = 12;
}

void ResetPrintState() {
    PrintFromOrder = false;
    PrintTableName.clear();
    SlotNames.fill(QString());
    FormDescription.clear();
    SlotLoadMode = false;
    SlotChosen = false;
    SlotIndex = 0;
    OptionsConfirmed = false;
    OptionsColumns = 0;
    SetColumns(96);
    GridOrigin = QPoint(10, 10);
    HeaderLines = 2;
    FooterLines = 3;
    LetterheadMode = 0;
    LetterheadHeight = 10;
    // Clears the pointer without freeing the window.
    DesignerWindow = nullptr;
}

void ReadSlotList(const QString& tableName) {
    // Reading into a local list first keeps SlotNames unchanged when an InOutError is raised. The
    // copy below needs at least SlotCount names.
    const QStringList names = ReadSlotList(QString(), PrintFormNamesOf(tableName).slotList);
    std::copy(names.begin(), names.begin() + SlotCount, SlotNames.begin());
}

void SavePrintForm(const QString& tableName, int slot, const QString& description, const PrintForm& form) {
    SavePrintForm(QString(), tableName, slot, QStringList(SlotNames.begin(), SlotNames.end()), description, form);
}

QString ChosenPrintFormFile() { return PrintFormFile(QString(), PrintTableName, SlotIndex); }
