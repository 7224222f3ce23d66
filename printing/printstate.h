#pragma once

// The state that the print dialogs, the designer, the print-form files, list printing and the
// order window share. PrintFromOrder lives with the frame's globals, which clear it at start-up.

#include "formats/printformfile.h"
#include "formats/printforms.h"
#include "frame/globals.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

class TDatabasePrint;

// Print dialogs
extern QString PrintTableName;                   // "ADRESSEN.DB", "OBJEKT.DB" or "DRUCKEN.DB"
inline constexpr int SlotCount = PrintFormSlotCount;
extern std::array<QString, SlotCount> SlotNames; // the slots of the table's slot list; "frei" is free
extern QString FormDescription;                  // the name of the print form in the designer
extern bool SlotLoadMode;                        // choose an existing form (true) or a slot to save into
extern bool SlotChosen;                          // the slot chooser was left by a slot button
extern std::int16_t SlotIndex;                   // that slot, 0 to 9
extern bool OptionsConfirmed;                    // the options dialog was left with OK
extern std::int16_t OptionsColumns;              // the page width chosen there: 96 or 112

// Layout of the print form being designed
extern std::int16_t GridColumns;                 // 96 or 112 characters a line
extern std::int16_t GridRows;                    // always 12
extern std::int16_t CellWidth;                   // 6 pixels for 96 columns, 5 for 112
extern std::int16_t CellHeight;                  // always 12
extern QPoint GridOrigin;                        // the page's top-left corner in the designer
extern std::int16_t HeaderLines;                 // rows of the header band, from the top
extern std::int16_t FooterLines;                 // rows of the footer band, from the bottom
extern std::int16_t LetterheadMode;              // 0 "mit", 1 "Platz freihalten", 2 "ohne"
extern std::int16_t LetterheadHeight;            // letterhead lines

// The designer window while it exists; its elements reach it through their parent.
extern TDatabasePrint* DesignerWindow;

// GridColumns := n, with the cell width that belongs to it.
void SetColumns(int n);

// The stored print forms of the current folder, through the state above.
// Reads the table's slot list into SlotNames, a free slot as "frei"; InOutError when unreadable.
void ReadSlotList(const QString& tableName);
// Saves form into a slot of the table with SlotNames as the other slots' names (InOutError).
void SavePrintForm(const QString& tableName, int slot, const QString& description, const PrintForm& form);
// The print-form file of slot SlotIndex of PrintTableName.
QString ChosenPrintFormFile();

// Puts the state above back to its start values (tests build fresh worlds with it).
void ResetPrintState();
