/*
 * Drives the settings window the way a user does: a typical test saves a settings file, starts the
 * main window, opens the settings from its menu, answers the scripted login prompt and then types
 * and clicks. Results are checked in places that may differ on purpose: the globals in memory, the
 * INIT.IND file and the visible controls. The fixture owns the test world and the main window, but
 * only watches the settings window, which releases itself. That release waits for the event loop,
 * so posted deletions are flushed before a window counts as closed.
 */
#include "frame/initialisierung.h"

#include "formats/settingsfile.h"
#include "frame/globals.h"
#include "frame/kantorex.h"
#include "frame/modules.h"
#include "platform/core/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"
#include "platform/ui/menus.h"
#include "tests/support/keys.h"
#include "tests/support/world.h"

#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace platform;
using testsupport::Click;
using testsupport::PressKey;
using testsupport::ScriptedDialogs;
using testsupport::TypeText;

namespace {

const QString PasswordQuestion = QStringLiteral("Bitte Passwort eingeben");
const QString OldQuestion = QStringLiteral("Bitte altes Passwort eingeben");
const QString NewQuestion = QStringLiteral("Bitte neues Passwort eingeben");
const QString RepeatQuestion = QStringLiteral("Bitte neues Passwort erneut eingeben");
const QString DataPathWrong = QStringLiteral("Datenpfad nicht korrekt eingegeben!");

// How the user leaves a prompt: OK (Enter), Abbrechen (Esc), or the window's close box.
enum class Leave { Ok, Cancel, CloseBox };

// Queues one expected password dialog; the checks and the typing happen when it opens. The handler
// captures by value because it runs after this function has returned. For CloseBox it types the
// entry and returns without pressing a key, so the entry is there but was never confirmed.
void ExpectPrompt(ScriptedDialogs& script, const QString& question, const QString& entry, Leave leave = Leave::Ok) {
    script.ExpectModal(QStringLiteral("PasswordDlg"), [=](Form& dialog) {
        EXPECT_EQ(dialog.findChild<Label*>(QStringLiteral("Label1"))->Caption(), question);
        auto* edit = dialog.findChild<Edit*>(QStringLiteral("Password"));
        EXPECT_EQ(edit->PasswordChar(), QLatin1Char('*'));
        testsupport::TypeInto(edit, entry);
        if (leave == Leave::Ok) PressKey(Qt::Key_Return);
        else if (leave == Leave::Cancel) PressKey(Qt::Key_Escape);
    });
}

// Replaces the whole text of an edit as a user does: select all, type.
void Retype(Edit* edit, const QString& text) {
    // Typing an empty text only moves the focus into the edit. The keys that follow go to whatever
    // has the focus, so this must come first. With an empty text the edit ends up cleared.
    testsupport::TypeInto(edit, QString());
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    TypeText(text);
}

// Tests compare the whole file before and after an action, which also catches a change in a field
// they don't name. The folder must end with a slash, as the file name is appended directly.
QByteArray SettingsFileBytes(const QString& programFolder) {
    return ReadFileBytes(programFolder + QStringLiteral("INIT.IND"));
}

// Reads the file afresh into a local record, so that a test can tell what was really written from
// what only sits in the global SettingsRecord.
TSettingsRecord StoredSettings(const QString& programFolder) {
    TSettingsRecord record;
    TSettingsImage image{};
    ReadSettings(programFolder, record, image);
    return record;
}

// The controls of each access level, in the order of the window.
const char* const LevelOneControls[] = {"RadioGroup1", "RadioGroup2", "RadioGroup3", "GroupBox11", "GroupBox12",
                                        "Button1",     "Button2",     "Button3",     "BitBtn1",    "BitBtn2"};
// The levels build on each other: level 2 shows these besides the controls of level one, and level
// 3 shows all three groups.
const char* const LevelTwoControls[] = {"GroupBox2", "GroupBox1", "GroupBox10"};
const char* const LevelThreeControls[] = {"GroupBox9", "GroupBox6", "RadioGroup5", "GroupBox8"};

// The helpers depend on an order: SetPasswords before Start, because the main window reads the
// file when it starts; Start before Open, which needs the menu; and Open before Get, EditOf,
// ChooseItem and Press, which work on the window it found.
class SettingsWindowTest : public ::testing::Test {
protected:
    // The name has to be set before saving. Later tests count on "Anna", both as the name the
    // window shows and as the value that a refused OK must leave alone.
    void SetUp() override {
        UserName = QStringLiteral("Anna");
        world.SaveSettings();
    }
    // The main window is destroyed here and not along with the fixture, so that deletions still
    // waiting can be carried out before the test ends.
    void TearDown() override {
        main.reset();
        Flush();
    }

    // Windows that released themselves go once control is back in the event loop.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Changes the record in memory and the file together, so that a program started afterwards
    // finds the same passwords in both.
    void SetPasswords(const QString& one, const QString& two, const QString& three) {
        SettingsRecord.password1 = one;
        SettingsRecord.password2 = two;
        SettingsRecord.password3 = three;
        world.SaveSettings();
    }

    // Registers the settings module alone. The factory hands out a plain pointer: the window gets
    // the main window as its owner and releases itself when closed, so no test may delete it.
    static ModuleTable Modules() {
        ModuleTable modules;
        modules.Register(ModuleName::Initialisierung, [](QWidget* owner) { return new TInitialisierung(owner); });
        return modules;
    }

