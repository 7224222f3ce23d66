/*
 * Runs a whole installation from the disks the build laid out and then starts the installed
 * program from its new folder. InsertDisk plays the user's part by filling the drive folder with
 * one disk at a time, called first directly and then from the scripted disk prompts. Entries reads
 * the set's DISK.INI so that each installed file can be compared with its source on the disks. The
 * second half needs the installer's windows gone and the global state reset before the main window
 * is built.
 */
#include "frame/globals.h"
#include "frame/kantorex.h"
#include "platform/core/files.h"
#include "platform/core/lzcopy.h"
#include "platform/core/profile.h"
#include "platform/core/progman.h"
#include "platform/ui/application.h"
#include "setup/installstate.h"
#include "setup/ladewerk.h"
#include "tests/setup/installerworld.h"
#include "tests/support/keys.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using platform::mrOk;

// Both paths are macros supplied by the build, so the test works on real build results and depends
// on the disks having been laid out.
const QString DisksFolder = QStringLiteral(TRADOMO_DISKS_FOLDER);
const QString ProgramFile = QStringLiteral(TRADOMO_PROGRAM_FILE);

QString Disk(int n) { return DisksFolder + "/DISK" + QString::number(n) + "/"; }

int DiskCount() {
    // Counting stops at the first gap: with DISK1 and DISK3 present the result is 1.
    int n = 0;
    while (QDir(Disk(n + 1)).exists()) ++n;
    return n;
}

// Puts disk n into the drive: the drive holds its files and nothing else.
void InsertDisk(const InstallerWorld& world, int n) {
    world.EmptyDrive();
    QDirIterator it(Disk(n), QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        ASSERT_TRUE(QFile::copy(file, world.drive() + it.fileName())) << file.toStdString();
        QFile::setPermissions(world.drive() + it.fileName(), QFile::permissions(file));
    }
}

// Ties a file to the disk it lies on, its name there, which may be a packed one, and its path
// relative to the target folder.
struct Entry {
    int disk;
    QString diskFile;
    QString installedName;
};

// The entries of the set's DISK.INI as the disk layout writes them: two words each, [NXDISK] between disks.
std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    const QStringList lines = platform::ReadTextLines(Disk(1) + "DISK.INI");
    int disk = 1;
    for (qsizetype i = lines.indexOf("[FILES]=") + 1; i < lines.size(); ++i) {
        if (lines[i] == "[NXDISK]") {
            ++disk;
            continue;
        }
        const QStringList words = lines[i].split(' ', Qt::SkipEmptyParts);
        // ASSERT_EQ cannot be used in a function that returns a value, so the size is tested again
        // before the words are accessed.
        EXPECT_EQ(words.size(), 2) << lines[i].toStdString();
        if (words.size() == 2) entries.push_back({disk, words[0], words[1]});
    }
    return entries;
}

TEST(Installation, DisksFromTheBuildInstallARunnableProgramFolder) {
    InstallerWorld world;
    ScriptedDialogs dialogs;
    const int disks = DiskCount();
    ASSERT_GE(disks, 2) << "the build lays out the disks in " << DisksFolder.toStdString();
    InsertDisk(world, 1);

    const QString target = world.target() + "/";
    dialogs.Expect("Verzeichnis existiert nicht! Erstellen?", mrOk);
    // One prompt is scripted for each further disk. The lambda copies n because it runs long after
    // the loop has moved on; a reference would no longer name the right disk.
    for (int n = 2; n <= disks; ++n)
        dialogs.Expect("Bitte Tradomo Diskette:" + QString::number(n) + " in Laufwerk " + world.drive() + " legen!",
                       mrOk, [&world, n] { InsertDisk(world, n); });
    {
        // The inner block destroys the installer's windows before the events below are processed
        // and before the program's own window is built.
        const Installer installer = CreateInstaller();
        ASSERT_TRUE(ShowAndActivate(installer.form2.get()));
        EXPECT_EQ(installer.form2->DIR->Text(), QDir::homePath() + "/tradomo");   // DISK.INI's proposal
        EXPECT_TRUE(installer.form1->Image2->HasPicture());   // the splash pictures of disk 1
        EXPECT_TRUE(installer.form1->Image3->HasPicture());
        PressKey(Qt::Key_A, Qt::ControlModifier);
        // The slash is cut off so that the folder is typed the way a user would; the checks below
        // need it for joining names.
        TypeText(target.chopped(1));
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(platform::Application::Terminated());
    }
    QApplication::processEvents();
    ASSERT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();

    // Every listed file, expanded, byte for byte; the program is the build's.
    const std::vector<Entry> entries = Entries();
    ASSERT_GT(entries.size(), 20u);
    const QString expanded = world.root() + "expanded";
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.installedName.toStdString());
        // LzCopy also passes unpacked files through unchanged, so packed and plain entries take
        // the same path. The one output file is overwritten for each entry.
        ASSERT_TRUE(platform::LzCopy(Disk(entry.disk) + entry.diskFile, expanded));
        EXPECT_EQ(FileBytes(target + entry.installedName), FileBytes(expanded));
    }
    // This compares with the build's own program file and not with the disks, so a damaged copy on
    // the disks would show up too.
    EXPECT_EQ(FileBytes(target + "tradomo"), FileBytes(ProgramFile));
    // The installed program must be executable by its owner; equal bytes alone would not let it
    // start.
    EXPECT_TRUE(QFile::permissions(target + "tradomo") & QFile::ExeOwner);
    EXPECT_TRUE(Exists(target + "Daten/ADRESSEN.DB"));
    EXPECT_TRUE(Exists(target + "Bilder"));
    EXPECT_EQ(platform::IniFile(world.winIni()).ReadString("Borland Language Drivers", "LDPath", ""), target);
    QString output;
    EXPECT_TRUE(DesktopFileValid(platform::ProgramItemFile("Tradomo", "Tradomo"), &output)) << output.toStdString();

    // The installed folder starts the program: its main window finds settings, menu and data.
    platform::Application::ResetTerminated();
    ResetInstallerState();
    ASSERT_TRUE(QDir::setCurrent(target));
    ResetFrameGlobals();
    // Both dialogs are scripted before the window is constructed, so their answers are ready
    // whenever it opens them.
    dialogs.ExpectModal("AboutBox", [](platform::Form&) { PressKey(Qt::Key_Return); });
    dialogs.ExpectModal("PasswordDlg", [](platform::Form&) {
        TypeText("Anna");
        PressKey(Qt::Key_Return);
    });
    {
        auto window = std::make_unique<TKantorex>(ModuleTable(), target + "tradomo");
        QApplication::processEvents();
        // processEvents does not carry out deleteLater requests made at this level, so they are
        // delivered by hand before the window is shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(ShowAndActivate(window.get()));   // a wrong data folder would prompt here
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->Caption(), "Tradomo");
        EXPECT_EQ(window->Panel2->Caption(), "Anna");
        EXPECT_TRUE(DataFolderValid());
    }
    EXPECT_TRUE(dialogs.Done()) << dialogs.Remaining().join("; ").toStdString();
    // The window is destroyed at the end of the block above, so the globals can be reset here for
    // tests that follow.
    ResetFrameGlobals();
}

} // namespace
