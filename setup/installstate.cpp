/*
 * Defines the installer's shared globals and empties the disk description, paths and counters in
 * one call, which leaves the window pointers alone.
 */
#include "setup/installstate.h"

QStringList DiskLines;
int LineIndex = 0;
QString EntryLine;
QString SourcePath;
QString TargetPath;
int DiskNumber = 0;
TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;

void ResetInstallerState() {
    DiskLines.clear();
    LineIndex = 0;
    EntryLine.clear();
    SourcePath.clear();
    TargetPath.clear();
    DiskNumber = 0;
}
