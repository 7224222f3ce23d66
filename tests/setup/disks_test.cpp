/*
 * Checks how a set of installation disks is laid out from a program file, an installer file and a
 * disk capacity. The fixture writes both input files into a temporary world folder and fills in
 * the options; the disk tests pass these to LayOutDisks and then inspect the folders it leaves.
 * The first of them reads the produced DISK.INI back as a map, since its lines and [NXDISK]
 * markers say which file must lie on which disk.
 */
#include "installation/disks.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/lzcopy.h"
#include "tests/setup/installerworld.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;

TEST(PackedName, TheLastLetterOfTheExtensionBecomesAnUnderscore) {
    // An extension loses its last letter whatever its length or case, a name without a dot gains
    // "._", and a bare trailing dot gains just the underscore.
    const std::pair<QString, QString> cases[] = {
        {"MENUE.IND", "MENUE.IN_"}, {"ADRESSEN.DB", "ADRESSEN.D_"}, {"A.B", "A._"},
        {"tradomo", "tradomo._"},   {"ende.", "ende._"},            {"ADRESSEN.ptn", "ADRESSEN.pt_"},
    };
    for (const auto& [name, packed] : cases) EXPECT_EQ(installation::PackedName(name), packed) << name.toStdString();
}

class DiskSetTest : public ::testing::Test {
protected:
    installation::DiskSetOptions Options(qint64 capacity) const {
        // Both inputs are written anew on each call, so a second call within a test starts from
        // the same files.
        platform::WriteFileAtomically(world.root() + "tradomo", QByteArray(3000, 'p'));
        platform::WriteFileAtomically(world.root() + "ladewerk", "#!/bin/sh\n");
        installation::DiskSetOptions options;
        options.folder = world.root() + "disks";
        options.programFile = world.root() + "tradomo";
        options.installerFile = world.root() + "ladewerk";
        options.capacity = capacity;
        return options;
    }
    InstallerWorld world;
};

TEST_F(DiskSetTest, FilesThatDoNotFitGoOnTheNextDiskAndEveryEntryIsOnItsDisk) {
    installation::DiskSetOptions options = Options(8000);
    options.packProgram = true;
    installation::LayOutDisks(options);
    const QString disks = options.folder + "/";
    const QStringList lines = platform::ReadTextLines(disks + "DISK1/DISK.INI");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "path=~/tradomo");
    EXPECT_EQ(lines[1], "[FILES]=");
    // The counter follows the [NXDISK] markers, so a file is looked for on the disk whose section
    // names it.
    int disk = 1;
    QStringList installed;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i] == "[NXDISK]") {
            ++disk;
            continue;
        }
        SCOPED_TRACE(lines[i].toStdString());
        // The installer's NextToken drops a word with no blank behind it, so a missing last blank
        // would lose the target name.
        ASSERT_TRUE(lines[i].endsWith(' '));   // every word ends with a blank
        const QStringList words = lines[i].split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(words.size(), 2);
        EXPECT_TRUE(QFileInfo::exists(disks + "DISK" + QString::number(disk) + "/" + words[0]));
        installed.append(words[1]);
    }
    EXPECT_GE(disk, 3);
    for (int n = 1; n <= disk; ++n) EXPECT_TRUE(QFileInfo::exists(disks + "DISK" + QString::number(n) + "/DISK." + QString::number(n)));
    EXPECT_FALSE(QFileInfo::exists(disks + "DISK" + QString::number(disk + 1)));
    EXPECT_TRUE(installed.contains("INIT.IND"));
    EXPECT_TRUE(installed.contains("Daten/ADRESSEN.DB"));
    EXPECT_TRUE(installed.contains("Bilder/FIRMA.BMP"));
    // The program is the last entry and therefore lies on the last disk, which is where the packed
    // file is looked for below.
    EXPECT_EQ(installed.last(), "tradomo");
    // The packed program expands to the program.
    const QString packed = disks + "DISK" + QString::number(disk) + "/tradomo._";
    ASSERT_TRUE(platform::LzCopy(packed, world.root() + "expanded"));
    EXPECT_EQ(FileBytes(world.root() + "expanded"), QByteArray(3000, 'p'));
    // The installer needs its list and the splash pictures before any disk change, so they must be
    // on disk 1.
    for (const char* name : {"DISK.INI", "ladewerk", "ZOLM.BMP", "FIRMA.BMP"})
        EXPECT_TRUE(QFileInfo::exists(disks + "DISK1/" + name)) << name;
}

TEST_F(DiskSetTest, LayingOutAgainReplacesTheOldDisks) {
    installation::LayOutDisks(Options(8000));
    // This proves that the first layout had several disks; without it the missing DISK2 below
    // would show nothing.
    ASSERT_TRUE(QFileInfo::exists(world.root() + "disks/DISK3"));
    installation::LayOutDisks(Options(100000000));
    EXPECT_TRUE(QFileInfo::exists(world.root() + "disks/DISK1/DISK.INI"));
    EXPECT_FALSE(QFileInfo::exists(world.root() + "disks/DISK2"));
    EXPECT_TRUE(QFileInfo::exists(world.root() + "disks/DISK1/tradomo"));   // not packed by default
}

TEST_F(DiskSetTest, AMissingProgramIsRefusedBeforeAnythingIsLaidOut) {
    installation::DiskSetOptions options = Options(8000);
    options.programFile = world.root() + "fehlt";
    EXPECT_THROW(installation::LayOutDisks(options), platform::InOutError);
    // The check must come before the folder is made, or a failed call would leave a partial set.
    EXPECT_FALSE(QFileInfo::exists(options.folder));
}

} // namespace
