#pragma once

#include <QString>
#include <Qt>
#include <array>
#include <cstdint>

class TKantorex;

// The settings of INIT.IND, one field per slot. Slots 1 to 4 are numbers; the reserved slots are
// kept only to be written back as they were read.
struct TSettingsRecord {
    std::int16_t printStyle = 0;         // slot 1: 0 with letterhead, 1 without
    std::int16_t vatMode = 0;            // slot 2: 0 exclusive, 1 inclusive
    std::int16_t bookingType = 0;        // slot 3: 0 delivery note, 1 invoice, 2 order confirmation
    std::int16_t multiUser = 0;          // slot 4: 0 yes, 1 no
    QString articleNumberLength;         // slot 5, decimal text
    QString userName;                    // slot 6
    QString reserved7;                   // slot 7
    QString reserved8;                   // slot 8
    QString statusText;                  // slot 9
    QString reserved10;                  // slot 10
    QString version;                     // slot 11
    QString programName;                 // slot 12
    QString descriptionLength;           // slot 13, decimal text
    QString dataPath;                    // slot 14
    QString password1;                   // slot 15
    QString password2;                   // slot 16
    QString password3;                   // slot 17
    QString pictureFolder;               // slot 18
    QString reserved19;                  // slot 19
    QString reserved20;                  // slot 20

    static constexpr int SlotCount = 20;
    static bool IsNumberSlot(int slot) { return slot >= 1 && slot <= 4; }

    // Slot k (1 to 20) as the text stored for it; slots 1 to 4 as decimal text.
    QString SlotText(int slot) const;
    // Slots 1 to 4: an empty text is 0, any other text must be a whole number (ConvertError).
    void SetSlotText(int slot, const QString& text);
    // The text field of slot k; slots 1 to 4 have none (std::out_of_range).
    QString& TextSlot(int slot);
    const QString& TextSlot(int slot) const;
    std::int16_t& NumberSlot(int slot);
    std::int16_t NumberSlot(int slot) const;
};

inline constexpr int SettingsImageSize = 2048;
using TSettingsImage = std::array<std::uint8_t, SettingsImageSize>;

// Main window and folders
extern TKantorex* MainWindow;            // the one main window; owner of every module window
extern QString ProgramFolder;            // folder of the program file, ending with "/"
extern QString DataFolder;               // the data path of the settings, ending with "/" once started

// Settings file
extern TSettingsRecord SettingsRecord;   // the settings as read from INIT.IND
extern TSettingsImage SettingsImage;     // INIT.IND's bytes; bytes outside the slots' texts are kept
extern QString& UserName;                // the user name: slot 6 of SettingsRecord itself
extern QString PictureFolder;            // the picture folder in force (without trailing "/")
extern QString PictureFolderChoice;      // the picture folder as chosen; what a write stores

// Settings window and access levels
extern std::int16_t AccessLevel;         // 1 to 3: level of the last successful login
extern QString CurrentPassword;          // the password of that level
extern bool DirChoiceCancelled;          // the folder chooser was left with Cancel

// Prompt dialog and viewers
extern bool PromptConfirmed;             // the last prompt was left with OK
extern QString ViewerFile;               // the file the picture window shows or the player plays

// Printing
extern bool PrintFromOrder;              // the order window prints: list printing takes DRUCKEN.DB

// The colour of the focused data field.
inline constexpr Qt::GlobalColor FocusColor = Qt::cyan;

// Puts every global above back to its state at program start (tests build fresh worlds with it).
void ResetFrameGlobals();
