/*
 * Tests the TestWorld helper on which window tests rest. One test follows its life: while it
 * exists, the frame's global folders and settings point at a new installation, and its end puts
 * back the current folder and removes the files. The other test adds records, reads them back and
 * takes a setting through the settings file.
 */
#include "formats/settingsfile.h"
#include "frame/globals.h"
#include "platform/core/files.h"
#include "tests/support/world.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

TEST(TestWorld, PointsTheFrameAtAFreshInstallation) {
    const QString before = QDir::currentPath();
    QString program;
    {
        // The block ends the world early, so that the checks after it see what its destructor
        // leaves behind.
        TestWorld world;
        program = world.programFolder();
        EXPECT_EQ(ProgramFolder, program);
        EXPECT_TRUE(ProgramFolder.endsWith(u'/'));
        EXPECT_EQ(DataFolder, world.dataFolder());
        EXPECT_TRUE(DataFolder.endsWith(u'/'));
        EXPECT_TRUE(platform::FileExists(DataFolder + "adressen.db"));
        EXPECT_TRUE(platform::FileExists(DataFolder + "objekt.db"));
        EXPECT_EQ(SettingsRecord.programName, QStringLiteral("Tradomo"));
        EXPECT_EQ(PictureFolder, world.pictureFolder());
        EXPECT_EQ(PictureFolderChoice, world.pictureFolder());
        EXPECT_TRUE(QFileInfo(PictureFolder).isDir());
        EXPECT_EQ(platform::CurrentFolder(), program);
    }
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(ProgramFolder, QString());
    EXPECT_FALSE(QFileInfo::exists(program));
}

TEST(TestWorld, AddsAndReadsRecordsAndSavesSettings) {
    TestWorld world;
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "12"}, {"BEZ1", "Kabel"}, {"VKPREIS", "2,50"}});
    world.AddRecord("ARTIKEL.DB", {{"ARTNR", "10"}, {"BEZ1", "Stecker"}});
    EXPECT_EQ(world.RecordCount("ARTIKEL.DB"), 2);
    const auto records = world.Records("artikel.db");
    ASSERT_EQ(records.size(), 2u);
    // Number 12 was added before 10, so the order comes from the key.
    EXPECT_EQ(records[0].value("ARTNR"), QStringLiteral("10")) << "key order";
    EXPECT_EQ(records[1].value("BEZ1"), QStringLiteral("Kabel"));

    UserName = "Anna";
    world.SaveSettings();
    // Cleared, so that the name can only come back from the file.
    UserName.clear();
    ReadSettingsFile();
    EXPECT_EQ(UserName, QStringLiteral("Anna"));
}

} // namespace
