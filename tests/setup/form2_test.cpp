/*
 * Operates the installer's prompt window by keyboard, from the proposed folder to the finished
 * installation. Pressing OK checks the folder, offers to create it, copies the files, writes the
 * language driver entry and asks the program manager for a group; the tests stop this chain at
 * different points and check what was left behind. Dialog answers are scripted before the key
 * press that leads to them. The terminated flag, the current folder and the installer's globals
 * outlive a window, so tests that open several windows reset what the next pass relies on.
 */
#include "setup/form2.h"

#include "platform/core/dde.h"
#include "platform/core/localpaths.h"
#include "platform/core/profile.h"
#include "platform/core/progman.h"
#include "platform/ui/application.h"
#include "setup/installstate.h"
#include "tests/setup/installerworld.h"
#include "tests/support/keys.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace testsupport;
using platform::mrCancel;
using platform::mrOk;

const QString FolderQuestion = QStringLiteral("Verzeichnis existiert nicht! Erstellen?");
const QString GroupFailed = QStringLiteral("Konnte Programmgruppe nicht erstellen!");

class PromptWindowTest : public ::testing::Test {
protected:
    ~PromptWindowTest() override {
        // Destroying the window here lets its remaining events run before the dialogs and the
        // world are torn down.
        window.reset();
        QApplication::processEvents();
    }

    void Open() {
        window = std::make_unique<TForm2>(nullptr);
        ASSERT_TRUE(ShowAndActivate(window.get()));
    }
    // A disk 1 with one file, and the prompt window on it.
    void OpenOnDisk(const QStringList& extraLines = {}) {
        world.WriteDriveFile("DISK.1", {});
        world.WriteDriveFile("MENUE.IND", "Menü");
        // Extra lines go behind the one file of disk 1, so a test can append "[NXDISK]" and the
        // entries of a second disk.
        world.WriteDiskIni(QStringList{"path=" + world.target(), "[FILES]=", "MENUE.IND MENUE.IND "} + extraLines);
        Open();
    }
    // Types the folder into DIR and presses Enter, which presses OK.
    void Install(const QString& folder) {
        TypeInto(window->DIR, QString());
        // The box already holds the proposed path, so it is cleared first; for an empty folder
        // name nothing is typed and the box stays empty.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        TypeText(folder);
        PressKey(Qt::Key_Return);
    }
    QString LanguageDriverEntry() const {
        return platform::IniFile(world.winIni()).ReadString("Borland Language Drivers", "LDPath", "<none>");
    }
    QString GroupItem() const { return platform::ProgramItemFile("Tradomo", "Tradomo"); }
    bool Ended() const { return platform::Application::Terminated(); }

    InstallerWorld world;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm2> window;
};

TEST_F(PromptWindowTest, ProposesThePathLineAndTheFolderItWasStartedFrom) {
    struct Case {
        const char* name;
        QStringList diskIni;
        QString folder;
    };
    // A leading "~" is replaced by the home folder before it is shown. Without a path line the box
    // stays empty, and the installer does not end.
    const Case cases[] = {
        {"path line", {"[ladewerk]", "path=~/tradomo", "[FILES]="}, QDir::homePath() + "/tradomo"},
        {"no path line", {"[FILES]=", "A B "}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.WriteDiskIni(c.diskIni);
        Open();
        EXPECT_EQ(window->DIR->Text(), c.folder);
        EXPECT_EQ(window->LW->Text(), world.drive());
        EXPECT_EQ(SourcePath, world.drive());
        EXPECT_EQ(DiskLines, c.diskIni);
        EXPECT_FALSE(Ended());
        // The window is destroyed before the next pass writes another DISK.INI and opens a new
        // one.
        window.reset();
    }
}

TEST_F(PromptWindowTest, LooksAsDesignedAndTabsFromTheFolderToTheButtonsAndTheDrive) {
    OpenOnDisk();
    EXPECT_EQ(window->Caption(), "Installation");
    EXPECT_EQ(window->ClientWidth(), 330);
    EXPECT_EQ(window->ClientHeight(), 189);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->Color(), platform::clBlue);
    EXPECT_EQ(window->Label1->FontColor(), platform::clWhite);
    const QPoint centre = window->screen()->availableGeometry().center();
    EXPECT_LE((window->frameGeometry().center() - centre).manhattanLength(), 8);   // the frame's margins aside
    EXPECT_EQ(window->BitBtn1->Caption(), "OK");
    EXPECT_EQ(window->BitBtn2->Caption(), "Abbruch");
    EXPECT_EQ(window->Label2->Caption(), "Installations Laufwerk:");
    EXPECT_EQ(window->Label1->Caption(), "Installationsverzeichnis:");
    // DIR stands at both ends: it has the focus on opening, and coming back to it after LW shows
    // that the tab order is a closed ring.
    const char* order[] = {"DIR", "BitBtn1", "BitBtn2", "LW", "DIR"};
    for (const char* name : order) {
        EXPECT_EQ(platform::Control::Of(Focused())->Name(), name);
        PressKey(Qt::Key_Tab);
    }
}

