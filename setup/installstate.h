#pragma once

#include <QString>
#include <QStringList>

class TForm1;
class TForm2;

// The installer's shared state: the disk description and where the copy stands.
extern QStringList DiskLines;  // the lines of DISK.INI, loaded when the prompt window is created
extern int LineIndex;          // the line FindSetting found last; then the line CopyFileList works on
extern QString EntryLine;      // the rest of the file entry NextToken takes words from
extern QString SourcePath;     // the start folder, then the source drive as typed (with "/")
extern QString TargetPath;     // the installation folder, with "/"
extern int DiskNumber;         // the disk in the drive, from 1

// The two windows, while they exist.
extern TForm1* Form1;
extern TForm2* Form2;

// The program file the disks lay out in the installation folder.
inline const QString InstalledProgramFile = QStringLiteral("tradomo");
// WIN.INI is the one of the program that reads the language-driver entry.
inline const QString WinIniProgram = QStringLiteral("tradomo");

// Tests: every value back to the start of the program.
void ResetInstallerState();
