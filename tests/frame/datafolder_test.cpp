/*
 * Checks how a data folder path is normalised and when a new folder is accepted. The first test
 * works on plain strings; the second uses a temporary folder and the global data folder, and
 * resets the globals before and after so that its values don't leak into other tests.
 */
#include "frame/datafolder.h"
#include "frame/globals.h"
#include "tests/support/tempfolders.h"

#include <gtest/gtest.h>

namespace {

TEST(DataFolder, IsCutToEightyCharactersAndEndsWithASlash) {
    // 79 characters leave room for just the slash. With "/rest" the path has 84, and the cut to 80
    // happens to end on a slash.
    const QString seventyNine(79, u'd');
    const struct {
        const char* name;
        QString path;
        QString expected;
    } cases[] = {
        {"slash added", "/daten", "/daten/"},
        {"slash kept", "/daten/", "/daten/"},
        {"empty path is the root", "", "/"},
        {"79 characters take the slash", seventyNine, seventyNine + u'/'},
        {"80 characters have no room for it", seventyNine + u'x', seventyNine + u'x'},
        {"longer paths are cut first", seventyNine + QStringLiteral("/rest"), seventyNine + u'/'},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalisedDataFolder(c.path), c.expected) << c.name;
}

TEST(DataFolder, ChangesOnlyToAFolderThatHoldsTheTables) {
    ResetFrameGlobals();
    testsupport::TempFolder folder;
    const QString path = QString::fromStdString(folder.path().string());
    SetDataFolder(QStringLiteral("/vorher"));
    testsupport::WriteFileBytes(folder / "ADRESSEN.DB", "");
    EXPECT_FALSE(TrySetDataFolder(path)) << "objekt.db is missing";
    EXPECT_EQ(DataFolder, QStringLiteral("/vorher/"));

    // Empty files are enough, since only the presence of both tables counts.
    testsupport::WriteFileBytes(folder / "Objekt.db", "");
    EXPECT_TRUE(TrySetDataFolder(path));
    EXPECT_EQ(DataFolder, path + u'/');
    EXPECT_TRUE(DataFolderValid());
    ResetFrameGlobals();
}

} // namespace
