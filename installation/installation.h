#pragma once

#include <QString>
#include <QStringList>

namespace installation {

// A program folder holds the program, INIT.IND, MENUE.IND and the slot lists (print forms are
// looked up in the current folder, which is the program folder); its data folder "Daten/" holds
// the tables, ORBEL.INI, AUFTRG.IDX and the field catalogues; "Bilder" receives attached pictures.
inline const QString DataFolderName = QStringLiteral("Daten");
inline const QString PictureFolderName = QStringLiteral("Bilder");
inline const QString ProgramFileName = QStringLiteral("tradomo");

// PROGRAMFOLDER/Daten/ and PROGRAMFOLDER/Bilder (the picture folder is stored without "/").
QString DataFolderOf(const QString& programFolder);
QString PictureFolderOf(const QString& programFolder);

// Makes the folder and adds every table and file of a data folder that it does not hold yet
// (whatever the case of the existing name); nothing that exists is changed. Returns the names added.
// Raises platform::InOutError or platform::DatabaseError.
QStringList MakeDataFolder(const QString& folder);

// Makes the folder and adds what a program folder lacks: INIT.IND (data path dataFolder, picture
// folder PROGRAMFOLDER/Bilder, no user name yet), MENUE.IND, the three slot lists, the picture
// folder. Nothing that exists is changed. Returns the names added.
QStringList MakeProgramFolder(const QString& folder, const QString& dataFolder);

// A runnable installation in folder (made absolute): MakeDataFolder of its data folder and
// MakeProgramFolder. Paths that INIT.IND cannot hold (data path or picture folder over 47
// characters, a program file path over 80) are refused with InOutError before anything is made.
QStringList LayOutProgramFolder(const QString& folder);

} // namespace installation
