/*
 * Drives the reading of DISK.INI and the copying of the files it lists, using a temporary drive
 * folder and scripted dialogs. The functions under test share global state: LoadDiskList fills
 * DiskLines from SourcePath, FindSetting moves LineIndex, and CopyFileList starts behind that line
 * and writes below TargetPath. Prepare sets this state in the order the copy needs, after which a
 * test runs CopyFileList and compares installed bytes, reported failures and the disk number.
 * Application::Terminated tells whether the installer was told to end.
 */
#include "setup/diskscript.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "setup/installstate.h"
#include "tests/setup/installerworld.h"
#include "tests/support/keys.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using platform::mrCancel;
using platform::mrOk;

const QString NoDataMessage = QStringLiteral("Keine Daten in Datei DISK.INI!");
const QString NotCopiedMessage = QStringLiteral("Diese Dateien konnten nicht kopiert werden:");

// A text long enough to pack, with repeats and bytes above 0x7F.
QByteArray SampleBytes(const char* what) {
    QByteArray bytes;
    // The literal is split after \xFC because the c that follows is a hex digit and would
    // otherwise be read as part of the escape.
    for (int i = 0; i < 50; ++i) bytes += QByteArray(what) + " St\xFC" "ck " + QByteArray::number(i) + "\r\n";
    return bytes;
}

class DiskScriptTest : public ::testing::Test {
protected:
    // The state the prompt window leaves before the copy: the drive, the folder and disk 1.
    void Prepare(const QStringList& diskIni) {
        world.WriteDiskIni(diskIni);
        // SourcePath must be set before LoadDiskList, which looks for DISK.INI there.
        SourcePath = world.drive();
        LoadDiskList();
        // The value is dropped on purpose: the call is made for LineIndex, which it leaves on the
        // path line, and CopyFileList begins behind it.
        FindSetting("path");
        // The slash at the end is required, as file names are appended to TargetPath directly.
        TargetPath = world.target() + "/";
        QDir().mkpath(TargetPath);
        DiskNumber = 1;
    }
    QByteArray Installed(const QString& name) const { return FileBytes(TargetPath + name); }

    InstallerWorld world;
    ScriptedDialogs dialogs;
};

