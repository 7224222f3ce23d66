/*
 * Creates what a program folder needs and adds only what is missing, so it can run over an
 * existing installation without overwriting its tables and files. LayOutProgramFolder checks the
 * paths first, then fills the data folder and the program folder through MakeDataFolder and
 * MakeProgramFolder, which also work alone. These three return the names of what they added, an
 * empty list when all was there. Errors leave as exceptions, and what was finished before them
 * stays.
 */
#include "installation/installation.h"

#include "formats/menufile.h"
#include "formats/orderfile.h"
#include "formats/settingsfile.h"
#include "installation/installfiles.h"
#include "installation/tabledefs.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace installation {

namespace {

// The program cuts the path of its own file to this many characters.
constexpr qsizetype ProgramPathMax = 80;

void MakeFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw platform::InOutError("Ordner kann nicht angelegt werden: " + folder.toStdString());
}

bool Missing(const QString& folder, const QString& name) { return platform::FindFile(folder, name).isEmpty(); }

// Writes a file that the folder lacks through its format's writer.
void AddFile(const QString& folder, const QString& name, const std::function<void()>& write, QStringList& added) {
    // Presence alone decides; the content of an existing file is not looked at. The name is noted
    // only after write has returned.
    if (!Missing(folder, name)) return;
    write();
    added.append(name);
}

void MakeTable(const QString& folder, const InstalledTable& table) {
    platform::CreateTable(folder, table.definition);
    if (table.records.empty()) return;
    platform::Database& database = platform::Database::ForFolder(folder);
    try {
        // The table object lives inside the try block, so an exception destroys it before the
        // handler rolls back and deletes the table.
        platform::Table t;
        t.SetDatabaseName(folder);
        t.SetTableName(table.definition.name);
        t.Open();
        database.StartTransaction(); // one commit for all records
        for (const InstalledRecord& record : table.records) {
            t.Append();
            for (const auto& [field, value] : record) t.FieldByName(field)->SetAsString(value);
            t.Post();
        }
        database.Commit();
        t.Close();
    } catch (...) {
        // Open may fail before the transaction starts, and then there is nothing to roll back.
        if (database.InTransaction()) database.Rollback();
        // A half-filled table would pass as installed on the next run.
        platform::DeleteTable(folder, table.definition.name);
        throw;
    }
}

void RequireFits(const QString& what, const QString& path) {
    if (!SlotTextFits(path))
        throw platform::InOutError((what + QStringLiteral(" %1 ist zu lang für INIT.IND (höchstens %2 Zeichen)")
                                               .arg(path)
                                               .arg(SlotTextMax))
                                       .toStdString());
    if (!SlotTextEncodable(path))
        throw platform::InOutError(
            (what + QStringLiteral(" %1 enthält Zeichen, die INIT.IND nicht speichern kann").arg(path)).toStdString());
}

} // namespace

// The data folder ends in a slash and the picture folder does not; LayOutProgramFolder has both
// stored in INIT.IND in this form.
QString DataFolderOf(const QString& programFolder) {
    return platform::WithTrailingSlash(programFolder) + DataFolderName + u'/';
}
QString PictureFolderOf(const QString& programFolder) { return platform::WithTrailingSlash(programFolder) + PictureFolderName; }

QStringList MakeDataFolder(const QString& folder) {
    MakeFolder(folder);
    QStringList added;
    for (const InstalledTable& table : InstalledTables()) {
        if (platform::TableExists(folder, table.definition.name)) continue;
        MakeTable(folder, table);
        added.append(table.definition.name);
    }
    AddFile(folder, ChoiceListFileName, [&] { WriteChoiceLists(folder, ChoiceSections()); }, added);
    AddFile(folder, OrderNumberFileName, [&] { WriteEmptyOrderNumberFile(folder); }, added);
    // A separate pass over all tables, so a table that was there already still gets a catalogue it
    // lacks.
    for (const InstalledTable& table : InstalledTables()) {
        const QString& name = table.definition.name;
        if (table.hasCatalogue)
            AddFile(folder, CatalogueFileName(name), [&] { WriteFieldCatalogue(folder, name, CatalogueEntries(table)); },
                    added);
    }
    return added;
}

QStringList MakeProgramFolder(const QString& folder, const QString& dataFolder) {
    MakeFolder(folder);
    QStringList added;
    const QString pictureFolder = PictureFolderOf(folder);
    if (!QFileInfo(pictureFolder).isDir()) {
        MakeFolder(pictureFolder);
        added.append(PictureFolderName);
    }
    // An existing INIT.IND keeps its paths, even if dataFolder names another folder.
    if (Missing(folder, SettingsFileName)) {
        // Starts from zeros, so the bytes outside the slots' contents are zero in a new file.
        TSettingsImage image{};
        WriteSettings(folder, DefaultSettings(dataFolder, pictureFolder), image);
        added.append(SettingsFileName);
    }
    AddFile(folder, QString::fromLatin1(MenuFileName), [&] { WriteMenuFile(folder, MenuFileLines()); }, added);
    for (const QString& slotList : SlotListFiles)
        AddFile(folder, slotList, [&] { WriteSlotList(folder, slotList, {}); }, added);
    return added;
}

QStringList LayOutProgramFolder(const QString& folder) {
    // Absolute and cleaned, because the paths stored in INIT.IND are built from it and the length
    // limits apply to the full path.
    const QString programFolder = platform::WithTrailingSlash(QDir::cleanPath(QDir(folder).absolutePath()));
    if (programFolder.size() + ProgramFileName.size() > ProgramPathMax)
        throw platform::InOutError(QStringLiteral("Der Pfad der Programmdatei %1%2 ist länger als %3 Zeichen")
                                       .arg(programFolder, ProgramFileName)
                                       .arg(ProgramPathMax)
                                       .toStdString());
    const QString dataFolder = DataFolderOf(programFolder);
    // Both are tested before the first folder is made. This is the tighter limit: "Daten/" and
    // "Bilder" each take 6 of the 47 characters, which leaves 41 for the program folder with its
    // slash.
    RequireFits(QStringLiteral("Der Datenordner"), dataFolder);
    RequireFits(QStringLiteral("Der Bildordner"), PictureFolderOf(programFolder));

    QStringList added;
    MakeFolder(programFolder);
    for (const QString& name : MakeDataFolder(dataFolder)) added.append(DataFolderName + u'/' + name);
    added += MakeProgramFolder(programFolder, dataFolder);
    return added;
}

} // namespace installation
