#pragma once

// The state that the archive window and its three selectors share while an archive number is
// entered, and the characters of the number's parts.
//
// An archive number has six characters: archive ("1" to "9", "0" for 10), folder and topic ("A" to
// "Z" for 1 to 26, "1" to "9" for 27 to 35, "0" for 36) and a sheet "000" to "999".

#include <QChar>
#include <QString>

class TArchivierung;

extern int ChosenArchive;            // 0: not chosen, else 1 to 10
extern int ChosenFolder;             // 0: not chosen, else 1 to 36
extern int ChosenTopic;              // 0: not chosen, else 1 to 36
extern int ChosenSheet;              // -1: none, else the typed sheet 0 to 999
extern bool NewObjectMode;           // a new object is being entered
extern bool NewAddressMode;          // a new owner address is being entered
extern QString LastObjectNumber;     // ARTNR of the object last found or saved
extern QString LastObjectLine;       // its ARTNR, a blank and its BEZ1; empty: none remembered
extern QString ListedPrefix;         // the prefix (with the sheet, if one was typed) of the last prefix list

// The archive window while it exists; the selectors reach it through this.
extern TArchivierung* ArchiveWindow;

// The character of a part's value: the archive's, or a folder's or topic's.
QChar ArchiveChar(int archive);
QChar FolderChar(int value);
// The value of a typed character; a blank, and any character outside the number's alphabet
// (an umlaut), leave the part unchosen (0). Letters count in either case.
int ArchiveValue(QChar c);
int FolderValue(QChar c);
// The first three characters of a number from its parts.
QString ArchivePrefix(int archive, int folder, int topic);

// The next step of entering a number: the selector of the first missing part, the free sheet of a
// new object, or the list of the objects under the prefix. Does nothing without an archive window.
void CompleteArchiveNumber();

// Every field back to its state at program start.
void ResetArchiveState();
