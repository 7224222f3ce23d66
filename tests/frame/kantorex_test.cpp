/*
 * Starts the program's main window in a test installation and checks what the user would meet: the
 * dialogs in their order, the captions and status panels, the menu, the module windows and the
 * help command. A test first writes the files it needs, registers module factories and queues the
 * expected dialogs, and only then builds the window, because building it already runs the start-up
 * with its dialogs. User name, data folder, settings record and terminated flag are process-wide.
 * The fixture therefore resets the frame globals before a start, and the cursor, the program
 * starter and the terminated flag after a test.
 */
#include "frame/kantorex.h"

#include "formats/settingsfile.h"
#include "frame/aboutbox.h"
#include "frame/globals.h"
#include "frame/passworddlg.h"
#include "frame/scaleform.h"
#include "platform/core/files.h"
#include "platform/core/process.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"
#include "tests/support/tempfolders.h"
#include "tests/support/world.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

// The leading blank and the one before the exclamation mark belong to the text: a test compares
// the whole message with what was shown.
const QString CorruptMessage = QStringLiteral(" Indexdatei zerstört !");
const QString DataFolderMessage = QStringLiteral("Datenpfad nicht korrekt eingegeben!");

// A module window that counts how often its close handler runs.
class ModuleForm final : public Form {
public:
    // The handler counts through the reference it was given and leaves the close action as it came
    // in. A count of zero after the form has gone thus means that it was freed without being
    // closed.
    ModuleForm(QWidget* owner, int& closes) : Form(owner, FormStyle::MDIChild) {
        SetClientSize(300, 200);
        OnClose = [&closes](QObject*, CloseAction&) { ++closes; };
        // Comes last, so that whatever runs on creation finds the size and the close handler
        // already set.
        RunCreate();
    }
};

// What a test learns about one module: created counts the calls of the factory, owner and cursor
// hold what its latest call saw, and closes is counted by the form itself.
struct ModuleLog {
    int created = 0;
    int closes = 0;
    QWidget* owner = nullptr;
    Cursor cursor = Cursor::Default;
};

// Takes the direct entries only, in menu order and with their "&", so a test can compare a whole
// menu at once.
QStringList Captions(const MenuItem* top) {
    QStringList captions;
    for (int i = 0; i < top->Count(); ++i) captions << top->Items(i)->Caption();
    return captions;
}

// Compares the caption exactly, "&" included, and takes the first of several equal ones. A miss is
// recorded as a test failure together with the menu's name.
MenuItem* Entry(const MenuItem* top, const QString& caption) {
    for (int i = 0; i < top->Count(); ++i)
        if (top->Items(i)->Caption() == caption) return top->Items(i);
    ADD_FAILURE() << "no entry " << caption.toStdString() << " in " << top->Caption().toStdString();
    return nullptr;
}