TEST_F(PromptWindowTest, MissingFolderDeclinedLeavesTheWindowOpenAndNothingCopied) {
    OpenOnDisk();
    dialogs.Expect(FolderQuestion, mrCancel);
    Install(world.target());
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Exists(world.target()));
    EXPECT_FALSE(Exists(world.winIni()));
    // A declined question must also leave the current folder alone, because relative input is
    // resolved against it.
    EXPECT_EQ(QDir::currentPath() + "/", world.drive());
}

TEST_F(PromptWindowTest, MissingFolderIsCreatedAndTheInstallationFinishes) {
    OpenOnDisk();
    dialogs.Expect(FolderQuestion, mrOk);
    Install(world.target());
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(Ended());
    const QString target = world.target() + "/";
    EXPECT_EQ(FileBytes(target + "MENUE.IND"), "Menü");
    // The DIR box doubles as the progress display during the copy, so afterwards it no longer
    // holds the folder that was typed.
    EXPECT_EQ(window->DIR->Text(), target + "MENUE.IND");   // the last target shown
    // The entry is written with the closing slash although the folder was typed without one.
    EXPECT_EQ(LanguageDriverEntry(), target);
    EXPECT_EQ(QDir::currentPath() + "/", target);
    QString output;
    EXPECT_TRUE(DesktopFileValid(GroupItem(), &output)) << output.toStdString();
    EXPECT_TRUE(QString::fromUtf8(FileBytes(GroupItem())).contains("Exec=\"" + target + "tradomo\"\n"));
}