TEST_F(DiskScriptTest, FindSettingFindsTheKeyAnywhereInALineInAnyAsciiCase) {
    struct Case {
        const char* name;
        QStringList lines;
        const char* key;
        QString value;
        int lineIndex;
    };
    const Case cases[] = {
        {"plain", {"[ladewerk]", "path=C:\\TRADOMO"}, "path", "C:\\TRADOMO", 1},
        {"any case", {"x", "PaTh=/opt/t"}, "path", "/opt/t", 1},
        {"LDPATH before the path line", {"LDPATH=X", "path=Y"}, "path", "X", 0},
        {"the text after the line's first =", {"path=a=b"}, "path", "a=b", 0},
        {"[FILES] without = is not found", {"path=Y", "[FILES]"}, "[FILES]", "", 7},
        {"umlauts are not upper-cased", {"x", "PÄTH=1"}, "päth", "", 7},
        {"same umlaut matches", {"x", "Päth=1"}, "päth", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiskLines = c.lines;
        // An index of 7 lies outside the lists here, so finding it unchanged shows that a failed
        // search leaves LineIndex alone.
        LineIndex = 7;
        EXPECT_EQ(FindSetting(c.key), c.value);
        EXPECT_EQ(LineIndex, c.lineIndex);
    }
}

TEST_F(DiskScriptTest, NextTokenTakesOnlyBlankEndedWords) {
    struct Case {
        const char* line;
        QStringList words;   // three calls
    };
    // A word counts when a blank follows it. "TRADOMO.EX_ TRADOMO.EXE" therefore gives its first
    // word and then empty strings, while leading and repeated blanks are skipped.
    const Case cases[] = {
        {"TRADOMO.EX_ TRADOMO.EXE ", {"TRADOMO.EX_", "TRADOMO.EXE", ""}},
        {"TRADOMO.EX_ TRADOMO.EXE", {"TRADOMO.EX_", "", ""}},
        {"   A   B  /x/ ", {"A", "B", "/x/"}},
        {"", {"", "", ""}},
        {"[FILES]", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EntryLine = c.line;
        QStringList words;
        // Each call takes its word off EntryLine, so three calls walk through the line and a
        // used-up line keeps giving empty strings.
        for (int i = 0; i < 3; ++i) words.append(NextToken());
        EXPECT_EQ(words, c.words);
    }
}

TEST_F(DiskScriptTest, AMissingOrEmptyDiskListEndsTheInstaller) {
    // The missing file has to come first, because the empty DISK.INI written in the second pass
    // stays on the drive.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        if (empty) world.WriteDiskIni({});
        // The flag is global and still set from the first pass; without the reset the second check
        // would pass by itself.
        platform::Application::ResetTerminated();
        dialogs.Expect(NoDataMessage);
        SourcePath = world.drive();
        LoadDiskList();
        EXPECT_TRUE(DiskLines.isEmpty());
        EXPECT_TRUE(platform::Application::Terminated());
    }
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DiskScriptTest, DiskListIsFoundWhateverTheCaseOfItsName) {
    platform::WriteTextFile(world.drive() + "disk.ini", {"path=/x"});
    SourcePath = world.drive();
    LoadDiskList();
    EXPECT_EQ(DiskLines, QStringList({"path=/x"}));
    EXPECT_FALSE(platform::Application::Terminated());
}

TEST_F(DiskScriptTest, PackedEntryIsExpandedUnderItsTargetNameAndPlainFilesAreCopied) {
    const QByteArray program = SampleBytes("Programm");
    const QByteArray menu = SampleBytes("Menü");
    world.WriteDriveFile("DISK.1", {});
    world.WritePackedDriveFile("TRADOMO.EX_", program);
    world.WriteDriveFile("MENUE.IND", menu);
    // The first word is the name on the disk and the second the name to install, so TRADOMO.EX_
    // must arrive expanded as TRADOMO.EXE.
    Prepare({"path=/opt/tradomo", "[FILES]=", "TRADOMO.EX_ TRADOMO.EXE ", "MENUE.IND MENUE.IND "});

    EXPECT_TRUE(CopyFileList());
    EXPECT_EQ(Installed("TRADOMO.EXE"), program);
    EXPECT_EQ(Installed("MENUE.IND"), menu);
    EXPECT_FALSE(Exists(TargetPath + "TRADOMO.EX_"));
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DiskScriptTest, FilesLineWithoutEqualsAfterThePathLineCopiesNothingItself) {
    world.WriteDriveFile("A.TXT", "eins");
    world.WriteDriveFile("B.TXT", "zwei");
    // The list starts after the path line; the "[FILES]" line is skipped like any section line.
    Prepare({"B.TXT B.TXT ", "path=/x", "[FILES]", "A.TXT A.TXT "});
    EXPECT_TRUE(CopyFileList());
    EXPECT_EQ(Installed("A.TXT"), "eins");
    EXPECT_FALSE(Exists(TargetPath + "B.TXT"));
    // Listing the whole folder also shows that the "[FILES]" line left no stray file behind.
    EXPECT_EQ(QDir(TargetPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"A.TXT"}));
}

TEST_F(DiskScriptTest, WithoutPathAndFilesLinesTheListStartsOnTheSecondLine) {
    world.WriteDriveFile("A.TXT", "eins");
    world.WriteDriveFile("B.TXT", "zwei");
    // With no path line found, LineIndex stays at 0 and copying begins one line further on, so the
    // A.TXT line is passed over.
    Prepare({"A.TXT A.TXT ", "B.TXT B.TXT "});
    EXPECT_TRUE(CopyFileList());
    EXPECT_FALSE(Exists(TargetPath + "A.TXT"));
    EXPECT_EQ(Installed("B.TXT"), "zwei");
}

TEST_F(DiskScriptTest, ThirdWordPutsTheFileIntoThatFolderAndASubfolderIsMade) {
    world.WriteDriveFile("LANG.DR_", "Treiber");
    world.WriteDriveFile("ADR.DB", "Tabelle");
    const QString system = world.root() + "system/";
    QDir().mkpath(system);
    // The blank added after the folder is needed for NextToken to see the third word. LANG.DR_
    // holds plain bytes here and arrives unchanged, so the underscore in a name does not mean that
    // the content is packed.
    Prepare({"path=/x", "[FILES]=", "LANG.DR_ LANG.DRV " + system + " ", "ADR.DB Daten/ADRESSEN.DB "});
    EXPECT_TRUE(CopyFileList());
    EXPECT_EQ(FileBytes(system + "LANG.DRV"), "Treiber");
    EXPECT_FALSE(Exists(TargetPath + "LANG.DRV"));
    EXPECT_EQ(Installed("Daten/ADRESSEN.DB"), "Tabelle");
}