// Each test starts the main window as the program does, in a fresh installation. The dialog script
// also ends the program on a prompt it does not expect, so a start-up that asks again and again
// fails instead of hanging.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
        : script([](const QString& message) {
              ADD_FAILURE() << message.toStdString();
              Application::Terminate();
          }) {
        // The flag belongs to the process and not to a window, so the end of one test's program
        // would otherwise carry over into the next test.
        Application::ResetTerminated();
    }

    ~MainWindowTest() override {
        // The window goes first, while the world, the script and the module table still exist; the
        // events it leaves behind are handled after that.
        window.reset();
        QApplication::processEvents();
        // Qt holds back deferred deletes when events are processed outside a running event loop,
        // so they have to be sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Screen::SetCursor(Cursor::Default);
        SetProgramStarter({});
        Application::ResetTerminated();
    }

    QString InitFile() const { return world.programFolder() + "INIT.IND"; }
    QString MenuFile() const { return world.programFolder() + "MENUE.IND"; }

    // Saves after setting the name, so a change made to SettingsRecord beforehand reaches the file
    // in the same step. It has to run before Start, which resets the globals.
    void StoreUserName(const QString& name) {
        UserName = name;
        world.SaveSettings();
    }

    // Return is enough to close the box because the OK button has the focus when it opens. Like
    // every expected dialog it must be queued before Start, in the order in which it will come up.
    void ExpectInfoBox() {
        script.ExpectModal("AboutBox", [](Form&) { PressKey(Qt::Key_Return); });
    }

    // The factory keeps a reference to the log, so the caller's log must exist for as long as
    // module commands are given.
    void RegisterModule(const QString& name, ModuleLog& log) {
        modules.Register(name, [&log](QWidget* owner) {
            ++log.created;
            log.owner = owner;
            // Sampled while the command is still running. Afterwards the cursor may be back to
            // normal, and a test could no longer tell that there was an hourglass.
            log.cursor = Screen::GetCursor();
            return new ModuleForm(owner, log.closes);
        });
    }

    // A fresh process knows nothing yet: the main window finds everything itself.
    void Start() {
        // Whatever a test left in the globals is dropped here, so a value the window shows
        // afterwards must have come from the files in the program folder.
        ResetFrameGlobals();
        // The second argument is a path inside the test folder. ProgramFolder is found from it:
        // the folder part with its closing slash, without "tradomo".
        window = std::make_unique<TKantorex>(modules, world.programFolder() + "tradomo");
        ASSERT_EQ(MainWindow, window.get());
    }

    void StartAndShow() {
        Start();
        // The released info box goes first; its deletion would take the activation along.
        SettleDeletes();
        ASSERT_TRUE(testsupport::ShowAndActivate(window.get()));
    }

    // Lets objects that were released for later deletion really go, so that a test can check that
    // they are gone.
    void SettleDeletes() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ModuleForm sets no name of its own, so a module name found here was given by the code that
    // opened the window. An empty list means that no module window is open.
    QStringList ChildNames() const {
        QStringList names;
        for (Form* child : window->MDIChildren()) names << child->Name();
        return names;
    }

    // True only while all five top menus are empty, which is the state of a start-up that stopped
    // before it read the menu.
    bool NoMenuEntries() const {
        for (const MenuItem* top : {window->Programme1, window->Daten1, window->Ausdrucke1, window->Optionen1,
                                    window->Hilfe1})
            if (top->Count() != 0) return false;
        return true;
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // files, the script and the module table outlive the window that uses them.
    testsupport::TestWorld world;
    DialogScript script;
    ModuleTable modules;
    std::unique_ptr<TKantorex> window;
};

// Four prompts follow one another: a name left with Escape, an empty one, one that is too long,
// and a valid one. None of the first three ends the loop, and the message about the length comes
// between the third and the fourth prompt.
TEST_F(MainWindowTest, UserNamePromptRepeatsUntilANameIsGivenAndStoresIt) {
    ExpectInfoBox();
    // Spares each answer the cast. The cast holds because the script runs the answer for the form
    // named "PasswordDlg".
    const auto prompt = [](std::function<void(TPasswordDlg&)> answer) {
        return [answer](Form& form) { answer(static_cast<TPasswordDlg&>(form)); };
    };
    script.ExpectModal("PasswordDlg", prompt([](TPasswordDlg& dlg) {
        EXPECT_EQ(dlg.Caption(), QString());
        EXPECT_EQ(dlg.Label1->Caption(), QString("Bitte Benutzernamen eingeben!"));
        TypeText("Anna");
        EXPECT_EQ(dlg.Password->displayText(), QString("Anna"));   // plain text, not masked
        PressKey(Qt::Key_Escape);
    }));
    script.ExpectModal("PasswordDlg", prompt([](TPasswordDlg&) { PressKey(Qt::Key_Return); }));
    script.ExpectModal("PasswordDlg", prompt([](TPasswordDlg&) {
        // One character more than the 47 that are allowed, so this is the shortest name that must
        // be refused.
        TypeText(QString(48, QChar('x')));
        PressKey(Qt::Key_Return);
    }));
    script.Expect("Der Benutzername ist zu lang (höchstens 47 Zeichen).");
    script.ExpectModal("PasswordDlg", prompt([](TPasswordDlg&) {
        TypeText("Anna Müller");
        PressKey(Qt::Key_Return);
    }));
    Start();

    EXPECT_TRUE(script.Done()) << script.Remaining().join("; ").toStdString();
    // Read back from the file and not from the global, which would also hold the name if it had
    // never been saved.
    TSettingsRecord stored;
    TSettingsImage image{};
    ReadSettings(world.programFolder(), stored, image);
    EXPECT_EQ(stored.userName, QString("Anna Müller"));
    EXPECT_EQ(stored.pictureFolder, world.pictureFolder());   // the rest of the settings stays
    EXPECT_EQ(stored.dataPath, world.dataFolder());
    EXPECT_EQ(window->Panel2->Caption(), QString("Anna Müller"));
}

