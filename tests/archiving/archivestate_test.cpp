/*
 * Checks the two building blocks of an object number: the conversion between characters and the
 * values of archive, folder and topic, and the search for the lowest unused sheet under a prefix.
 * The first part calls plain functions and needs no tables. The second fills OBJEKT.DB in a fresh
 * world and opens a new table for every query, so records added between two queries count.
 */
#include "archiving/archivestate.h"
#include "archiving/archivierung.h"
#include "platform/core/errors.h"
#include "tests/support/world.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiveNumberParts, CharactersGiveTheirValuesBothWays) {
    struct Case {
        char c;
        int archive;
        int folder;
    };
    // Folders put the letters first, A to Z as 1 to 26, then 1 to 9 as 27 to 35 and 0 as 36. An
    // archive is a digit, with 0 as 10; value 0 means nothing chosen.
    const Case cases[] = {
        {'1', 1, 27}, {'9', 9, 35}, {'0', 10, 36}, {'A', 0, 1}, {'a', 0, 1}, {'Z', 0, 26}, {'z', 0, 26}, {' ', 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(ArchiveValue(QLatin1Char(c.c)), c.archive);
        EXPECT_EQ(FolderValue(QLatin1Char(c.c)), c.folder);
        // Value 0 has no character to go back to. A small letter comes back as a capital: 'a'
        // gives 1, and 1 gives 'A'.
        if (c.folder) {
            EXPECT_EQ(FolderChar(c.folder), QChar(QLatin1Char(c.c)).toUpper());
        }
    }
    // An umlaut is no folder or topic: the part stays unchosen.
    EXPECT_EQ(FolderValue(QChar(0xE4)), 0);
    EXPECT_EQ(FolderValue(QChar(0xC4)), 0);
    EXPECT_EQ(ArchiveChar(10), QLatin1Char('0'));
    EXPECT_EQ(ArchivePrefix(10, 36, 27), "001");
    EXPECT_EQ(ArchivePrefix(1, 1, 2), "1AB");
}

class FreeSheetTest : public ::testing::Test {
protected:
    int FreeSheet(const QString& prefix) {
        platform::Table objects;
        objects.SetDatabaseName(world.dataFolder());
        objects.SetTableName("OBJEKT.DB");
        objects.Open();
        return LowestFreeSheet(objects, prefix);
    }
    testsupport::TestWorld world;
};

TEST_F(FreeSheetTest, TheLowestSheetNotUsedUnderTheExactPrefixIsFree) {
    EXPECT_EQ(FreeSheet("1AB"), 0);
    for (const char* number : {"1AB000", "1AB001", "1AB003", "1ab002", "1AB0020", "1AC002", "01AB002"})
        world.AddRecord("OBJEKT.DB", {{"ARTNR", number}});
    // 1ab002 does not take sheet 2, because the prefix counts with its case, and 1AB0020 has the
    // rest 0020, which is 20.
    EXPECT_EQ(FreeSheet("1AB"), 2);
    // A short rest counts by its value.
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB2"}});
    // 1AB2 now takes sheet 2, so 0 to 3 are used and 4 is the first gap.
    EXPECT_EQ(FreeSheet("1AB"), 4);
}

TEST_F(FreeSheetTest, ARestThatIsNoNumberStopsTheSearch) {
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1ABX"}});
    EXPECT_THROW(FreeSheet("1AB"), platform::ConvertError);
    // The unreadable rest matters under its own prefix; 1AC is still empty and starts at 0.
    EXPECT_EQ(FreeSheet("1AC"), 0);
}

} // namespace