TEST_F(DiskScriptTest, LowerCaseDiskChangeIsAnEntryThatCopiesNothing) {
    world.WriteDriveFile("A.TXT", "eins");
    // The marker is matched with its case. In lower case it falls under the section lines, which
    // neither copy a file nor count as failures.
    Prepare({"path=/x", "[FILES]=", "[nxdisk]", "A.TXT A.TXT "});
    EXPECT_TRUE(CopyFileList());   // no prompt for a disk 2, no report
    EXPECT_EQ(DiskNumber, 1);
    EXPECT_EQ(Installed("A.TXT"), "eins");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DiskScriptTest, DiskPromptRepeatsUntilTheNextDiskIsInTheDrive) {
    world.WriteDriveFile("DISK.1", {});
    world.WriteDriveFile("A.TXT", "eins");
    Prepare({"path=/x", "[FILES]=", "A.TXT A.TXT ", "[NXDISK]", "B.TXT B.TXT "});
    const QString prompt = "Bitte Tradomo Diskette:2 in Laufwerk " + world.drive() + " legen!";
    dialogs.Expect(prompt, mrOk);   // still disk 1 in the drive
    // The callback changes the disk while the prompt is open. Emptying the drive removes DISK.INI
    // too, so the rest of the copy must work from the lines already loaded.
    dialogs.Expect(prompt, mrOk, [this] {
        EXPECT_EQ(platform::Screen::GetCursor(), platform::Cursor::HourGlass);   // the copy is running
        world.EmptyDrive();
        world.WriteDriveFile("DISK.2", {});
        world.WriteDriveFile("B.TXT", "zwei");
    });
    EXPECT_TRUE(CopyFileList());
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(DiskNumber, 2);
    EXPECT_EQ(Installed("A.TXT"), "eins");
    EXPECT_EQ(Installed("B.TXT"), "zwei");
    EXPECT_FALSE(platform::Application::Terminated());
    // The hourglass must be taken back after a finished copy, and also after a cancelled one, as
    // the next test checks.
    EXPECT_EQ(platform::Screen::GetCursor(), platform::Cursor::Default);
}

TEST_F(DiskScriptTest, AbbruchAtTheDiskPromptEndsTheInstallerAndKeepsWhatWasCopied) {
    world.WriteDriveFile("A.TXT", "eins");
    // The entry after the marker names a file that is still in the drive, so a missing ZWEI.TXT
    // proves that the copy stopped and not that its source was absent.
    Prepare({"path=/x", "[FILES]=", "A.TXT A.TXT ", "[NXDISK]", "A.TXT ZWEI.TXT "});
    dialogs.Expect("Bitte Tradomo Diskette:2 in Laufwerk " + world.drive() + " legen!", mrCancel);
    EXPECT_FALSE(CopyFileList());
    EXPECT_TRUE(platform::Application::Terminated());
    EXPECT_EQ(Installed("A.TXT"), "eins");
    EXPECT_FALSE(Exists(TargetPath + "ZWEI.TXT"));
    EXPECT_EQ(platform::Screen::GetCursor(), platform::Cursor::Default);
}

TEST_F(DiskScriptTest, DiskPromptNamesTheDriveAsTyped) {
    SourcePath = "A:\\";
    dialogs.Expect("Bitte Tradomo Diskette:2 in Laufwerk A:\\ legen!", mrCancel);
    EXPECT_FALSE(AskForDisk(2));
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DiskScriptTest, FilesThatCouldNotBeCopiedAreListedWhenTheListIsDone) {
    world.WriteDriveFile("A.TXT", "eins");
    world.WriteDriveFile("B.TXT", "zwei");
    Prepare({"path=/x", "[FILES]=",
             "FEHLT.TX_ FEHLT.TXT ",           // not on the disk
             "A.TXT A.TXT",                    // the target name has no blank after it
             "; Bemerkung ",                   // a remark and a section line are no entries
             "[Extras] ",
             "",
             "B.TXT B.TXT "});
    // Failures are listed in the order of the entries. FEHLT.TXT has a known target and is named
    // by it; the second word of "A.TXT A.TXT" is lost for want of a blank, so that entry is named
    // by its path on the drive.
    dialogs.Expect(NotCopiedMessage + "\n" + TargetPath + "FEHLT.TXT\n" + world.drive() + "A.TXT");
    // Failed files do not make the result false; the cancelled disk prompt does.
    EXPECT_TRUE(CopyFileList());
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Installed("B.TXT"), "zwei");   // the copy went on after the failures
    EXPECT_FALSE(Exists(TargetPath + "FEHLT.TXT"));
}

TEST_F(DiskScriptTest, TargetThatCannotBeWrittenIsListed) {
    world.WriteDriveFile("A.TXT", "eins");
    Prepare({"path=/x", "[FILES]=", "A.TXT A.TXT "});
    QDir().mkpath(TargetPath + "A.TXT");   // a folder stands where the file must go
    dialogs.Expect(NotCopiedMessage + "\n" + TargetPath + "A.TXT");
    EXPECT_TRUE(CopyFileList());
    EXPECT_TRUE(dialogs.Done());
}

} // namespace