TEST_F(MainWindowTest, StoredUserNameIsNotAskedForAndTheFileStaysAsItWas) {
    StoreUserName("Bert");
    // Taken after the name was stored and before the start, so the comparison below covers just
    // what the start-up does to the file.
    const QByteArray before = ReadFileBytes(InitFile());
    script.ExpectModal("AboutBox", [](Form& form) {
        auto& box = static_cast<TAboutBox&>(form);
        EXPECT_EQ(box.Label1->Caption(), QString("Tradomo"));
        // This test puts no bitmaps in place, so both picture controls stay hidden.
        EXPECT_FALSE(box.Image1->isVisible());
        EXPECT_FALSE(box.Image2->isVisible());
        EXPECT_EQ(testsupport::Focused(), box.OKButton);
        PressKey(Qt::Key_Return);
    });
    Start();

    EXPECT_TRUE(script.Done());
    EXPECT_EQ(ReadFileBytes(InitFile()), before);
    EXPECT_EQ(window->Caption(), QString("Tradomo"));
    EXPECT_EQ(window->Panel1->Caption(), QString("Tradomo V1.0"));
    EXPECT_EQ(window->Panel2->Caption(), QString("Bert"));
    EXPECT_EQ(window->Panel3->Caption(), QString("Einzelplatz"));
    EXPECT_EQ(ProgramFolder, world.programFolder());
    EXPECT_EQ(DataFolder, world.dataFolder());
    // OK released the info box.
    SettleDeletes();
    EXPECT_EQ(window->findChild<TAboutBox*>(), nullptr);
}

TEST_F(MainWindowTest, InfoBoxShowsThePicturesOfTheCurrentFolderAtTheBottomOfItsPanel) {
    StoreUserName("Bert");
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::green);
    ASSERT_TRUE(logo.save(world.programFolder() + "zolm.bmp", "BMP"));   // any letter case
    QImage company(60, 50, QImage::Format_RGB32);
    company.fill(Qt::blue);
    ASSERT_TRUE(company.save(world.programFolder() + "FIRMA.BMP", "BMP"));
    script.ExpectModal("AboutBox", [](Form& form) {
        auto& box = static_cast<TAboutBox&>(form);
        EXPECT_TRUE(box.Image1->isVisible());
        // The left edge is fixed at 8, and the top depends on the picture's height: 393 - 30 - 10
        // = 353 for the logo, which is 30 high.
        EXPECT_EQ(box.Image1->geometry(), QRect(8, 393 - 30 - 10, 40, 30));
        EXPECT_TRUE(box.Image2->isVisible());
        // This picture is aligned to the right as well, so its left edge depends on its width: 625
        // - 60 - 5 = 560, with the top at 393 - 50 - 10 = 333.
        EXPECT_EQ(box.Image2->geometry(), QRect(625 - 60 - 5, 393 - 50 - 10, 60, 50));
        // The colour tells the files apart: blue is the content of FIRMA.BMP, so the two pictures
        // have not been swapped.
        EXPECT_EQ(box.Image2->Picture().toImage().pixelColor(0, 0), QColor(Qt::blue));
        testsupport::Click(box.OKButton);
    });
    Start();
    EXPECT_TRUE(script.Done());
}