    // Starts the program with the info box confirmed; the data folder is valid.
    void Start() {
        // The info box is modal, so its answer must be queued before the main window is built and
        // shown.
        ScriptedDialogs script;
        script.ExpectModal(QStringLiteral("AboutBox"), [](Form&) { PressKey(Qt::Key_Return); });
        main = std::make_unique<TKantorex>(Modules(), world.programFolder() + QStringLiteral("tradomo"));
        ASSERT_TRUE(testsupport::ShowAndActivate(main.get()));
    }

    // Searches the five top menus by caption, so the tests don't depend on which of them holds the
    // entry. The caption includes the "&" of the keyboard shortcut. Submenus are not searched;
    // without a match the result is null.
    MenuItem* SettingsEntry() const {
        for (MenuItem* top : {main->Programme1, main->Daten1, main->Ausdrucke1, main->Optionen1, main->Hilfe1})
            for (int i = 0; i < top->Count(); ++i)
                if (top->Items(i)->Caption() == QStringLiteral("&Initialisierung")) return top->Items(i);
        return nullptr;
    }

    // Optionen → Initialisierung with the login answered; the window if it stayed open.
    TInitialisierung* Open(const QString& entry, Leave leave = Leave::Ok, const QString& message = {}) {
        {
            // Everything that will pop up has to be queued before the click, since the login runs
            // modally inside Click. A message, if given, is expected after the prompt is answered.
            ScriptedDialogs script;
            ExpectPrompt(script, PasswordQuestion, entry, leave);
            if (!message.isEmpty()) script.Expect(message);
            MenuItem* item = SettingsEntry();
            EXPECT_TRUE(item);
            if (item) item->Click();
        }
        // After a refused login the window closes itself, but it stays among the child windows
        // until its deferred deletion has run. Without this step the lookup below could return a
        // window that is about to vanish.
        Flush();
        window = Window();
        if (window) {
            EXPECT_TRUE(testsupport::ShowAndActivate(window));
        }
        return window;
    }

    // Returns the first settings window among the MDI children, or null if none is open. It can be
    // called while the login prompt is still up.
    TInitialisierung* Window() const {
        for (Form* child : main->MDIChildren())
            if (auto* settings = qobject_cast<TInitialisierung*>(child)) return settings;
        return nullptr;
    }

    template <class T = QWidget>
    T* Get(const char* name) const {
        // A missing window or control is recorded as a failure under its name and gives null.
        T* found = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_TRUE(found) << name;
        return found;
    }
    Edit* EditOf(const char* name) const { return Get<Edit>(name); }

    // Clicks the round knob of a radio group's item, where a user clicks.
    void ChooseItem(const char* group, int item) {
        QWidget* button = Get<RadioGroup>(group)->ItemButton(item);
        Click(button, QPoint(6, button->height() / 2));
    }

    // Presses a button of the settings window; true when the window closed.
    bool Press(const char* name) {
        // The window pointer clears itself when its object is deleted, and a closed window is
        // deleted only by the flush. Without the flush a window that has just closed would still
        // be reported as open.
        Click(Get(name));
        Flush();
        return window.isNull();
    }

