#pragma once

// List printing: every record of a table through one of its stored print forms, page by page,
// each page one print job. The main window's print command and the order window call it; the
// order window sets PrintFromOrder around the call, so DRUCKEN.DB is printed without asking.

class QWidget;

namespace platform {
class Table;
}

// One run through the main window's Table1, which stays open on the printed table.
void PrintList();
// The same through table, with owner as the dialogs' owner. A call while a run is under way
// (from the event loop that the run serves between pages) does nothing.
void PrintList(platform::Table& table, QWidget* owner);