// Panel2 stands on the left, Panel1 in the centre and Panel3 on the right. The expected values use
// whole-number division, and the left panel is measured by the window's width, the other two by
// its client width.
TEST_F(MainWindowTest, StatusPanelsFollowTheWindowSize) {
    StoreUserName("Bert");
    ExpectInfoBox();
    StartAndShow();
    QMainWindow* host = window->MainWindowWidget();
    // Start-up may leave the window in another state, and the sizes set below are meant for a
    // normal one.
    window->SetWindowState(WindowState::Normal);

    struct Size { int width, height; };
    // 643 is not divisible by four, so the order of the steps shows. 643 / 4 is 160 and the right
    // panel begins at 160 * 3 + 5 = 485; multiplying first would give 482 + 5 = 487.
    for (const Size size : {Size{1000, 700}, Size{643, 480}}) {
        host->resize(size.width, size.height);
        QApplication::processEvents();
        // The formulas below start from this width, so the test stops here if the resize did not
        // take effect.
        ASSERT_EQ(window->ClientWidth(), size.width);
        // The strip takes 26 pixels and a panel 25 of them, which leaves one free pixel row below
        // the panels.
        const int top = window->ClientHeight() - 26;
        const int cw = size.width;
        EXPECT_EQ(window->Panel2->geometry(), QRect(3, top, window->Width() / 4 - 4, 25)) << cw;
        EXPECT_EQ(window->Panel1->geometry(), QRect(cw / 4 + 4, top, cw / 2 - 2, 25)) << cw;
        EXPECT_EQ(window->Panel3->geometry(), QRect(cw / 4 * 3 + 5, top, cw / 4 - 6, 25)) << cw;
        EXPECT_TRUE(window->Panel1->isVisible());
        EXPECT_EQ(StatusStripHeight(), 26);
    }
    // 1000 pixels: the centre panel begins at 254 and is 498 wide, the right one at 755, 244 wide.
    host->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(window->Panel1->Left(), 254);
    EXPECT_EQ(window->Panel1->Width(), 498);
    EXPECT_EQ(window->Panel3->Left(), 755);
    EXPECT_EQ(window->Panel3->Width(), 244);
}

// Checks the folder test alone first, on folders with different contents, and then a whole start
// with a data path that does not exist.
TEST_F(MainWindowTest, InvalidDataFolderAsksForTheSettings) {
    struct Case {
        const char* name;
        QStringList tables;   // what the data folder holds
        bool valid;
    };
    const Case cases[] = {
        {"both tables", {"ADRESSEN.DB", "OBJEKT.DB"}, true},
        {"both in lower case", {"adressen.db", "objekt.db"}, true},
        {"addresses only", {"ADRESSEN.DB"}, false},
        {"objects only", {"OBJEKT.DB"}, false},
        {"none", {}, false},
    };
    testsupport::TempFolder folder;
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a folder of its own, numbered from 1, so the tables of an earlier case
        // cannot make a later one valid.
        const QString data = QString::fromStdString(folder.slashed()) + QString::number(++n);
        ASSERT_TRUE(QDir().mkpath(data));
        // One byte is enough as content: the folder counts as valid by the presence of the two
        // files, not by what is in them.
        for (const QString& table : c.tables) WriteFileAtomically(data + "/" + table, "x");
        // The data path without "/", as a user may type it.
        DataFolder = data;
        EXPECT_EQ(DataFolderValid(), c.valid) << c.name;
        DataFolder = data + "/";
        EXPECT_EQ(DataFolderValid(), c.valid) << c.name;
    }

    ModuleLog settings;
    RegisterModule(ModuleName::Initialisierung, settings);
    // Set before StoreUserName, which writes it to the file. The start then reads it back and adds
    // the slash that is missing here.
    SettingsRecord.dataPath = world.programFolder() + "Fehlt";
    StoreUserName("Bert");
    ExpectInfoBox();
    // Follows the info box. After the message the settings module opens by itself, once and with
    // the main window as owner.
    script.Expect(DataFolderMessage);
    StartAndShow();

    EXPECT_TRUE(script.Done()) << script.Remaining().join("; ").toStdString();
    EXPECT_EQ(DataFolder, world.programFolder() + "Fehlt/");
    EXPECT_EQ(settings.created, 1);
    EXPECT_EQ(settings.owner, window.get());
    EXPECT_EQ(ChildNames(), QStringList{"Initialisierung"});
}