    // Members are destroyed in reverse order, so the world, declared first, outlives the main
    // window that works in its folders.
    testsupport::TestWorld world;
    std::unique_ptr<TKantorex> main;
    // Does not own the window; it turns null by itself when the window is deleted, which is how
    // Press notices the closing.
    QPointer<TInitialisierung> window;
};

// The entry is compared with the passwords from level 1 upwards and the first match decides.
// "gleich" as password one and three therefore gives level 1.
TEST_F(SettingsWindowTest, LoginDecidesTheAccessLevelAndWhatTheWindowShows) {
    struct Row {
        const char* name;
        const char* one;
        const char* two;
        const char* three;
        const char* entry;
        int level;
    };
    // An empty password is an ordinary one that an empty entry matches. In the last row the empty
    // entry fails against "eins" and "zwei" and so arrives at level 3.
    const Row rows[] = {
        {"empty password one opens level one on an empty entry", "", "zwei", "drei", "", 1},
        {"level two", "eins", "zwei", "drei", "zwei", 2},
        {"level three", "eins", "zwei", "drei", "drei", 3},
        {"the lower of two equal passwords wins", "gleich", "zwei", "gleich", "gleich", 1},
        {"an empty level three is reached by an empty entry", "eins", "zwei", "", "", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetPasswords(row.one, row.two, row.three);
        Start();
        ASSERT_TRUE(Open(QString::fromUtf8(row.entry)));
        EXPECT_EQ(AccessLevel, row.level);
        EXPECT_EQ(CurrentPassword, QString::fromUtf8(row.entry));
        // A control counts as visible only if its parents are too, so these checks rely on Open
        // having shown the window.
        for (const char* name : LevelOneControls) EXPECT_TRUE(Get(name)->isVisible()) << name;
        for (const char* name : LevelTwoControls) EXPECT_EQ(Get(name)->isVisible(), row.level >= 2) << name;
        for (const char* name : LevelThreeControls) EXPECT_EQ(Get(name)->isVisible(), row.level >= 3) << name;
        EXPECT_TRUE(Press("BitBtn2"));
        // Each row needs a new start, because the passwords are meant to come from the file that
        // the row has just saved.
        main.reset();
        Flush();
    }
}

// The successful login at level 2 comes first so that the failed ones have a level and a password
// to preserve.
TEST_F(SettingsWindowTest, LoginThatFailsClosesTheWindowAndKeepsTheLevel) {
    SetPasswords(QStringLiteral("Eins"), QStringLiteral("zwei"), QStringLiteral("drei"));
    Start();
    ASSERT_TRUE(Open(QStringLiteral("zwei")));
    ASSERT_TRUE(Press("BitBtn2"));

    // The message is expected only for a wrong entry. The two attempts that follow type the right
    // password and still get no window, and they end without a message.
    EXPECT_FALSE(Open(QStringLiteral("eins"), Leave::Ok, QStringLiteral("Falsches Passwort !")));   // case counts
    EXPECT_EQ(AccessLevel, 2);
    EXPECT_FALSE(Open(QStringLiteral("Eins"), Leave::Cancel));
    EXPECT_FALSE(Open(QStringLiteral("Eins"), Leave::CloseBox));   // typed, but not confirmed
    EXPECT_EQ(AccessLevel, 2);
    EXPECT_EQ(CurrentPassword, QStringLiteral("zwei"));
}

// The state has to be examined while the prompt is open, so the handler is written out here
// instead of using Open, which looks at the window only after the login.
TEST_F(SettingsWindowTest, NothingOfTheWindowShowsWhileThePasswordIsAsked) {
    SetPasswords(QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei"));
    Start();
    {
        ScriptedDialogs script;
        script.ExpectModal(QStringLiteral("PasswordDlg"), [this](Form& dialog) {
            TInitialisierung* asking = Window();
            ASSERT_TRUE(asking);
            EXPECT_FALSE(asking->isVisible());
            EXPECT_FALSE(asking->SubWindow()->isVisible());
            testsupport::TypeInto(dialog.findChild<Edit*>(QStringLiteral("Password")), QStringLiteral("eins"));
            PressKey(Qt::Key_Return);
        });
        SettingsEntry()->Click();
    }
    // Once the login is done the window shows by itself, maximised, with level one's controls only.
    window = Window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->SubWindow()->isMaximized());
    EXPECT_EQ(main->ActiveMDIChild(), window);
    EXPECT_TRUE(Get("RadioGroup1")->isVisible());
    EXPECT_FALSE(Get("GroupBox2")->isVisible());
    // The keyboard focus starts on the first choice of the first group, so that the window can be
    // used without the mouse.
    EXPECT_EQ(testsupport::Focused(), Get<RadioGroup>("RadioGroup1")->ItemButton(0));
}

TEST_F(SettingsWindowTest, ShowsTheStoredSettingsWithGroupBox6AsStatuszeile) {
    // The third password is empty, so an empty entry passes "a" and "b" by and reaches level 3,
    // where all the controls are visible.
    SetPasswords(QStringLiteral("a"), QStringLiteral("b"), QString());
    Start();
    ASSERT_TRUE(Open(QString()));
    ASSERT_EQ(AccessLevel, 3);

    EXPECT_EQ(window->Caption(), QStringLiteral("Initialisierung"));
    EXPECT_EQ(Get<GroupBox>("GroupBox6")->Caption(), QStringLiteral("Statuszeile"));
    EXPECT_EQ(Get<RadioGroup>("RadioGroup1")->ItemIndex(), 0);
    EXPECT_EQ(Get<RadioGroup>("RadioGroup3")->ItemIndex(), 1);
    EXPECT_EQ(Get<RadioGroup>("RadioGroup5")->ItemIndex(), 1);
    EXPECT_EQ(EditOf("Edit1")->Text(), QStringLiteral("5"));
    EXPECT_EQ(EditOf("Edit2")->Text(), QStringLiteral("Anna"));
    EXPECT_EQ(EditOf("Edit6")->Text(), QStringLiteral("Einzelplatz"));
    EXPECT_EQ(EditOf("Edit8")->Text(), QStringLiteral("1.0"));
    EXPECT_EQ(EditOf("Edit9")->Text(), QStringLiteral("Tradomo"));
    EXPECT_EQ(EditOf("Edit10")->Text(), QStringLiteral("40"));
    EXPECT_EQ(EditOf("Edit11")->Text(), SettingsRecord.dataPath);
    EXPECT_EQ(Get<Label>("Label4")->Caption(), world.pictureFolder());
    EXPECT_EQ(window->Font().family(), QFont(QStringLiteral("Times New Roman")).family());
    EXPECT_TRUE(window->Font().bold());
}

TEST_F(SettingsWindowTest, LoginScalesTheWindowToTheAreaAboveTheStatusPanels) {
    Start();
    ASSERT_TRUE(Open(QString()));
    // The strip is everything from the top of the status panels down to the lower edge of the main
    // window. With a client height of 600 and panels starting at 575 it is 25, and a window 560
    // high has 560 - 25 - 5 = 530 left.
    const int strip = main->ClientHeight() - main->Panel3->Top();
    const int freeWidth = window->ClientWidth();
    const int freeHeight = window->ClientHeight() - strip - 5;
    // Abbruch is the rightmost and lowest control.
    const QWidget* last = Get("BitBtn2");
    const int right = last->x() + last->width();
    const int bottom = last->y() + last->height();
    EXPECT_LE(right, freeWidth);
    EXPECT_LE(bottom, freeHeight);
    // It is enough that one direction is filled, because the other may have room to spare. Two
    // pixels are allowed for rounding. Without this check a window that was never enlarged would
    // pass.
    EXPECT_TRUE(freeWidth - right <= 2 || freeHeight - bottom <= 2) << right << "x" << bottom;
}

TEST_F(SettingsWindowTest, FocusedEditIsAquaAndLeavingPaintsAllEditsWhite) {
    Start();
    ASSERT_TRUE(Open(QString()));
    Edit* path = EditOf("Edit11");
    // Typing nothing just gives the edit the focus, which is what changes its colour; Tab then
    // takes the focus away again.
    testsupport::TypeInto(path, QString());
    EXPECT_EQ(path->Color(), clAqua);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(path->Color(), clWindow);
}

TEST_F(SettingsWindowTest, OkStoresTheLengthsWithinTheirLimits) {
    struct Row {
        const char* typed;
        const char* stored;
    };
    // Only the upper end is limited: 25 becomes 20 and 45 becomes 40, while -3 is stored as typed.
    // An empty field is stored as 0 and is not an error.
    const Row numberRows[] = {{"25", "20"}, {"20", "20"}, {"", "0"}, {"-3", "-3"}, {"7", "7"}};
    const Row descriptionRows[] = {{"45", "40"}, {"40", "40"}, {"", "0"}, {"-3", "-3"}, {"41", "40"}};
    SetPasswords(QStringLiteral("eins"), QString(), QStringLiteral("drei"));   // level 2 on an empty entry
    Start();
    // Row i of both tables is tested with one OK. OK closes the window, so it is opened anew for
    // each row within the same program run.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(std::string(numberRows[i].typed) + " / " + descriptionRows[i].typed);
        ASSERT_TRUE(Open(QString()));
        ASSERT_EQ(AccessLevel, 2);
        Retype(EditOf("Edit1"), QString::fromLatin1(numberRows[i].typed));
        Retype(EditOf("Edit10"), QString::fromLatin1(descriptionRows[i].typed));
        ASSERT_TRUE(Press("BitBtn1"));
        const TSettingsRecord stored = StoredSettings(world.programFolder());
        EXPECT_EQ(stored.articleNumberLength, QString::fromLatin1(numberRows[i].stored));
        EXPECT_EQ(stored.descriptionLength, QString::fromLatin1(descriptionRows[i].stored));
        EXPECT_EQ(SettingsRecord.articleNumberLength, QString::fromLatin1(numberRows[i].stored));
    }
}

TEST_F(SettingsWindowTest, LengthThatIsNoNumberStopsOkBeforeAnythingIsTaken) {
    SetPasswords(QStringLiteral("eins"), QString(), QStringLiteral("drei"));
    Start();
    ASSERT_TRUE(Open(QString()));
    const QByteArray before = SettingsFileBytes(world.programFolder());
    // The valid new name is there to prove the order: if OK took over the fields before converting
    // the lengths, UserName would already be "Berta" when "zwölf" fails.
    Retype(EditOf("Edit2"), QStringLiteral("Berta"));
    Retype(EditOf("Edit1"), QStringLiteral("zwölf"));
    {
        ScriptedDialogs script;
        script.ExpectError(QStringLiteral("'zwölf' ist kein gültiger Integerwert"));
        EXPECT_FALSE(Press("BitBtn1"));
    }
    EXPECT_EQ(UserName, QStringLiteral("Anna"));
    EXPECT_EQ(SettingsFileBytes(world.programFolder()), before);
}

TEST_F(SettingsWindowTest, OkWritesTheShownSettingsAndRefreshesTheStatusPanels) {
    SetPasswords(QStringLiteral("eins"), QStringLiteral("zwei"), QString());
    Start();
    const QString caption = main->Caption();
    ASSERT_TRUE(Open(QString()));
    ASSERT_EQ(AccessLevel, 3);
    // The index of the chosen item is stored unchanged: RadioGroup2 goes to vatMode, RadioGroup3
    // to bookingType and RadioGroup5 to multiUser.
    ChooseItem("RadioGroup2", 1);
    ChooseItem("RadioGroup3", 2);
    ChooseItem("RadioGroup5", 0);
    Retype(EditOf("Edit2"), QStringLiteral("Jürgen"));
    Retype(EditOf("Edit6"), QStringLiteral("Mehrplatz Büro"));
    Retype(EditOf("Edit8"), QStringLiteral("2.1"));
    Retype(EditOf("Edit9"), QStringLiteral("Neuname"));
    // Typed without the closing "/".
    const QString dataPath = world.dataFolder().chopped(1);
    Retype(EditOf("Edit11"), dataPath);

    ASSERT_TRUE(Press("BitBtn1"));

    const TSettingsRecord stored = StoredSettings(world.programFolder());
    EXPECT_EQ(stored.vatMode, 1);
    EXPECT_EQ(stored.bookingType, 2);
    EXPECT_EQ(stored.multiUser, 0);
    EXPECT_EQ(stored.userName, QStringLiteral("Jürgen"));
    EXPECT_EQ(stored.statusText, QStringLiteral("Mehrplatz Büro"));
    EXPECT_EQ(stored.version, QStringLiteral("2.1"));
    EXPECT_EQ(stored.programName, QStringLiteral("Neuname"));
    // The file keeps the path as typed. Only the global DataFolder, checked below, gets the
    // closing slash.
    EXPECT_EQ(stored.dataPath, dataPath);
    // OK writes the whole record, so values that were not edited must come through unchanged as
    // well.
    EXPECT_EQ(stored.password1, QStringLiteral("eins"));
    EXPECT_EQ(stored.pictureFolder, world.pictureFolder());
    EXPECT_EQ(DataFolder, dataPath + QStringLiteral("/"));
    // The first panel joins two fields: "Neuname" and "2.1" appear as "Neuname V2.1".
    EXPECT_EQ(main->Panel1->Caption(), QStringLiteral("Neuname V2.1"));
    EXPECT_EQ(main->Panel2->Caption(), QStringLiteral("Jürgen"));
    EXPECT_EQ(main->Panel3->Caption(), QStringLiteral("Mehrplatz Büro"));
    EXPECT_EQ(main->Caption(), caption);   // the new name shows from the next start
}

TEST_F(SettingsWindowTest, BadDataPathKeepsTheWindowOpenAndTheDataFolder) {
    // This folder exists and holds one of the two tables, which must not be enough to be accepted.
    std::filesystem::create_directories((world.programFolder() + QStringLiteral("Halb")).toStdString());
    testsupport::WriteFileBytes((world.programFolder() + QStringLiteral("Halb/ADRESSEN.DB")).toStdString(), "x");
    struct Row {
        const char* name;
        QString path;
    };
    const Row rows[] = {
        {"missing folder", world.programFolder() + QStringLiteral("fehlt")},
        {"only one of the two tables", world.programFolder() + QStringLiteral("Halb")},
        {"empty", QString()},
    };
    Start();
    const QString dataFolder = DataFolder;
    const QByteArray before = SettingsFileBytes(world.programFolder());
    ASSERT_TRUE(Open(QString()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The window stays open from row to row, so every attempt starts from the path that was
        // refused before.
        Retype(EditOf("Edit11"), row.path);
        ScriptedDialogs script;
        script.Expect(DataPathWrong);
        EXPECT_FALSE(Press("BitBtn1"));
        EXPECT_EQ(DataFolder, dataFolder);
        EXPECT_EQ(SettingsRecord.dataPath, row.path);   // taken, but not written
        EXPECT_EQ(SettingsFileBytes(world.programFolder()), before);
    }
    // The file's own spelling of the table names does not matter.
    Retype(EditOf("Edit11"), world.dataFolder());
    // A refused path must not block the window: the same one accepts a valid path and closes.
    EXPECT_TRUE(Press("BitBtn1"));
    EXPECT_EQ(DataFolder, world.dataFolder());
}

TEST_F(SettingsWindowTest, TextTooLongForItsSlotIsRefusedBeforeAnythingIsTaken) {
    struct Row {
        const char* edit;
        QString text;
        QString message;
    };
    // 48 characters are one more than a slot holds. The row for Edit8 has only 9 characters and
    // fails for another reason: "Ł" cannot be stored, whereas the umlauts used elsewhere in these
    // tests can.
    const QString long48(48, QLatin1Char('x'));
    const Row rows[] = {
        {"Edit11", QStringLiteral("/") + long48,
         QStringLiteral("Der Text im Feld Datenpfad ist zu lang (höchstens 47 Zeichen).")},
        {"Edit2", long48, QStringLiteral("Der Text im Feld Benutzername ist zu lang (höchstens 47 Zeichen).")},
        {"Edit9", long48, QStringLiteral("Der Text im Feld Programmname ist zu lang (höchstens 47 Zeichen).")},
        {"Edit6", long48, QStringLiteral("Der Text im Feld Statuszeile ist zu lang (höchstens 47 Zeichen).")},
        {"Edit8", QStringLiteral("Version Ł"),
         QStringLiteral("Der Text im Feld Version enthält Zeichen, die nicht gespeichert werden können.")},
    };
    SetPasswords(QStringLiteral("eins"), QStringLiteral("zwei"), QString());
    Start();
    const QByteArray before = SettingsFileBytes(world.programFolder());
    // A copy, because the global record is what the loop checks for changes.
    const TSettingsRecord inMemory = SettingsRecord;
    ASSERT_TRUE(Open(QString()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        Edit* edit = EditOf(row.edit);
        // The old text is put back at the end of the row. Otherwise the next row would run into
        // the mistake of this one and see the wrong message.
        const QString shown = edit->Text();
        Retype(edit, row.text);
        {
            ScriptedDialogs script;
            script.Expect(row.message);
            EXPECT_FALSE(Press("BitBtn1"));
        }
        // The focus goes to the field the message is about, so the user can correct it at once.
        EXPECT_TRUE(edit->Focused());
        EXPECT_EQ(SettingsFileBytes(world.programFolder()), before);
        EXPECT_EQ(SettingsRecord.SlotText(5), inMemory.SlotText(5));
        EXPECT_EQ(SettingsRecord.userName, inMemory.userName);
        EXPECT_EQ(SettingsRecord.dataPath, inMemory.dataPath);
        Retype(edit, shown);
    }
    // 47 characters fit.
    Retype(EditOf("Edit9"), QString(47, QLatin1Char('y')));
    EXPECT_TRUE(Press("BitBtn1"));
    EXPECT_EQ(StoredSettings(world.programFolder()).programName, QString(47, QLatin1Char('y')));
}

TEST_F(SettingsWindowTest, AbbruchAndTheCloseBoxWriteNothing) {
    Start();
    const QByteArray before = SettingsFileBytes(world.programFolder());
    ASSERT_TRUE(Open(QString()));
    // No message is scripted, as leaving without OK must not check the path. The close box is
    // tried in a second window because Abbruch has already closed the first.
    Retype(EditOf("Edit11"), QStringLiteral("/anderswo"));
    EXPECT_TRUE(Press("BitBtn2"));
    ASSERT_TRUE(Open(QString()));
    Retype(EditOf("Edit11"), QStringLiteral("/anderswo"));
    window->Close();
    Flush();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(SettingsFileBytes(world.programFolder()), before);
    EXPECT_EQ(DataFolder, world.dataFolder());
}

TEST_F(SettingsWindowTest, PrinterSetUpOpensThePlatformDialog) {
    Start();
    ASSERT_TRUE(Open(QString()));
    ScriptedDialogs script;
    // This dialog belongs to the platform and is not one of the program's forms, so the handler
    // gets a plain object and checks only that there is one.
    script.ExpectDialog(QStringLiteral("PrinterSetupDialog"), [](QObject* subject) { return subject != nullptr; });
    EXPECT_FALSE(Press("Button1"));
    EXPECT_TRUE(script.Done());
}

// A password change takes effect in memory at once, while the file follows only with the next OK.
// Leaving with Abbruch in between neither undoes the change nor writes it.
TEST_F(SettingsWindowTest, PasswordChangeHoldsForTheRunAndIsWrittenByTheNextOk) {
    SetPasswords(QStringLiteral("alt"), QStringLiteral("zwei"), QStringLiteral("drei"));
    Start();
    const QByteArray before = SettingsFileBytes(world.programFolder());
    ASSERT_TRUE(Open(QStringLiteral("alt")));
    {
        ScriptedDialogs script;
        ExpectPrompt(script, OldQuestion, QStringLiteral("alt"));
        ExpectPrompt(script, NewQuestion, QStringLiteral("neu"));
        ExpectPrompt(script, RepeatQuestion, QStringLiteral("neu"));
        script.Expect(QStringLiteral("Passwort wurde geändert."));
        EXPECT_FALSE(Press("Button2"));
    }
    EXPECT_EQ(CurrentPassword, QStringLiteral("neu"));
    ASSERT_TRUE(Press("BitBtn2"));
    EXPECT_EQ(SettingsFileBytes(world.programFolder()), before);

    // The file still says "alt" at this point, so the refusal shows that the login compares with
    // the record in memory.
    EXPECT_FALSE(Open(QStringLiteral("alt"), Leave::Ok, QStringLiteral("Falsches Passwort !")));
    ASSERT_TRUE(Open(QStringLiteral("neu")));
    EXPECT_EQ(AccessLevel, 1);
    // An OK without any edit is enough to write the new password, since the whole record is saved.
    ASSERT_TRUE(Press("BitBtn1"));
    const TSettingsRecord stored = StoredSettings(world.programFolder());
    EXPECT_EQ(stored.password1, QStringLiteral("neu"));
    EXPECT_EQ(stored.password2, QStringLiteral("zwei"));
    EXPECT_EQ(stored.password3, QStringLiteral("drei"));
}

TEST_F(SettingsWindowTest, PasswordChangeChangesOnlyTheLevelLoggedIn) {
    SetPasswords(QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei"));
    Start();
    ASSERT_TRUE(Open(QStringLiteral("drei")));
    ScriptedDialogs script;
    // The old password asked for is that of the level logged in, here the third, and the new one
    // replaces only that slot.
    ExpectPrompt(script, OldQuestion, QStringLiteral("drei"));
    ExpectPrompt(script, NewQuestion, QStringLiteral("Dritte"));
    ExpectPrompt(script, RepeatQuestion, QStringLiteral("Dritte"));
    script.Expect(QStringLiteral("Passwort wurde geändert."));
    Press("Button2");
    EXPECT_EQ(SettingsRecord.password1, QStringLiteral("eins"));
    EXPECT_EQ(SettingsRecord.password2, QStringLiteral("zwei"));
    EXPECT_EQ(SettingsRecord.password3, QStringLiteral("Dritte"));
}

TEST_F(SettingsWindowTest, PasswordChangeThatFailsChangesNothing) {
    struct Prompt {
        QString question;
        QString entry;
        Leave leave;
    };
    struct Row {
        const char* name;
        // The list ends with the prompt at which the change breaks off, so it also states that no
        // further prompt opens. A password that is too long, for instance, is refused after the
        // second prompt, before the repetition is asked for.
        std::vector<Prompt> prompts;
        QString message;   // empty: ends silently
    };
    const QString tooLong(48, QLatin1Char('p'));
    // "Alt" for "alt" shows that case counts here as it does at the login. For the cancelled and
    // closed prompts the typed text would have been right, so only the way of leaving can be what
    // stops the change.
    const Row rows[] = {
        {"old password wrong", {{OldQuestion, "Alt", Leave::Ok}}, "Passwort nicht korrekt eingegeben!"},
        {"new passwords differ",
         {{OldQuestion, "alt", Leave::Ok}, {NewQuestion, "neu", Leave::Ok}, {RepeatQuestion, "nue", Leave::Ok}},
         "Fehler! Passwort wurde nicht geändert."},
        {"first prompt cancelled", {{OldQuestion, "alt", Leave::Cancel}}, {}},
        {"second prompt cancelled", {{OldQuestion, "alt", Leave::Ok}, {NewQuestion, "neu", Leave::Cancel}}, {}},
        {"third prompt cancelled",
         {{OldQuestion, "alt", Leave::Ok}, {NewQuestion, "neu", Leave::Ok}, {RepeatQuestion, "neu", Leave::Cancel}},
         {}},
        {"third prompt closed by its close box",
         {{OldQuestion, "alt", Leave::Ok}, {NewQuestion, "neu", Leave::Ok}, {RepeatQuestion, "neu", Leave::CloseBox}},
         {}},
        {"new password too long",
         {{OldQuestion, "alt", Leave::Ok}, {NewQuestion, tooLong, Leave::Ok}},
         "Das Passwort ist zu lang (höchstens 47 Zeichen)."},
        {"new password not storable",
         {{OldQuestion, "alt", Leave::Ok}, {NewQuestion, "Łoś", Leave::Ok}},
         "Das Passwort enthält Zeichen, die nicht gespeichert werden können."},
    };
    SetPasswords(QStringLiteral("alt"), QStringLiteral("zwei"), QStringLiteral("drei"));
    Start();
    ASSERT_TRUE(Open(QStringLiteral("alt")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedDialogs script;
        for (const Prompt& prompt : row.prompts) ExpectPrompt(script, prompt.question, prompt.entry, prompt.leave);
        if (!row.message.isEmpty()) script.Expect(row.message);
        EXPECT_FALSE(Press("Button2"));
        // Confirms that every scripted prompt and message really appeared; a change that broke off
        // too early would otherwise go unnoticed.
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(SettingsRecord.password1, QStringLiteral("alt"));
        EXPECT_EQ(CurrentPassword, QStringLiteral("alt"));
    }
}

// Adds a subfolder "Neu" with a picture and a text file to the world's picture folder, so that the
// chooser has somewhere to go and something to filter.
class PictureFolderTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        std::filesystem::create_directories((world.pictureFolder() + QStringLiteral("/Neu")).toStdString());
        testsupport::WriteFileBytes((world.pictureFolder() + QStringLiteral("/Neu/Foto.BMP")).toStdString(), "x");
        testsupport::WriteFileBytes((world.pictureFolder() + QStringLiteral("/Neu/notiz.txt")).toStdString(), "x");
    }
    QString NewFolder() const { return world.pictureFolder() + QStringLiteral("/Neu"); }

    // The chooser opens at the picture folder; the user opens "Neu" and leaves as told.
    void Choose(Leave leave) {
        // Queues the handler and then presses the button, as the chooser runs modally inside
        // Press. For CloseBox the handler clicks neither button and returns with the chooser still
        // open at "Neu".
        ScriptedDialogs script;
        script.ExpectModal(QStringLiteral("Verzeichniswahl"), [=, this](Form& chooser) {
            EXPECT_EQ(chooser.Caption(), QStringLiteral("Verzeichniswahl"));
            auto* dirs = chooser.findChild<DirectoryListBox*>(QStringLiteral("DirectoryListBox1"));
            EXPECT_EQ(dirs->Directory(), world.pictureFolder());
            const int line = static_cast<int>(dirs->Items().indexOf(QStringLiteral("Neu")));
            // A missing entry gives -1, for which the list has no item, so the handler stops
            // before using it.
            ASSERT_GE(line, 0);
            // The item's rectangle is relative to the list's viewport, so the double click must go
            // to the viewport and not to the list itself.
            testsupport::DoubleClick(dirs->viewport(), dirs->visualItemRect(dirs->item(line)).center());
            // The text file in the same folder must not be listed.
            EXPECT_EQ(chooser.findChild<FileListBox*>(QStringLiteral("FileListBox1"))->Items(),
                      QStringList{"Foto.BMP"});
            if (leave == Leave::Ok) Click(chooser.findChild<QWidget*>(QStringLiteral("OKBtn")));
            else if (leave == Leave::Cancel) Click(chooser.findChild<QWidget*>(QStringLiteral("CancelBtn")));
        });
        EXPECT_FALSE(Press("Button3"));
    }
};

// A choice passes through separate stages: first only the label shows it, and OK then puts it in
// force and writes it to the file. Abbruch drops it at the first stage.
TEST_F(PictureFolderTest, ChosenFolderShowsAndOnlyOkMakesItTheFolderInForce) {
    Start();
    const QByteArray before = SettingsFileBytes(world.programFolder());
    ASSERT_TRUE(Open(QString()));
    Choose(Leave::Ok);
    EXPECT_EQ(Get<Label>("Label4")->Caption(), NewFolder());
    EXPECT_EQ(PictureFolder, world.pictureFolder());
    ASSERT_TRUE(Press("BitBtn2"));
    EXPECT_EQ(PictureFolder, world.pictureFolder());
    EXPECT_EQ(SettingsFileBytes(world.programFolder()), before);

    ASSERT_TRUE(Open(QString()));
    EXPECT_EQ(Get<Label>("Label4")->Caption(), world.pictureFolder());   // the dropped choice is gone
    Choose(Leave::Ok);
    ASSERT_TRUE(Press("BitBtn1"));
    EXPECT_EQ(PictureFolder, NewFolder());
    EXPECT_EQ(StoredSettings(world.programFolder()).pictureFolder, NewFolder());
}

// The close box of the chooser counts as acceptance, unlike that of the password prompts, which
// counts as cancelling. Cancel is tried first, so the later change can only come from the close
// box.
TEST_F(PictureFolderTest, CancelKeepsThePreviousChoiceAndTheCloseBoxTakesTheShownFolder) {
    Start();
    ASSERT_TRUE(Open(QString()));
    Choose(Leave::Cancel);
    EXPECT_EQ(Get<Label>("Label4")->Caption(), world.pictureFolder());
    EXPECT_EQ(PictureFolderChoice, world.pictureFolder());
    Choose(Leave::CloseBox);
    EXPECT_EQ(Get<Label>("Label4")->Caption(), NewFolder());
    EXPECT_EQ(PictureFolderChoice, NewFolder());
}

TEST_F(PictureFolderTest, FailedWriteKeepsTheWindowOpenAndTheFolderAndPanelsInForce) {
    SetPasswords(QStringLiteral("a"), QStringLiteral("b"), QString());
    Start();
    ASSERT_TRUE(Open(QString()));
    // The path is a valid one, so OK gets past its checks and fails only at writing.
    const QString dataPath = world.dataFolder().chopped(1);
    Retype(EditOf("Edit11"), dataPath);
    Retype(EditOf("Edit6"), QStringLiteral("Neuer Status"));
    Choose(Leave::Ok);
    // A folder where INIT.IND was: the file cannot be replaced.
    const QString file = world.programFolder() + QStringLiteral("INIT.IND");
    std::filesystem::remove(file.toStdString());
    std::filesystem::create_directory(file.toStdString());
    QString failure;
    // Writing is tried directly first to learn the exact text of the error, which may depend on
    // the system. The same text is then expected when OK runs into it.
    try {
        WriteSettingsFile();
    } catch (const std::exception& error) {
        failure = QString::fromStdString(error.what());
    }
    ASSERT_FALSE(failure.isEmpty());
    {
        ScriptedDialogs script;
        script.ExpectError(failure);
        EXPECT_FALSE(Press("BitBtn1"));
    }
    // The typed values have reached the record in memory, but the folders in force and the panel
    // still show the old state: they change only after the file has been written.
    EXPECT_EQ(SettingsRecord.statusText, QStringLiteral("Neuer Status"));
    EXPECT_EQ(SettingsRecord.dataPath, dataPath);
    EXPECT_EQ(DataFolder, world.dataFolder());
    EXPECT_EQ(PictureFolder, world.pictureFolder());
    EXPECT_EQ(main->Panel3->Caption(), QStringLiteral("Einzelplatz"));
}

TEST_F(PictureFolderTest, FolderTooLongForItsSlotIsRefused) {
    // "/Neu/" and the 40 letters make 45 characters, so with a limit of 47 any picture folder
    // longer than two characters takes the path over it.
    const QString deep = world.pictureFolder() + QStringLiteral("/Neu/") + QString(40, QLatin1Char('t'));
    std::filesystem::create_directories(deep.toStdString());
    Start();
    ASSERT_TRUE(Open(QString()));
    ScriptedDialogs script;
    // Capturing by reference works here because the handler runs inside Press, while the local
    // variables still exist.
    script.ExpectModal(QStringLiteral("Verzeichniswahl"), [&](Form& chooser) {
        chooser.findChild<DirectoryListBox*>(QStringLiteral("DirectoryListBox1"))->SetDirectory(deep);
        Click(chooser.findChild<QWidget*>(QStringLiteral("OKBtn")));
    });
    script.Expect(QStringLiteral("Der Pfad des Bildverzeichnisses ist zu lang (höchstens 47 Zeichen)."));
    EXPECT_FALSE(Press("Button3"));
    // The choice is refused as a whole: neither the pending choice nor the label moves to the
    // folder that was too long.
    EXPECT_EQ(PictureFolderChoice, world.pictureFolder());
    EXPECT_EQ(Get<Label>("Label4")->Caption(), world.pictureFolder());
}

// Without INIT.IND the program starts with empty settings, finds no data folder and opens the
// settings window at level 1; its OK makes the file that the next start reads.
TEST_F(SettingsWindowTest, FirstStartWithoutSettingsFileEndsInTheSettingsWindow) {
    // The fixture has already saved a file and filled the globals, so both must go to get a true
    // first start.
    std::filesystem::remove((world.programFolder() + QStringLiteral("INIT.IND")).toStdString());
    ResetFrameGlobals();
    {
        ScriptedDialogs script;
        // The dialogs come in this order: the missing file, then the data folder that cannot be
        // found, then the login of the settings window. With no file the passwords are empty, so
        // an empty entry matches the first one and gives level 1.
        script.ExpectError(QStringLiteral("Datei nicht gefunden: ") + world.programFolder() + QStringLiteral("INIT.IND"));
        script.Expect(DataPathWrong);
        ExpectPrompt(script, PasswordQuestion, QString());
        main = std::make_unique<TKantorex>(Modules(), world.programFolder() + QStringLiteral("tradomo"));
        ASSERT_TRUE(testsupport::ShowAndActivate(main.get()));
        EXPECT_TRUE(script.Done());
    }
    window = Window();
    ASSERT_TRUE(window);
    ASSERT_TRUE(testsupport::ShowAndActivate(window));
    EXPECT_EQ(AccessLevel, 1);
    EXPECT_EQ(EditOf("Edit11")->Text(), QString());
    Retype(EditOf("Edit11"), world.dataFolder());
    ASSERT_TRUE(Press("BitBtn1"));
    EXPECT_EQ(SettingsFileBytes(world.programFolder()).size(), SettingsImageSize);

    // The second start must know only what the file holds, so the first program and its globals
    // are cleared away.
    main.reset();
    Flush();
    ResetFrameGlobals();
    {
        ScriptedDialogs script;
        script.ExpectModal(QStringLiteral("AboutBox"), [](Form&) { PressKey(Qt::Key_Return); });
        // The same dialog asks for the user name here, as the stored one is still empty.
        // ExpectPrompt does not fit, because it insists on a password question and a masked entry.
        script.ExpectModal(QStringLiteral("PasswordDlg"), [](Form& dialog) {
            testsupport::TypeInto(dialog.findChild<QWidget*>(QStringLiteral("Password")), QStringLiteral("Berta"));
            PressKey(Qt::Key_Return);
        });
        main = std::make_unique<TKantorex>(Modules(), world.programFolder() + QStringLiteral("tradomo"));
        ASSERT_TRUE(testsupport::ShowAndActivate(main.get()));
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(DataFolder, world.dataFolder());
    // With a valid data folder in the file, the settings window is no longer forced open.
    EXPECT_EQ(Window(), nullptr);
    const TSettingsRecord stored = StoredSettings(world.programFolder());
    EXPECT_EQ(stored.dataPath, world.dataFolder());
    // The name entered at the start is already in the file, without any OK in the settings window.
    EXPECT_EQ(stored.userName, QStringLiteral("Berta"));
    // The length fields were left empty at the first start, and OK turned them into 0.
    EXPECT_EQ(stored.articleNumberLength, QStringLiteral("0"));
    EXPECT_EQ(stored.descriptionLength, QStringLiteral("0"));
}

} // namespace
