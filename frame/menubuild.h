#pragma once

#include <cstdint>

class TKantorex;

namespace platform {
class MenuItem;
}

// Reads ProgramFolder's MENUE.IND and inserts its entries into the main window's top items, in
// the order of their lines. Entries read before an input/output error stay; the error propagates.
void BuildMenuFromFile(TKantorex& mainWindow);

// Binds a menu entry to the main window's handler of its command code; code 999 also gets Ctrl+E.
// A code without a handler leaves the entry without action.
void CommandHandler(TKantorex& mainWindow, std::int16_t code, platform::MenuItem* item);