TEST_F(MainWindowTest, DataFolderEndsWithOneSlashAfterStart) {
    struct Case {
        QString dataPath;
        QString dataFolder;
    };
    const Case cases[] = {
        {"", "/"},   // the root folder
        {"/srv/tradomo/Daten", "/srv/tradomo/Daten/"},
        {"/srv/tradomo/Daten/", "/srv/tradomo/Daten/"},
    };
    for (const Case& c : cases) {
        // The old window must go before the next one is built. The assignment in Start would build
        // the new one first and free the old one afterwards, so that two main windows would exist
        // for a time.
        window.reset();
        SettingsRecord.dataPath = c.dataPath;
        StoreUserName("Bert");
        // Only the info box is queued although none of these folders is valid: the message about
        // the data folder does not come while the window is being built, and this test goes no
        // further.
        ExpectInfoBox();
        Start();
        EXPECT_EQ(DataFolder, c.dataFolder) << c.dataPath.toStdString();
        EXPECT_FALSE(DataFolderValid());
    }
    EXPECT_TRUE(script.Done());
}

// Opening another module frees the one that is open, so at each step the list of children holds at
// most one name. The steps build on each other, each starting from the window the one before left
// open.
TEST_F(MainWindowTest, ModuleCommandsKeepOneModuleWindowOpen) {
    ModuleLog articles, addresses, archive;
    RegisterModule(ModuleName::Artikelstamm, articles);
    RegisterModule(ModuleName::Adressen, addresses);
    RegisterModule(ModuleName::Archivierung, archive);
    StoreUserName("Bert");
    ExpectInfoBox();
    StartAndShow();

    window->ArtikelstammClick(nullptr);
    EXPECT_EQ(ChildNames(), QStringList{"Artikelstamm"});
    EXPECT_EQ(articles.owner, window.get());
    // A QPointer turns null as soon as its object is destroyed, which is how the test sees that
    // the window was freed and not just hidden.
    QPointer<Form> article = window->MDIChildren().value(0);

    window->AdressenClick(nullptr);
    EXPECT_TRUE(article.isNull());                 // freed at once ...
    EXPECT_EQ(articles.closes, 0);                 // ... without its close handler
    EXPECT_EQ(ChildNames(), QStringList{"Adressen"});
    QPointer<Form> address = window->MDIChildren().value(0);

    // The open module's command brings it back maximised instead of making a second window.
    address->SetWindowState(WindowState::Normal);
    // The window was set to normal just before, so the maximised state found below can only come
    // from this second command.
    window->AdressenClick(nullptr);
    EXPECT_EQ(addresses.created, 1);
    EXPECT_EQ(ChildNames(), QStringList{"Adressen"});
    EXPECT_EQ(address->GetWindowState(), WindowState::Maximized);

    // Activating restores it to normal; an unknown name frees every module window.
    EXPECT_TRUE(window->ActivateModuleWindow("Adressen"));
    EXPECT_EQ(address->GetWindowState(), WindowState::Normal);
    // Differs from the open window's name in the first letter only. It therefore counts as
    // unknown, and the call frees the address window and returns false.
    EXPECT_FALSE(window->ActivateModuleWindow("adressen"));   // names are compared exactly
    EXPECT_TRUE(address.isNull());
    EXPECT_EQ(addresses.closes, 0);

    // A module that is not registered yet does nothing, and the open window stays.
    window->ArtikelstammClick(nullptr);
    window->AuftragClick(nullptr);
    window->DruckenClick(nullptr);
    EXPECT_EQ(ChildNames(), QStringList{"Artikelstamm"});

    // The archive window is made under the hourglass.
    EXPECT_EQ(articles.cursor, Cursor::Default);
    // The earlier check on the article window is the counterpart: its factory ran under the
    // default cursor, so the hourglass belongs to this command and not to module commands in
    // general.
    window->ArchivierungClick(nullptr);
    EXPECT_EQ(archive.cursor, Cursor::HourGlass);
    EXPECT_EQ(ChildNames(), QStringList{"Archivierung"});
}

