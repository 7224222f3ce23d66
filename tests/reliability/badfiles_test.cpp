// Bad files at start and in every window: each case damages one file of a fresh installation,
// starts the program's main window with its real modules, works it from the menu with real keys,
// and checks the messages shown, that nothing hung or crashed, and that the file is as it was.
#include "frame/globals.h"
#include "frame/initialisierung.h"
#include "frame/kantorex.h"
#include "frame/modules.h"
#include "masterdata/adressen.h"
#include "masterdata/artikelstamm.h"
#include "masterdata/firmenstamm.h"
#include "masterdata/objektstamm.h"
#include "orders/auftrag.h"
#include "platform/core/files.h"
#include "platform/ui/ui.h"
#include "printing/dbaseexp.h"
#include "tests/reliability/shareprogram.h"
#include "tests/support/keys.h"
#include "tests/support/windowtests.h"
#include "tests/support/world.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <sys/resource.h>

using namespace platform;
using testsupport::PressKey;

namespace {

// Registers factories, not windows: a module window is made when the frame calls its factory with
// the owner. The cases thus run the real modules behind the menu entries.
ModuleTable Modules() {
    ModuleTable modules;
    modules.Register(ModuleName::Adressen, [](QWidget* owner) { return new TAdressen(owner); });
    modules.Register(ModuleName::Auftrag, [](QWidget* owner) { return new TAuftrag(owner); });
    modules.Register(ModuleName::Artikelstamm, [](QWidget* owner) { return new TArtikelstamm(owner); });
    modules.Register(ModuleName::DBASEExport, [](QWidget* owner) { return new TDBASEEXP(owner); });
    modules.Register(ModuleName::Firmenstamm, [](QWidget* owner) { return new TFirmenstamm(owner); });
    modules.Register(ModuleName::Initialisierung, [](QWidget* owner) { return new TInitialisierung(owner); });
    modules.Register(ModuleName::Objektstamm, [](QWidget* owner) { return new TObjektstamm(owner); });
    return modules;
}

// Where a case's file lies: in the program folder or in the data folder.
enum class Folder { Program, Data };

struct BadFileCase {
    const char* name;
    Folder folder;
    const char* file;                                   // the file (or folder, "") the case damages
    std::function<void(const QString& path)> damage;
    // The word class declares BadFilesTest ahead of its definition, which is needed because the
    // fixture in turn takes BadFileCase as its parameter. May be empty when the start itself is
    // all there is to check.
    std::function<void(class BadFilesTest&)> work;      // what the user does after the start
    // "%P" and "%D" in a message stand for the program and the data folder, whose paths are known
    // only once a test has made its world.
    QStringList shown;   // every prompt in order: "AboutBox" and "PasswordDlg" are modal windows
    // Whether the file must be byte for byte as before; rows whose work changes it check it there.
    bool keepsFile = true;
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter;
// otherwise it would print the bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

// Makes a fresh installation for each case, starts the main window on it and offers the steps a
// user takes from the menu. Messages that a case did not script are collected in unexpected, which
// the test compares with nothing at the end.
class BadFilesTest : public ::testing::TestWithParam<BadFileCase> {
public:
    BadFilesTest()
        : script([this](const QString& message) {
              unexpected << message;
              // A prompt that comes again and again must end the test, not hang it.
              if (unexpected.size() > 20) Application::Terminate();
          }) {
        // The flag belongs to the whole process. Left over from a case that ended the program, it
        // would make Start skip the showing and the test skip its work.
        Application::ResetTerminated();
        UserName = QStringLiteral("Anna");
        // Writes valid settings with the user name Anna before any damage, so that what a case
        // meets comes from its own damaged file.
        world.SaveSettings();
    }
    ~BadFilesTest() override {
        // The window goes first, while script and world still stand, and the events it leaves
        // behind are served before they go too.
        window.reset();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Application::ResetTerminated();
    }

    QString PathOf(const BadFileCase& c) const {
        // With an empty file name this is the folder itself with its closing slash; TakeAway
        // relies on that slash.
        return (c.folder == Folder::Program ? world.programFolder() : world.dataFolder()) + QString::fromLatin1(c.file);
    }

