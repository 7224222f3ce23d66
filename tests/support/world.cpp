/*
 * Lays out a program installation under a temporary folder and gives tests direct access to its
 * tables. The folder paths are computed from root_ on demand, and the table helpers each open
 * their own Table there, keeping none between calls. Frame globals and the current folder are
 * shared by the whole process, so two worlds alive at once would overwrite each other's.
 */
#include "tests/support/world.h"

#include "formats/settingsfile.h"
#include "frame/globals.h"
#include "installation/installation.h"
#include "platform/core/files.h"
#include "platform/db/table.h"

#include <QDir>

namespace testsupport {

namespace {

void OpenTable(platform::Table& table, const QString& folder, const QString& name) {
    table.SetDatabaseName(folder);
    table.SetTableName(name);
    table.Open();
}

} // namespace

TestWorld::TestWorld() : previousFolder_(platform::CurrentFolder()) {
    // Must come first: a later reset would undo the folders and settings assigned below.
    ResetFrameGlobals();
    installation::LayOutProgramFolder(programFolder());
    ProgramFolder = programFolder();
    ReadSettingsFile();
    DataFolder = dataFolder();
    platform::SetCurrentFolder(programFolder());
}

TestWorld::~TestWorld() {
    ResetFrameGlobals();
    // Runs before root_ is destroyed, so the process has already left the temporary folder by
    // then.
    QDir::setCurrent(previousFolder_);
}

QString TestWorld::programFolder() const { return QString::fromStdString(root_.slashed()); }
QString TestWorld::dataFolder() const { return installation::DataFolderOf(programFolder()); }
QString TestWorld::pictureFolder() const { return installation::PictureFolderOf(programFolder()); }

void TestWorld::AddRecord(const QString& table, const FieldValues& values) {
    platform::Table t;
    OpenTable(t, dataFolder(), table);
    t.Append();
    // A field listed twice keeps its last value.
    for (const auto& [field, value] : values) t.FieldByName(field)->SetAsString(value);
    t.Post();
}

int TestWorld::RecordCount(const QString& table) const {
    platform::Table t;
    OpenTable(t, dataFolder(), table);
    return t.RecordCount();
}

std::vector<QMap<QString, QString>> TestWorld::Records(const QString& table) const {
    platform::Table t;
    OpenTable(t, dataFolder(), table);
    std::vector<QMap<QString, QString>> records;
    for (t.First(); !t.Eof(); t.Next()) {
        QMap<QString, QString> record;
        // QMap sorts by key, so column order is lost.
        for (int i = 0; i < t.FieldCount(); ++i) record.insert(t.Fields(i)->FieldName(), t.Fields(i)->AsString());
        records.push_back(record);
    }
    return records;
}

void TestWorld::SaveSettings() { WriteSettingsFile(); }

} // namespace testsupport
