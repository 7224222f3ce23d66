/*
 * Lays out a program folder in a temporary directory and reads the result back from disk, through
 * the table, ini, settings and menu readers or as raw bytes. The tests first check a fresh layout:
 * tables with keys and starting records, choice lists, catalogues, settings, menu and slot lists.
 * The later ones change or remove files and lay out again, to show that present data stays and
 * missing files return, and that a refused folder leaves nothing behind. One test runs the layout
 * command as a separate process, so tables have to be released before it starts.
 */
#include "formats/menufile.h"
#include "formats/settingsfile.h"
#include "installation/installation.h"
#include "installation/installfiles.h"
#include "installation/tabledefs.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/profile.h"
#include "platform/db/table.h"
#include "tests/support/integrity.h"
#include "tests/support/tempfolders.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>

namespace {

using namespace installation;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

// The tests build paths as QString, while the shared check takes a std::string, so the conversion
// sits here once.
std::string IntegrityCheck(const QString& file) { return testsupport::IntegrityCheck(file.toStdString()); }

// The caller owns the table and goes on with its cursor after the call. Folder and name are set
// before Open, which needs both to find the file.
void OpenTable(platform::Table& table, const QString& folder, const QString& name) {
    table.SetDatabaseName(folder);
    table.SetTableName(name);
    table.Open();
}

// GoogleTest builds a new fixture for each test, so root gives every test its own tree. Program()
// and Data() only compute names; the folders come into being with the layout. Both end in a slash,
// which is why file names are appended to them directly.
class InstallationTest : public ::testing::Test {
protected:
    QString Program() const { return QString::fromStdString(root.slashed()) + "Tradomo/"; }
    QString Data() const { return DataFolderOf(Program()); }
    TempFolder root;
};

TEST_F(InstallationTest, EveryTableOpensWithItsKeyAndStartsWithItsRecords) {
    LayOutProgramFolder(Program());
    // Table name, primary key fields in key order, and the number of records after a fresh layout.
    // The 360 topics are 10 archives times 36 folders.
    const struct {
        const char* table;
        QStringList key;
        int records;
    } cases[] = {
        {"ADRESSEN.DB", {"Adressnr"}, 0}, {"ARTIKEL.DB", {"ARTNR"}, 0},
        {"OBJEKT.DB", {"ARTNR"}, 0},      {"FIRMA.DB", {}, 0},
        {"AUFTRAG.DB", {"AUFTRNR"}, 0},   {"POS.DB", {"POS"}, 0},
        {"DRUCKEN.DB", {}, 0},            {"ARCHIV.DB", {"IdArchi"}, 1},
        {"ORDNER.DB", {"Archiv"}, 10},    {"THEMEN.DB", {"Archiv", "Ordner"}, 360},
        {"STWORT.DB", {"Archivnr", "Stichwort"}, 0},
    };
    // Catches a table that was added to the installation but not to this list, which the loop
    // below would never visit.
    EXPECT_EQ(InstalledTables().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString file = platform::FindFile(Data(), c.table);
        // QString compares with case here, so a file stored under another spelling of the table's
        // name fails.
        ASSERT_EQ(QFileInfo(file).fileName(), QString(c.table)) << "the file has the table's name";
        platform::Table table;
        OpenTable(table, Data(), c.table);
        EXPECT_EQ(table.Definition().primaryKey, c.key);
        EXPECT_EQ(table.RecordCount(), c.records);
        for (const QString& keyField : c.key) EXPECT_NE(table.FindField(keyField), nullptr);
        // The table is closed first, so that the integrity check reads a file this test no longer
        // holds open.
        table.Close();
        EXPECT_EQ(IntegrityCheck(file), "ok");
    }
}

TEST_F(InstallationTest, FoldersAndTopicsStandInArchiveAndFolderOrder) {
    LayOutProgramFolder(Program());
    platform::Table ordner;
    OpenTable(ordner, Data(), "ORDNER.DB");
    int archive = 0;
    for (ordner.First(); !ordner.Eof(); ordner.Next()) {
        // The counter is raised before the comparison, so the first record must be archive 1, the
        // second archive 2. After the loop it equals the number of records read.
        EXPECT_EQ(ordner.FieldByName("Archiv")->AsInteger(), ++archive);
        EXPECT_EQ(ordner.FieldByName("Otext36")->AsString(), QString());
    }
    EXPECT_EQ(archive, 10);

    platform::Table themen;
    OpenTable(themen, Data(), "THEMEN.DB");
    // Samples first, middle and last places. A topic stands (a - 1) * 36 + f - 1 records after the
    // first one: archive 3, folder 7 gives 72 + 6 = 78, and archive 10, folder 36 gives 359, the
    // last of 360.
    for (const auto& [a, f] : {std::pair{1, 1}, {1, 36}, {3, 7}, {10, 1}, {10, 36}}) {
        // MoveBy counts from the current record, so each sample starts again from the first.
        themen.First();
        themen.MoveBy((a - 1) * 36 + f - 1);
        EXPECT_EQ(themen.FieldByName("Archiv")->AsInteger(), a);
        EXPECT_EQ(themen.FieldByName("Ordner")->AsInteger(), f);
    }
    EXPECT_NE(themen.FindField("Ttext36"), nullptr);

    platform::Table archiv;
    OpenTable(archiv, Data(), "ARCHIV.DB");
    archiv.SetIndexFieldNames("IdArchi");
    archiv.First();
    for (const char* field : {"ArchiText1", "Architext5", "ArchiText9", "ArchiText0"})
        EXPECT_NE(archiv.FindField(field), nullptr) << field;
}

TEST_F(InstallationTest, DataFolderHoldsChoiceListsOrderNumberAndCatalogues) {
    LayOutProgramFolder(Program());

    const platform::IniFile orbel(Data() + "ORBEL.INI");
    for (const char* section : {"ARTB1", "ARTB2", "ARTB3", "ARTB4", "ADR1", "ADR2", "ADR3", "ADR4", "ADR5", "OBJB1",
                                "OBJB2", "OBJB3"}) {
        QStringList values;
        // The list holds the values behind the keys, in the order in which ReadSection returns the
        // keys.
        for (const QString& key : orbel.ReadSection(section)) values.append(orbel.ReadString(section, key, {}));
        EXPECT_GE(values.size(), 3) << section;
        if (QString(section) == "ADR1") {
            for (const char* kind : {"Kunde", "Lieferant", "Vertreter", "Mitglied"}) EXPECT_TRUE(values.contains(kind));
            // Beyond the four kinds the program is tested with, the list must offer at least one
            // more.
            EXPECT_GT(values.size(), 4);
        }
    }
    // Read as raw bytes, because the ini reader hands out decoded text and would hide the encoding
    // and the line ends. In Windows-1252 the byte F6 is the letter ö; the escape ends before the
    // r, which is no hex digit.
    const std::string orbelBytes = ReadFileBytes((Data() + "ORBEL.INI").toStdString());
    EXPECT_NE(orbelBytes.find("7=Beh\xF6rde\r\n"), std::string::npos) << "Windows-1252 with CR LF";

    // The whole content is compared, so even a lone line end would fail.
    EXPECT_EQ(ReadFileBytes((Data() + "AUFTRG.IDX").toStdString()), "");

    for (const char* tableName : {"ADRESSEN.DB", "OBJEKT.DB", "DRUCKEN.DB"}) {
        SCOPED_TRACE(tableName);
        const InstalledTable& table = InstalledTableNamed(tableName);
        const QString catalogue = platform::FindFile(Data(), CatalogueFileName(tableName));
        ASSERT_EQ(QFileInfo(catalogue).fileName(), CatalogueFileName(tableName));
        platform::TextFileReader reader(catalogue);
        std::set<QString> named;
        while (!reader.Eof()) {
            const QString line = reader.ReadLine();
            const qsizetype equals = line.indexOf(u'=');
            // Greater than 0 refuses both a line without an equals sign, where indexOf gives -1,
            // and a line with nothing before it, where it gives 0.
            ASSERT_GT(equals, 0) << line.toStdString();
            EXPECT_FALSE(line.mid(equals + 1).isEmpty()) << line.toStdString();
            // Upper-cased, so that two lines differing only in case count as the same field and
            // the comparison with the table definition ignores case.
            const QString name = line.left(equals).toUpper();
            EXPECT_TRUE(named.insert(name).second) << "one line per field: " << name.toStdString();
            // Stays false for a name the table does not have as well as for a memo field, so a
            // catalogue line of either sort fails below.
            bool printable = false;
            for (const platform::FieldDef& field : table.definition.fields)
                if (field.name.toUpper() == name) printable = field.type != platform::FieldType::Memo;
            EXPECT_TRUE(printable) << name.toStdString();
        }
        EXPECT_GE(named.size(), 8u);
    }
}

TEST_F(InstallationTest, ProgramFolderHoldsSettingsMenuAndFreeSlotLists) {
    LayOutProgramFolder(Program());

    TSettingsRecord settings;
    TSettingsImage image{};
    ReadSettings(Program(), settings, image);
    EXPECT_EQ(settings.programName, QStringLiteral("Tradomo"));
    EXPECT_EQ(settings.version, QStringLiteral("1.0"));
    EXPECT_EQ(settings.userName, QString()) << "the first start asks for the user name";
    EXPECT_EQ(settings.dataPath, Data());
    EXPECT_EQ(settings.articleNumberLength, QStringLiteral("5"));
    EXPECT_EQ(settings.descriptionLength, QStringLiteral("40"));
    // The joined text is empty only if all three passwords are.
    EXPECT_EQ(settings.password1 + settings.password2 + settings.password3, QString());
    EXPECT_FALSE(settings.statusText.isEmpty());
    EXPECT_TRUE(QFileInfo(settings.pictureFolder).isDir());
    // The table lies on disk as ADRESSEN.DB. Its lower-case name has to lead to it too, either
    // through the file system itself or through FileExists.
    EXPECT_TRUE(QFileInfo::exists(Data() + "adressen.db") || platform::FileExists(Data() + "adressen.db"));

    // A multiset keeps repeated codes, so a command listed twice gives a count of 2 below instead
    // of passing unnoticed.
    std::multiset<int> codes;
    std::set<int> groups;
    int separators = 0;
    for (const MenuEntry& entry : ReadMenuFile(Program())) {
        codes.insert(entry.code);
        groups.insert(entry.group);
        if (entry.caption == "-") ++separators;
        if (entry.code == MenuCodeBeenden) {
            EXPECT_EQ(entry.group, 1);
            EXPECT_EQ(entry.caption, QStringLiteral("&Beenden"));
        }
    }
    for (const MenuCommandCode& command : MenuCommandCodes)
        EXPECT_EQ(codes.count(command.code), 1u) << "code " << command.code;
    // Compared as a whole set: a missing group fails, and so does a sixth one.
    EXPECT_EQ(groups, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_GE(separators, 2);

    for (const QString& slotList : SlotListFiles) {
        platform::TextFileReader reader(Program() + slotList);
        int lines = 0;
        while (!reader.Eof()) {
            EXPECT_EQ(reader.ReadLine(), QStringLiteral("frei"));
            ++lines;
        }
        EXPECT_EQ(lines, 10) << slotList.toStdString();
    }
}

TEST_F(InstallationTest, ASecondLayoutAddsOnlyWhatIsMissing) {
    LayOutProgramFolder(Program());
    {
        // The block ends the table's life before the second layout works on the same folder.
        platform::Table artikel;
        OpenTable(artikel, Data(), "ARTIKEL.DB");
        artikel.Append();
        artikel.FieldByName("ARTNR")->SetAsString("12");
        artikel.FieldByName("BEZ1")->SetAsString("Kabel");
        artikel.Post();
    }
    const std::string orbel = "[ADR1]\r\n1=Stammkunde\r\n";
    // The choice lists come back under a lower-case name with the user's own content. The second
    // layout has to recognise them as present in spite of the spelling.
    std::filesystem::remove((Data() + "ORBEL.INI").toStdString());
    WriteFileBytes((Data() + "orbel.ini").toStdString(), orbel);
    std::filesystem::remove((Program() + "MENUE.IND").toStdString());
    platform::DeleteTable(Data(), "STWORT.DB");
    // Taken before the second layout, to compare the settings file byte for byte afterwards.
    const std::string settings = ReadFileBytes((Program() + "INIT.IND").toStdString());

    // The result names what was made, relative to the program folder. Just the deleted table and
    // the deleted menu may appear; the renamed choice lists, the settings and the other tables
    // must not.
    EXPECT_EQ(LayOutProgramFolder(Program()), (QStringList{"Daten/STWORT.DB", "MENUE.IND"}));

    EXPECT_EQ(ReadFileBytes((Data() + "orbel.ini").toStdString()), orbel);
    // Where the file system tells upper from lower case, a second file could have appeared beside
    // the user's own.
    EXPECT_FALSE(QFileInfo::exists(Data() + "ORBEL.INI"));
    EXPECT_EQ(ReadFileBytes((Program() + "INIT.IND").toStdString()), settings);
    platform::Table artikel;
    OpenTable(artikel, Data(), "ARTIKEL.DB");
    ASSERT_TRUE(artikel.FindKey({"12"}));
    EXPECT_EQ(artikel.FieldByName("BEZ1")->AsString(), QStringLiteral("Kabel"));
}

TEST_F(InstallationTest, FoldersTooLongForTheSettingsAreRefusedBeforeAnythingIsMade) {
    const QString deep = QString::fromStdString(root.slashed()) + QString(40, u'x') + "/";
    EXPECT_THROW(LayOutProgramFolder(deep), platform::InOutError);
    // The refusal has to come before the first folder is made, or a half-finished installation
    // would stay behind.
    EXPECT_FALSE(QFileInfo::exists(deep));
}

TEST_F(InstallationTest, LayoutCommandRunTwiceKeepsRecordsAndSettings) {
    // A short shell script serves as the program to install. Its text tells the two runs apart,
    // and the layout command puts it into the program folder as "tradomo".
    const QString programFile = QString::fromStdString(root.slashed()) + "tradomo-build";
    WriteFileBytes(programFile.toStdString(), "#!/bin/sh\necho alt\n");
    std::filesystem::permissions(programFile.toStdString(), std::filesystem::perms::owner_all);
    // Runs the built command as a user would, with the target folder and the program file as
    // arguments. It waits up to 60 seconds, and a failing run shows what the command wrote to its
    // error output.
    const auto runLayout = [&] {
        QProcess layout;
        layout.start(TRADOMO_LAYOUT_COMMAND, {Program(), programFile});
        EXPECT_TRUE(layout.waitForFinished(60000));
        EXPECT_EQ(layout.exitCode(), 0) << layout.readAllStandardError().toStdString();
    };
    runLayout();
    EXPECT_EQ(ReadFileBytes((Program() + "tradomo").toStdString()), "#!/bin/sh\necho alt\n");
    EXPECT_TRUE(QFileInfo(Program() + "tradomo").isExecutable());

    {
        // The table goes out of scope before the command runs again, since that is another process
        // working on the same file.
        platform::Table adressen;
        OpenTable(adressen, Data(), "ADRESSEN.DB");
        adressen.Append();
        adressen.FieldByName("Adressnr")->SetAsString("70000");
        adressen.FieldByName("Name1")->SetAsString("Müller");
        adressen.Post();
    }
    TSettingsRecord settings;
    TSettingsImage image{};
    // The settings are read, changed in one field and written back with the image that was read
    // along with them.
    ReadSettings(Program(), settings, image);
    settings.userName = "Anna";
    WriteSettings(Program(), settings, image);
    const std::string editedSettings = ReadFileBytes((Program() + "INIT.IND").toStdString());
    WriteFileBytes(programFile.toStdString(), "#!/bin/sh\necho neu\n");

    runLayout();
    EXPECT_EQ(ReadFileBytes((Program() + "INIT.IND").toStdString()), editedSettings);
    EXPECT_EQ(ReadFileBytes((Program() + "tradomo").toStdString()), "#!/bin/sh\necho neu\n") << "the program is refreshed";
    platform::Table adressen;
    OpenTable(adressen, Data(), "ADRESSEN.DB");
    ASSERT_TRUE(adressen.FindKey({"70000"}));
    EXPECT_EQ(adressen.FieldByName("Name1")->AsString(), QStringLiteral("Müller"));
    adressen.Close();
    EXPECT_EQ(IntegrityCheck(platform::FindFile(Data(), "ADRESSEN.DB")), "ok");
}

} // namespace