    // The program's start as a fresh process makes it, then its first showing.
    void Start() {
        // Earlier cases ran in the same process, so the globals still hold their settings. After
        // the reset the window has to take them from the files, damaged or not.
        ResetFrameGlobals();
        window = std::make_unique<TKantorex>(Modules(), world.programFolder() + "tradomo");
        Settle();
        // A case may end the program during its start, for instance by a settings file that is
        // refused; there is then no window to show.
        if (!Application::Terminated()) {
            ASSERT_TRUE(testsupport::ShowAndActivate(window.get()));
        }
        Settle();
    }
    static void Settle() {
        QApplication::processEvents();
        // Called outside an event loop, processEvents leaves objects marked by deleteLater alone.
        // Sending these events by hand deletes closed windows now, so that Module and ChildNames
        // see the true state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The menu entry with this caption, chosen as a user does.
    void Choose(const QString& caption) {
        // The caption must match with its ampersand. The first match is triggered through its
        // QAction, the way a click on the menu goes, and a caption that is not there fails the
        // test.
        for (const MenuItem* top : {window->Programme1, window->Daten1, window->Ausdrucke1, window->Optionen1,
                                    window->Hilfe1})
            for (int i = 0; i < top->Count(); ++i)
                if (top->Items(i)->Caption() == caption) {
                    top->Items(i)->Action()->trigger();
                    Settle();
                    return;
                }
        ADD_FAILURE() << "no menu entry " << caption.toStdString();
    }
    int MenuEntries() const {
        // Counts the entries directly below the five top menus, which is how the menu file cases
        // see how many lines became entries.
        int count = 0;
        for (const MenuItem* top : {window->Programme1, window->Daten1, window->Ausdrucke1, window->Optionen1,
                                    window->Hilfe1})
            count += top->Count();
        return count;
    }

    // value(0) gives null when no module window is open, where an index would run past the end of
    // the list.
    Form* Module() const { return window->MDIChildren().value(0); }
    QStringList ChildNames() const {
        QStringList names;
        for (Form* child : window->MDIChildren()) names << child->Name();
        return names;
    }

    // Keys a user tries on the window that opened, then Esc, and the close box if still open.
    void TryKeysAndClose() {
        // Esc may close and delete the window. The QPointer turns null then, while a plain pointer
        // would dangle at the checks below.
        QPointer<Form> module = Module();
        ASSERT_TRUE(module);
        ASSERT_TRUE(testsupport::ShowAndActivate(module));
        testsupport::TypeText(QStringLiteral("1"));
        PressKey(Qt::Key_Return);
        // In a window without records this key brings the NoEntries message, which the cases list
        // among their prompts.
        PressKey(Qt::Key_PageDown);
        PressKey(Qt::Key_Escape);
        Settle();
        if (module) module->Close();
        Settle();
        EXPECT_TRUE(module.isNull() || !module->Visible());
    }

    // Daten → Adressen, &Neu, a customer (number 70000) named Meier.
    void TypeNewAddress() {
        Choose("&Adressen");
        ASSERT_TRUE(testsupport::ShowAndActivate(Module()));
        testsupport::ClickButton(Module(), "Button3");
        testsupport::TypeInto(Module()->findChild<QWidget*>("Art"), QStringLiteral("Kunde"));
        PressKey(Qt::Key_Return);
        testsupport::TypeInto(Module()->findChild<QWidget*>("Name1"), QStringLiteral("Meier"));
    }
    // The same, then S&peichern.
    void SaveNewAddress() {
        TypeNewAddress();
        testsupport::ClickButton(Module(), "Button2");
        Settle();
    }
    QString AddressMode() const { return Module()->findChild<Label*>("Label28")->Caption(); }
    QString StoredName1(const QString& number) const {
        return testsupport::StoredValue(world, "ADRESSEN.DB", "Adressnr", number, "Name1");
    }

    testsupport::TestWorld world;
    // Declared before script, whose callback appends to it, and so destroyed after it. window
    // stands last and would be destroyed first.
    QStringList unexpected;
    DialogScript script;
    std::unique_ptr<TKantorex> window;
};

// These texts must stay above the case arrays. Objects at namespace scope are initialised in the
// order of their definition within a file, and the arrays copy the strings while being built.
const QString DataFolderWrong = QStringLiteral("Datenpfad nicht korrekt eingegeben!");
// PgDn of the keys tried in a window whose table shows nothing.
const QString NoEntries = QStringLiteral("Keine Einträge gefunden !");
QString NoTable(const char* table) {
    return QStringLiteral("Fehler in der Tabelle %1: die Datei ist keine gültige Tabelle.").arg(table);
}
QString NotOpen(const char* table) { return QStringLiteral("Die Tabelle %1 ist nicht geöffnet.").arg(table); }
QString NoField(const char* field, const char* table) {
    return QStringLiteral("Das Feld %1 gibt es in der Tabelle %2 nicht.").arg(field, table);
}

// 24 bytes 200 times over make a file of 4800 bytes: plenty of content but no table, in contrast
// to the zero bytes of Empty.
void Junk(const QString& path) { WriteFileAtomically(path, QByteArray("Das ist keine Tabelle.\r\n").repeated(200)); }
void Empty(const QString& path) { WriteFileAtomically(path, QByteArray()); }
// A whole table file of this program, but another table's, so its fields are not the window's.
void OtherTable(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath() + u'/';
    // ADRESSEN.DB gets the content of ARTIKEL.DB and any other file that of ADRESSEN.DB, so that
    // no file is replaced by itself.
    const QString other = folder + (path.endsWith(QLatin1String("ADRESSEN.DB")) ? "ARTIKEL.DB" : "ADRESSEN.DB");
    WriteFileAtomically(path, ReadFileBytes(other));
}
std::function<void(const QString&)> CutTo(int size) {
    // A file shorter than size stays as it is, since left then returns all of it.
    return [size](const QString& path) { WriteFileAtomically(path, ReadFileBytes(path).left(size)); };
}
void BinaryJunk(const QString& path) {
    // The fixed seed gives the same 65536 bytes on each run, so a failure can be repeated.
    std::mt19937 random(22);
    QByteArray bytes(64 * 1024, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    WriteFileAtomically(path, bytes);
}
std::function<void(const QString&)> Lines(const QByteArray& line, int count) {
    // The whole file is built in memory first: 100000 lines of 1000 characters and a line end come
    // to 100,200,000 bytes.
    return [line, count](const QString& path) { WriteFileAtomically(path, (line + "\r\n").repeated(count)); };
}
// The folder taken away, and optionally a file in its place.
std::function<void(const QString&)> TakeAway(bool fileInPlace) {
    return [fileInPlace](const QString& path) {
        // Cuts the closing slash off, since the new name is made by appending to the folder's own.
        // Renaming keeps the tables, and the old name becomes free for the plain file.
        const QString folder = path.chopped(1);
        ASSERT_TRUE(QDir().rename(folder, folder + ".weg"));
        if (fileInPlace) WriteFileAtomically(folder, "kein Ordner");
    };
}
// For cases whose file is whole at the start and meets its trouble later, in work.
void Nothing(const QString&) {}

std::function<void(BadFilesTest&)> OpenAndTry(const char* caption) {
    return [caption](BadFilesTest& t) {
        t.Choose(QString::fromUtf8(caption));
        t.TryKeysAndClose();
    };
}

// Runs work with files limited to size bytes, as on a disk that is full.
class FullDisk {
public:
    explicit FullDisk(rlim_t size) {
        // A write beyond the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with EFBIG instead, and the program can report it.
        IgnoreFileSizeLimitSignal();
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Changes the soft limit alone. The hard limit stays, so the destructor may raise the soft
        // one again without special rights. The limit holds for each file the process writes, so
        // an object of this class should live no longer than the step under test.
        limit.rlim_cur = size;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved_); }
    // A copy would lift the limit when it is destroyed, while the first object still counts on it.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
};

// Follows one order: damage the file, note its bytes, script the prompts, start, work, compare.
// The script has to be complete before Start, because the first prompts come up while the window
// is being made.
TEST_P(BadFilesTest, EachCaseGivesItsMessagesAndKeepsTheFile) {
    const BadFileCase& c = GetParam();
    const QString path = PathOf(c);
    c.damage(path);
    const bool existed = QFileInfo::exists(path);
    // Taken after the damage, so the rule under test is that the program leaves even a damaged
    // file as it found it. For a folder there are no bytes to compare, and its existence is all
    // that is checked.
    const QByteArray before = QFileInfo(path).isFile() ? ReadFileBytes(path) : QByteArray();
    // Three spellings answer the same password window differently: "PasswordDlg" leaves it with
    // Esc, "PasswordDlg Anna" types the name and Return, "PasswordDlg Enter" presses Return alone.
    // An entry that is none of the window names is a message text.
    for (const QString& prompt : c.shown) {
        if (prompt == QLatin1String("AboutBox")) script.ExpectModal(prompt, [](Form&) { PressKey(Qt::Key_Return); });
        else if (prompt == QLatin1String("PasswordDlg")) script.ExpectModal(prompt, [](Form&) { PressKey(Qt::Key_Escape); });
        else if (prompt == QLatin1String("PasswordDlg Anna"))
            script.ExpectModal("PasswordDlg", [](Form&) {
                testsupport::TypeText(QStringLiteral("Anna"));
                PressKey(Qt::Key_Return);
            });
        else if (prompt == QLatin1String("PasswordDlg Enter"))
            script.ExpectModal("PasswordDlg", [](Form&) { PressKey(Qt::Key_Return); });
        else script.Expect(QString(prompt).replace("%P", world.programFolder()).replace("%D", world.dataFolder()));
    }

    Start();
    if (c.work && !Application::Terminated()) c.work(*this);

    // Comparing the joined text instead of a count makes a failure print the messages themselves.
    EXPECT_EQ(unexpected.join(u'\n').toStdString(), "");
    EXPECT_TRUE(script.Done()) << script.Remaining().join("; ").toStdString();
    if (!c.keepsFile) return;
    // Holds both ways: a file or folder that the damage took away must not be made anew by the
    // program.
    EXPECT_EQ(QFileInfo::exists(path), existed);
    if (QFileInfo(path).isFile()) {
        EXPECT_EQ(ReadFileBytes(path), before) << "the file changed";
    }
}

std::function<void(BadFilesTest&)> Entries(int count) {
    // The count covers all five menus together, so it shows how many lines of the file became
    // entries, not where they went.
    return [count](BadFilesTest& t) { EXPECT_EQ(t.MenuEntries(), count); };
}

// A whole settings file has 2048 bytes, and the later the cut, the further the start gets. At 52
// bytes it ends with a single message, at 650 the window comes up but rejects the data path, and
// at 1000 enough is left to open the address window.
const BadFileCase SettingsFileCases[] = {
    // An empty file holds no user name: the start asks for it and writes a whole new file.
    {"Empty", Folder::Program, "INIT.IND", Empty,
     [](BadFilesTest& t) { EXPECT_EQ(ReadFileBytes(t.world.programFolder() + "INIT.IND").size(), 2048); },
     {"AboutBox", "PasswordDlg Anna", DataFolderWrong, "PasswordDlg"}, false},
    {"CutInsideTheFirstTexts", Folder::Program, "INIT.IND", CutTo(52), {}, {" Indexdatei zerstört !"}},
    {"CutBeforeTheDataPath", Folder::Program, "INIT.IND", CutTo(650), {}, {"AboutBox", DataFolderWrong, "PasswordDlg"}},
    {"CutAfterTheSlots", Folder::Program, "INIT.IND", CutTo(1000), OpenAndTry("&Adressen"), {"AboutBox", NoEntries}},
};
// The names become part of the test names, so within a suite they must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SettingsFile, BadFilesTest, ::testing::ValuesIn(SettingsFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 100000 valid lines must give as many entries, and the same number of empty or malformed lines
// none. A loop whose time grows with the square of the lines would show here as a test that takes
// far too long.
const BadFileCase MenuFileCases[] = {
    {"BinaryJunk", Folder::Program, "MENUE.IND", BinaryJunk, [](BadFilesTest& t) { EXPECT_TRUE(t.window->Visible()); }, {"AboutBox"}},
    {"HundredThousandEntries", Folder::Program, "MENUE.IND", Lines("110,1,&Adressen", 100000), Entries(100000), {"AboutBox"}},
    {"HundredThousandEmptyLines", Folder::Program, "MENUE.IND", Lines("", 100000), Entries(0), {"AboutBox"}},
    {"HundredThousandLongLines", Folder::Program, "MENUE.IND", Lines(QByteArray(1000, 'x'), 100000), Entries(0), {"AboutBox"}},
};
INSTANTIATE_TEST_SUITE_P(MenuFile, BadFilesTest, ::testing::ValuesIn(MenuFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// OpenAndTry demands a module window in each row, so a damaged table must bring messages and still
// let its window open. The further messages come from a window that goes on without its table. In
// the order window one bad table leaves others closed too: with POS.DB damaged, ADRESSEN.DB is
// also reported as not open.
const BadFileCase TableFileCases[] = {
    {"AddressesNoTable", Folder::Data, "ADRESSEN.DB", Junk, OpenAndTry("&Adressen"), {"AboutBox", NoTable("ADRESSEN.DB"), NotOpen("ADRESSEN.DB")}},
    {"AddressesOtherTable", Folder::Data, "ADRESSEN.DB", OtherTable, OpenAndTry("&Adressen"), {"AboutBox", NoField("Adressnr", "ADRESSEN.DB"), NoField("ADRESSNR", "ADRESSEN.DB")}},
    {"AddressesEmptyFile", Folder::Data, "ADRESSEN.DB", Empty, OpenAndTry("&Adressen"), {"AboutBox", "Die Datei ADRESSEN.DB ist keine Tabelle dieses Programms.", NotOpen("ADRESSEN.DB")}},
    {"ArticlesNoTable", Folder::Data, "ARTIKEL.DB", Junk, OpenAndTry("A&rtikelstamm"), {"AboutBox", NoTable("ARTIKEL.DB"), NotOpen("ARTIKEL.DB")}},
    {"ArticlesOtherTable", Folder::Data, "ARTIKEL.DB", OtherTable, OpenAndTry("A&rtikelstamm"), {"AboutBox", NoField("ARTNR", "ARTIKEL.DB")}},
    {"ObjectsNoTable", Folder::Data, "OBJEKT.DB", Junk, OpenAndTry("&Objektstamm"), {"AboutBox", NoTable("OBJEKT.DB"), NotOpen("OBJEKT.DB")}},
    {"ObjectsOtherTable", Folder::Data, "OBJEKT.DB", OtherTable, OpenAndTry("&Objektstamm"), {"AboutBox", NoField("ARTNR", "OBJEKT.DB")}},
    {"CompanyNoTable", Folder::Data, "FIRMA.DB", Junk, OpenAndTry("&Firmenstamm"), {"AboutBox", NoTable("FIRMA.DB")}},
    {"CompanyOtherTable", Folder::Data, "FIRMA.DB", OtherTable, OpenAndTry("&Firmenstamm"), {"AboutBox"}},
    {"OrdersNoTable", Folder::Data, "AUFTRAG.DB", Junk, OpenAndTry("&Auftrag"), {"AboutBox", NoTable("AUFTRAG.DB"), NotOpen("ADRESSEN.DB"), NotOpen("AUFTRAG.DB")}},
    {"OrdersOtherTable", Folder::Data, "AUFTRAG.DB", OtherTable, OpenAndTry("&Auftrag"), {"AboutBox", NoEntries}},
    {"PositionsNoTable", Folder::Data, "POS.DB", Junk, OpenAndTry("&Auftrag"), {"AboutBox", NoTable("POS.DB"), NotOpen("ADRESSEN.DB"), NotOpen("POS.DB")}},
    {"ExportNoAddressTable", Folder::Data, "ADRESSEN.DB", Junk, OpenAndTry("&dBase-Export der Adressen"), {"AboutBox", NoTable("ADRESSEN.DB")}},
    {"ExportOtherAddressTable", Folder::Data, "ADRESSEN.DB", OtherTable, OpenAndTry("&dBase-Export der Adressen"), {"AboutBox"}},
    {"ChoiceListsBinaryJunk", Folder::Data, "ORBEL.INI", BinaryJunk, OpenAndTry("&Adressen"), {"AboutBox", NoEntries}},
    {"OrderNumberFileBinaryJunk", Folder::Data, "AUFTRG.IDX", BinaryJunk,
     [](BadFilesTest& t) {
         t.Choose("&Auftrag");
         testsupport::ClickButton(t.Module(), "Button2");
         t.TryKeysAndClose();
     },
     {"AboutBox", NoEntries}},
};
INSTANTIATE_TEST_SUITE_P(TableFiles, BadFilesTest, ::testing::ValuesIn(TableFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both rows expect the same prompts: a plain file under the folder's name must be treated like a
// folder that is gone.
const BadFileCase DataFolderCases[] = {
    {"Vanished", Folder::Data, "", TakeAway(false), {}, {"AboutBox", DataFolderWrong, "PasswordDlg"}},
    {"AFileInItsPlace", Folder::Data, "", TakeAway(true), {}, {"AboutBox", DataFolderWrong, "PasswordDlg"}},
};
INSTANTIATE_TEST_SUITE_P(DataFolder, BadFilesTest, ::testing::ValuesIn(DataFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The words in brackets are the system's reason for EFBIG, the error a write beyond the limit of
// FullDisk ends with.
const QString AddressesFull = QStringLiteral("Fehler in der Tabelle ADRESSEN.DB: Ein-/Ausgabefehler (Die Datei wird zu groß).");

const QString AddressesGone =
    QStringLiteral("Fehler in der Tabelle ADRESSEN.DB: die Datei wurde inzwischen gelöscht oder verschoben.");

// The trouble comes while the program runs, so the damage is Nothing and work brings it about.
// Rows whose work changes the file on purpose end in false and check the outcome themselves.
const BadFileCase SavingCases[] = {
    {"AddressOnAFullDisk", Folder::Data, "ADRESSEN.DB", Nothing,
     [](BadFilesTest& t) {
         {
             // The inner block ends the limit before the second save, which needs the room.
             FullDisk full(4096);
             t.SaveNewAddress();
         }
         // The entry stays in the window; saved again once there is room, it is there.
         EXPECT_EQ(t.AddressMode(), "Einfügen");
         EXPECT_EQ(t.StoredName1("70000"), "<none>");
         testsupport::ClickButton(t.Module(), "Button2");
         EXPECT_EQ(t.StoredName1("70000"), "Meier");
     },
     {"AboutBox", AddressesFull}, false},
    {"AddressWhileAnotherProgramHoldsTheTable", Folder::Data, "ADRESSEN.DB", Nothing,
     [](BadFilesTest& t) {
         // A second process, because the lock has to come from outside. It holds its transaction
         // open from begin to commit, with an appended record inside, while this program tries to
         // save.
         reliability::Program other(t.world.dataFolder().toStdString());
         ASSERT_EQ(other.Do("open ADRESSEN.DB"), "ok");
         ASSERT_EQ(other.Do("begin"), "ok");
         ASSERT_EQ(other.Do("append ADRESSEN.DB Adressnr 10001 1 Name1 Berta"), "ok");
         Database& database = Database::ForFolder(t.world.dataFolder());
         // 300 ms instead of 5000 let the refused save return soon. The guard puts the old value
         // back even when an ASSERT leaves the function early.
         database.SetBusyTimeout(300);
         const auto restore = qScopeGuard([&database] { database.SetBusyTimeout(5000); });
         t.SaveNewAddress();
         EXPECT_EQ(t.AddressMode(), "Einfügen");
         // Once the other program is done, saving again keeps both programs' addresses.
         ASSERT_EQ(other.Do("commit"), "ok");
         testsupport::ClickButton(t.Module(), "Button2");
         EXPECT_EQ(t.StoredName1("70000"), "Meier");
         // The refused save must not have cost the other program its record.
         EXPECT_EQ(t.StoredName1("10001"), "Berta");
     },
     {"AboutBox", "Datensatz ist gesperrt: die Tabelle ADRESSEN.DB wird gerade von einem anderen Programm bearbeitet. "
                  "Bitte später noch einmal versuchen."},
     false},
    {"ExportOnAFullDisk", Folder::Data, "EXPORT.DBF", Nothing,
     [](BadFilesTest& t) {
         t.world.AddRecord("ADRESSEN.DB", {{"Adressnr", "10001"}, {"Name1", "Berta"}});
         t.Choose("&dBase-Export der Adressen");
         ASSERT_TRUE(testsupport::ShowAndActivate(t.Module()));
         testsupport::ClickButton(t.Module(), "Button2");
         // Exports once with room enough, which gives the two files that the failed export must
         // leave untouched.
         testsupport::ClickButton(t.Module(), "Button5");
         const QByteArray table = ReadFileBytes(t.world.dataFolder() + "EXPORT.DBF");
         const QByteArray index = ReadFileBytes(t.world.dataFolder() + "EXPORT.MDX");
         {
             // Derived from the table just written, so the limit stays too small for a second
             // export even if the number of fields changes.
             FullDisk full(table.size() / 2);
             testsupport::ClickButton(t.Module(), "Button5");
         }
         EXPECT_EQ(ReadFileBytes(t.world.dataFolder() + "EXPORT.DBF"), table);
         // Table and index are checked as a pair: an old index beside a new table would not belong
         // together.
         EXPECT_EQ(ReadFileBytes(t.world.dataFolder() + "EXPORT.MDX"), index);
     },
     {"AboutBox", "Fehler beim Schreiben der Datei: %DEXPORT.MDX (Die Datei wird zu groß)"}, false},
    {"AddressNumberTakenByAnotherProgramMeanwhile", Folder::Data, "ADRESSEN.DB", Nothing,
     [](BadFilesTest& t) {
         reliability::Program other(t.world.dataFolder().toStdString());
         t.TypeNewAddress();
         // The number is taken after the window has given it to the new address and before the
         // save, so the clash shows up in the save itself.
         ASSERT_EQ(other.Do("append ADRESSEN.DB Adressnr 70000 1 Name1 Berta"), "ok");
         testsupport::ClickButton(t.Module(), "Button2");
         EXPECT_EQ(t.AddressMode(), "Einfügen");
         // The record that was there first stays, and the later one is refused instead of written
         // over it.
         EXPECT_EQ(t.StoredName1("70000"), "Berta");
     },
     {"AboutBox", "Schlüsselverletzung. Tabelle: ADRESSEN.DB"}, false},
    {"SettingsOnAFullDisk", Folder::Program, "INIT.IND", Nothing,
     [](BadFilesTest& t) {
         t.Choose("&Initialisierung");
         ASSERT_TRUE(testsupport::ShowAndActivate(t.Module()));
         // Less than the 2048 bytes of the settings file, so the write must fail. The row keeps
         // the default of keepsFile, and the test body checks that the old file is still whole.
         FullDisk full(1000);
         testsupport::ClickButton(t.Module(), "BitBtn1");
         BadFilesTest::Settle();
         // The window stays open after the failed save, so the entries are still there to be saved
         // again.
         EXPECT_EQ(t.ChildNames(), QStringList{"Initialisierung"});
     },
     {"AboutBox", "PasswordDlg Enter", "Fehler beim Schreiben der Datei: %PINIT.IND (Die Datei wird zu groß)"}},
    {"AddressTableVanishedWhileOpen", Folder::Data, "ADRESSEN.DB", Nothing,
     [](BadFilesTest& t) {
         t.Choose("&Adressen");
         // Linux lets a file be removed while it is open, so the program still holds a table that
         // no longer has a name in the folder.
         ASSERT_TRUE(QFile::remove(t.world.dataFolder() + "ADRESSEN.DB"));
         t.SaveNewAddress();
         EXPECT_EQ(t.AddressMode(), "Einfügen");
         // The save must not create a new, nearly empty table in the place of the one that
         // vanished.
         EXPECT_FALSE(QFile::exists(t.world.dataFolder() + "ADRESSEN.DB"));
     },
     {"AboutBox", AddressesGone}, false},
    {"DataFolderVanishedWhileOpen", Folder::Data, "", Nothing,
     [](BadFilesTest& t) {
         t.Choose("&Adressen");
         const QString folder = t.world.dataFolder().chopped(1);
         ASSERT_TRUE(QDir().rename(folder, folder + ".weg"));
         t.SaveNewAddress();
         EXPECT_EQ(t.AddressMode(), "Einfügen");
         // Put back before the last checks, since StoredName1 reads from the folder and the test
         // body expects it under its old name.
         ASSERT_TRUE(QDir().rename(folder + ".weg", folder));
         EXPECT_EQ(t.StoredName1("70000"), "<none>");
     },
     {"AboutBox", AddressesGone}},
};
INSTANTIATE_TEST_SUITE_P(Saving, BadFilesTest, ::testing::ValuesIn(SavingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
