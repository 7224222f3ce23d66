#pragma once

#include "tests/support/tempfolders.h"

#include <QMap>
#include <QString>
#include <utility>
#include <vector>

namespace testsupport {

using FieldValues = std::vector<std::pair<QString, QString>>; // field name → value as text

// A fresh installation for one test, made by the installation code the program ships:
//   programFolder()   PROGRAM/           INIT.IND, MENUE.IND, the slot lists; the current folder
//   dataFolder()      PROGRAM/Daten/     every table (empty unless installed with records),
//                                        ORBEL.INI, AUFTRG.IDX, the field catalogues
//   pictureFolder()   PROGRAM/Bilder     the picture folder of the settings
// The constructor points the frame globals at it (ProgramFolder, DataFolder, SettingsRecord and
// SettingsImage read from INIT.IND, PictureFolder and PictureFolderChoice) and makes the program
// folder the current folder; the destructor resets the globals and the current folder.
//
//   TestWorld world;
//   world.AddRecord("ARTIKEL.DB", {{"ARTNR", "12"}, {"BEZ1", "Kabel"}});
//   UserName = "Anna"; world.SaveSettings();
class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    QString programFolder() const;  // with "/"
    QString dataFolder() const;     // with "/"
    QString pictureFolder() const;  // without "/"

    // Appends and posts one record; values are set through the fields' text.
    void AddRecord(const QString& table, const FieldValues& values);
    int RecordCount(const QString& table) const;
    // Every record in table order, each field by its name as the table writes it.
    std::vector<QMap<QString, QString>> Records(const QString& table) const;

    // Writes SettingsRecord to INIT.IND (WriteSettingsFile), e.g. after setting a user name.
    void SaveSettings();

private:
    TempFolder root_;
    QString previousFolder_;
};

} // namespace testsupport
