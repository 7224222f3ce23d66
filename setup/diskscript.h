#pragma once

#include <QString>

// DISK.INI as the installer reads it: a path line ("path=FOLDER", any case) proposes the
// installation folder; the file list starts after the "[FILES]=" line (else after the path line,
// else on the second line) and runs to the end; a line holding "[NXDISK]" changes to the next
// disk; every other line is an entry of up to three blank-ended words: the source file on the
// disk, the target name, and a target folder ending in "/" (default: TargetPath).

// Loads DiskLines from SourcePath's DISK.INI; without lines it says so and ends the installer.
void LoadDiskList();
// The text after the first "=" of the first line that holds key + "=" (a..z in any case), and
// LineIndex := that line; empty (LineIndex kept) when none does.
QString FindSetting(const QString& key);
// The next blank-ended word taken off EntryLine; empty when no blank is left.
QString NextToken();
// True once disk n's marker is in the drive; false when the user gave up, which ends the installer.
bool AskForDisk(int n);
// Copies every entry of the list, asking for each further disk; false when the installer ended at
// a disk prompt. Files that could not be copied are listed once the list is done.
bool CopyFileList();