TEST_F(PromptWindowTest, ExistingFolderWithTrailingSlashOrRelativeIsTakenAsAFullPath) {
    struct Case {
        const char* name;
        QString typed;
    };
    // All three spellings must end as the same full path with one slash behind it. From the drive
    // folder, "../tradomo" leads to the target beside it, and backslashes count as separators.
    const Case cases[] = {
        {"trailing slash", world.target() + "/"},
        {"relative to the start folder", "../tradomo"},
        {"Windows separators", "..\\tradomo\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(world.target());
        // A finished installation leaves the current folder inside the target, from where the
        // relative cases would be resolved wrongly in the next pass.
        QDir::setCurrent(world.drive());
        platform::Application::ResetTerminated();
        OpenOnDisk();
        Install(c.typed);   // no question: it exists
        EXPECT_TRUE(Ended());
        EXPECT_EQ(TargetPath, world.target() + "/");
        EXPECT_EQ(LanguageDriverEntry(), world.target() + "/");
        EXPECT_EQ(FileBytes(world.target() + "/MENUE.IND"), "Menü");
        window.reset();
    }
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(PromptWindowTest, EmptyFolderIsRefusedAndTheWindowStays) {
    OpenOnDisk();
    // The refusal comes before the question about creating a folder, so this is the one message
    // scripted.
    dialogs.Expect("Bitte ein Installationsverzeichnis angeben!");
    Install("");
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(Ended());
    EXPECT_FALSE(Exists(world.winIni()));
}

TEST_F(PromptWindowTest, FolderThatCannotBeCreatedShowsTheErrorBoxAndTheWindowStays) {
    OpenOnDisk();
    // The parents "fehlt" and "fehlt/auch" do not exist either. Creating the folder does not
    // create its parents, so it fails even though the question was answered with OK.
    const QString deep = world.root() + "fehlt/auch/tradomo";
    dialogs.Expect(FolderQuestion, mrOk).ExpectError("Verzeichnis kann nicht erstellt werden: " + deep);
    Install(deep);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PromptWindowTest, AbbruchAtDiskTwoKeepsDiskOneAndWritesNoEntryAndNoGroup) {
    OpenOnDisk({"[NXDISK]", "tradomo tradomo "});
    // The folder exists beforehand, so the disk prompt is the first dialog to appear.
    QDir().mkpath(world.target());
    dialogs.Expect("Bitte Tradomo Diskette:2 in Laufwerk " + world.drive() + " legen!", mrCancel);
    Install(world.target());
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(FileBytes(world.target() + "/MENUE.IND"), "Menü");
    EXPECT_FALSE(Exists(world.target() + "/tradomo"));
    // The language driver entry and the group are made after a complete copy, so a cancelled disk
    // change must leave neither.
    EXPECT_FALSE(Exists(world.winIni()));
    EXPECT_FALSE(Exists(GroupItem()));
}

TEST_F(PromptWindowTest, AbbruchOrTheCloseBoxEndsTheInstallerWithNothingInstalled) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Esc");
        // Both ways out set the same global flag, so it is cleared before the second pass.
        platform::Application::ResetTerminated();
        OpenOnDisk();
        if (closeBox) window->close();
        else PressKey(Qt::Key_Escape);
        EXPECT_TRUE(Ended());
        EXPECT_FALSE(Exists(world.target()));
        EXPECT_FALSE(Exists(world.winIni()));
        window.reset();
    }
}

TEST_F(PromptWindowTest, WithoutProgramManagerTheInstallationStillEndsWithTheEntry) {
    // Registering "progman" with an empty handler leaves nobody to carry out the group commands
    // while this object lives.
    const platform::ScopedDdeServer none("progman", {});
    OpenOnDisk();
    QDir().mkpath(world.target());
    dialogs.Expect(GroupFailed);
    Install(world.target());
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(Ended());
    // A failed group is reported but does not undo the installation: the entry is there and the
    // installer ends as usual.
    EXPECT_EQ(LanguageDriverEntry(), world.target() + "/");
}

TEST_F(PromptWindowTest, GroupCommandsNameTheProgramInTheFolderAsOneParameter) {
    world.WriteDiskIni({"path=/x"});
    Open();
    QStringList received;
    // The server records the raw command text and returns true, which counts as accepted.
    const platform::ScopedDdeServer progman("progman", [&](const QString&, const QString& text) {
        received.append(text);
        return true;
    });
    window->creategrp("/opt/tradomo/");
    // Comma, bracket and parenthesis are delimiters in the command text, so a path holding them
    // must be quoted to stay one parameter. The plain path above goes out without quotes.
    window->creategrp("/opt/a,b)]/");
    EXPECT_EQ(received, QStringList({
        "[CREATEGROUP (Tradomo,Tradomo)]\r\n[ADDITEM (/opt/tradomo/tradomo,Tradomo,,)]\r\n",
        "[CREATEGROUP (Tradomo,Tradomo)]\r\n[ADDITEM (\"/opt/a,b)]/tradomo\",Tradomo,,)]\r\n",
    }));
    // This server takes over the name while the first is still in scope. Its false return must
    // lead to the same message as a missing program manager.
    const platform::ScopedDdeServer refusing("progman", [](const QString&, const QString&) { return false; });
    dialogs.Expect(GroupFailed);
    window->creategrp("/opt/tradomo/");
    EXPECT_TRUE(dialogs.Done());
}

} // namespace
