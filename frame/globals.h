#pragma once

#include "formats/settingsfile.h"

#include <QString>
#include <Qt>
#include <cstdint>
#include <vector>

class TKantorex;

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

// What the main window says before it ends the program over a corrupt INIT.IND.
inline const QString SettingsCorruptMessage = QStringLiteral(" Indexdatei zerstört !");

// Reads ProgramFolder's INIT.IND into SettingsImage, SettingsRecord, PictureFolder and
// PictureFolderChoice, and returns the program name for the main window's caption. The slots whose
// check failed go to corruptSlots (when given), also when an error ends the reading. Errors as
// ReadSettings raises them; after one, PictureFolder and PictureFolderChoice stay as they were.
QString ReadSettingsFile(std::vector<int>* corruptSlots = nullptr);
// Writes SettingsRecord with slot 18 taken from PictureFolderChoice to ProgramFolder's INIT.IND,
// as WriteSettings does; on success SettingsRecord's picture folder is the choice.
void WriteSettingsFile();

// Puts every global above back to its state at program start (tests build fresh worlds with it).
void ResetFrameGlobals();