TEST_F(MainWindowTest, MenuEntriesComeFromTheMenuFile) {
    // A line holds a command number, a second number and the caption; a blank line moves on to the
    // next top menu. Two blank lines in a row therefore leave Ausdrucke1 empty, and what follows
    // the fifth menu is ignored. A 0 in the middle leaves the entry out, as with "Nicht da". Only
    // the first two commas separate, so "&Listen, alle" keeps its own comma.
    WriteTextFile(MenuFile(), {
        "110,1,&Adressen",
        "0,2,-",
        "999,3,&Beenden",
        "",
        "500,1,&Unbekannt",
        "113,0,Nicht da",
        "113,2,&Listen, alle",
        "",
        "",
        "107,1,&Initialisierung",
        "",
        "200,1,&Hilfe",
        "",
        "110,1,Zu viel",
    });
    ModuleLog addresses;
    RegisterModule(ModuleName::Adressen, addresses);
    int printed = 0;
    modules.PrintList = [&printed] { ++printed; };
    StoreUserName("Bert");
    ExpectInfoBox();
    StartAndShow();

    EXPECT_EQ(Captions(window->Programme1), (QStringList{"&Adressen", "-", "&Beenden"}));
    EXPECT_EQ(Captions(window->Daten1), (QStringList{"&Unbekannt", "&Listen, alle"}));
    EXPECT_EQ(Captions(window->Ausdrucke1), QStringList{});
    EXPECT_EQ(Captions(window->Optionen1), QStringList{"&Initialisierung"});
    EXPECT_EQ(Captions(window->Hilfe1), QStringList{"&Hilfe"});
    EXPECT_TRUE(window->Programme1->Items(1)->Action()->isSeparator());
    // The shortcut comes with command 999 and is not written in the menu file; the address entry
    // below has none.
    EXPECT_EQ(window->Programme1->Items(2)->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(window->Programme1->Items(0)->ShortCut(), QKeySequence());

    Entry(window->Programme1, "&Adressen")->Action()->trigger();
    EXPECT_EQ(ChildNames(), QStringList{"Adressen"});
    // Command 113 runs PrintList from the module table and opens no window.
    Entry(window->Daten1, "&Listen, alle")->Action()->trigger();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(ChildNames(), QStringList{"Adressen"});   // printing frees no module window
    // 500 stands for no command: the entry is shown all the same, but choosing it changes nothing.
    Entry(window->Daten1, "&Unbekannt")->Action()->trigger();
    EXPECT_EQ(ChildNames(), QStringList{"Adressen"});
    EXPECT_TRUE(window->Visible());

    // The key press below goes to the active window, so the main window is activated again after
    // the module window was opened.
    ASSERT_TRUE(testsupport::ShowAndActivate(window.get()));
    // Goes by the keyboard where the entries above were triggered directly, so the shortcut itself
    // is tested. It ends the program and hides the window.
    PressKey(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(Application::Terminated());
    EXPECT_FALSE(window->Visible());
}

TEST_F(MainWindowTest, HelpCommandOpensTheHelpDocument) {
    struct Case {
        const char* name;
        bool writeInstalled;
        QString documentOnDisk;   // empty: none
        QString program;
        QString document;
    };
    testsupport::TempFolder bin;
    const QString folder = world.programFolder();
    // The case with a document on disk stands last because nothing removes that file again.
    // Without one, the command still passes the name archiv.wri in small letters.
    const Case cases[] = {
        {"with Write", true, "", "write.exe", folder + "archiv.wri"},
        {"without Write", false, "", "xdg-open", folder + "archiv.wri"},
        {"document in capitals", false, "ARCHIV.WRI", "xdg-open", folder + "ARCHIV.WRI"},
    };
    StoreUserName("Bert");
    ExpectInfoBox();
    Start();
    const QByteArray path = qgetenv("PATH");
    for (const Case& c : cases) {
        QStringList started;
        // Records program and arguments in one list instead of starting anything. Since it reports
        // failure and no message is queued, an error box would fail the test.
        SetProgramStarter([&started](const QString& program, const QStringList& arguments) {
            started << program << arguments;
            return false;   // a failed start is not reported
        });
        const QString fake = QString::fromStdString(bin.slashed()) + "write.exe";
        // All cases share this folder, so the program left by the first case has to go before the
        // ones without it.
        QFile::remove(fake);
        if (c.writeInstalled) {
            WriteFileAtomically(fake, "#!/bin/sh\n");
            // A search along PATH takes only files that may be executed, so the script needs this
            // permission to be found.
            QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The test folder goes in front of the usual path, which stays usable behind it.
        qputenv("PATH", QByteArray(bin.slashed().c_str()) + ":" + path);
        if (!c.documentOnDisk.isEmpty()) WriteFileAtomically(folder + c.documentOnDisk, "Hilfe");

        window->HilfedruckClick(nullptr);

        // Restored before the check, so that neither the next case nor a later test finds the test
        // folder in the path.
        qputenv("PATH", path);
        EXPECT_EQ(started, (QStringList{c.program, c.document})) << c.name;
    }
    EXPECT_TRUE(script.Done());
}

TEST_F(MainWindowTest, WithoutTheMenuFileTheStartUpStopsAfterTheSettings) {
    ModuleLog settings;
    RegisterModule(ModuleName::Initialisierung, settings);
    ASSERT_TRUE(QFile::remove(MenuFile()));
    // Neither an info box nor a name prompt is queued, although no user name is stored: the
    // start-up stops before both. The settings have been read by then, which is why the window
    // already has its title while Panel1 keeps "KANTOREX".
    script.ExpectError("Datei nicht gefunden: " + MenuFile());
    script.Expect(DataFolderMessage);
    StartAndShow();

    EXPECT_TRUE(script.Done()) << script.Remaining().join("; ").toStdString();
    EXPECT_EQ(window->Caption(), QString("Tradomo"));
    EXPECT_TRUE(NoMenuEntries());
    EXPECT_EQ(window->Panel1->Caption(), QString("KANTOREX"));
    // The stop comes before the data folder is taken over. The empty folder is not valid, so the
    // message appears and the settings module opens.
    EXPECT_EQ(DataFolder, QString());
    EXPECT_EQ(settings.created, 1);
    EXPECT_TRUE(window->Visible());
}

TEST_F(MainWindowTest, WithoutTheSettingsFileTheWindowStillRuns) {
    ModuleLog settings;
    RegisterModule(ModuleName::Initialisierung, settings);
    ASSERT_TRUE(QFile::remove(InitFile()));
    script.ExpectError("Datei nicht gefunden: " + InitFile());
    script.Expect(DataFolderMessage);
    StartAndShow();

    EXPECT_TRUE(script.Done()) << script.Remaining().join("; ").toStdString();
    // The start-up stops one step earlier than without the menu file: here even the window's title
    // keeps its first value.
    EXPECT_EQ(window->Caption(), QString("KANTOREX"));
    EXPECT_TRUE(NoMenuEntries());
    EXPECT_EQ(window->Panel1->Caption(), QString("KANTOREX"));
    EXPECT_EQ(settings.created, 1);
    // The failed start must not leave a new settings file behind.
    EXPECT_FALSE(QFile::exists(InitFile()));
}

TEST_F(MainWindowTest, CorruptSettingsEndTheProgramWithoutAskingForTheUserName) {
    // Two damaged slots, and no user name stored: the prompt must not come up at all.
    QByteArray bytes = ReadFileBytes(InitFile());
    // Slots are counted from 1 and are 50 bytes long, so the changed bytes are at (9 - 1) * 50 + 1
    // = 401 and (12 - 1) * 50 + 1 = 551. Flipping one bit makes sure that the byte differs,
    // whatever it was.
    for (const int slot : {9, 12}) bytes[(slot - 1) * 50 + 1] = static_cast<char>(bytes[(slot - 1) * 50 + 1] ^ 0x40);
    WriteFileAtomically(InitFile(), bytes);
    ModuleLog settings;
    RegisterModule(ModuleName::Initialisierung, settings);
    script.Expect(CorruptMessage);
    Start();
    // Shown directly and not through StartAndShow, which insists on an active window. The program
    // is already ending, and showing it must bring up neither the message about the data folder
    // nor the settings module.
    window->Show();
    QApplication::processEvents();

    EXPECT_TRUE(script.Done());
    // Two slots are damaged, yet the message comes once.
    EXPECT_EQ(script.ShownTexts(), QStringList{CorruptMessage});
    EXPECT_TRUE(Application::Terminated());
    EXPECT_EQ(Application::Run(), 0);   // returns at once
    EXPECT_EQ(settings.created, 0);
    // The damaged file must stay byte for byte as it was, so nothing may be saved on the way out.
    EXPECT_EQ(ReadFileBytes(InitFile()), bytes);
}

} // namespace
