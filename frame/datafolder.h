#pragma once

#include <QString>

// ProgramFolder and DataFolder hold at most this many characters.
inline constexpr int MaxFolderLength = 80;

// What the start-up and the settings window say when DataFolderValid fails.
inline const QString DataFolderWrongMessage = QStringLiteral("Datenpfad nicht korrekt eingegeben!");

// The data path as DataFolder holds it: cut to MaxFolderLength characters and ending with "/",
// unless the "/" would make it longer.
QString NormalisedDataFolder(const QString& dataPath);
// DataFolder := the normalised data path.
void SetDataFolder(const QString& dataPath);
// Sets DataFolder from the data path only when that folder holds the tables; otherwise DataFolder
// stays and the result is false.
bool TrySetDataFolder(const QString& dataPath);
// True when "adressen.db" and "objekt.db" both exist in DataFolder.
bool DataFolderValid();
