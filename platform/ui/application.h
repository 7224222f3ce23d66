#pragma once

#include <QString>

namespace platform {

class Application {
public:
    // Maps "Times New Roman", "Courier", "Arial", "System" (and the other faces the windows
    // faces) to the installed metric-compatible fonts. Idempotent; forms call it too.
    static void InstallFontSubstitutes();
    // Loads Qt's German texts (Debian's qt6-translations-l10n), so that Qt's own dialogs (open,
    // print, the edit menus) speak German as the rest of the program; false when they are not
    // installed, and Qt's dialogs stay English. Idempotent.
    static bool InstallGermanTexts();

    // Runs the event loop until the main window closes or Terminate; returns at once when the
    // application was asked to end already.
    static int Run();
    // Asks the program to end once control returns to the event loop; from then on every message
    // box and modal form closes at once.
    static void Terminate();
    static bool Terminated();
    static void ResetTerminated();   // tests: start the next case fresh
    static void ProcessMessages();
    static QString Title();
    static void SetTitle(const QString& title);
};

enum class Cursor { Default, HourGlass, Arrow };

// The screen cursor as the windows set it: Screen::SetCursor(Cursor::HourGlass) ... Default.
class Screen {
public:
    static Cursor GetCursor();
    static void SetCursor(Cursor cursor);
};

// The hourglass for the lifetime of the guard; the previous cursor comes back afterwards.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    Cursor previous_;
};

} // namespace platform
