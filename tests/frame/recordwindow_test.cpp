/*
 * Puts a small address window on the record window scheme and drives it mostly by keys, to test
 * searching, the result list, taking a record and deleting. The window forwards the events of its
 * edits, its list and its delete button to the scheme, which works on the window's table and
 * controls through the parameters it was given. A search fills the list together with a key for
 * each line; the current line decides which record is shown, and Return takes it. Records are
 * added before the window is opened, and the checks read the controls, the key list and the
 * table's state.
 */
#include "frame/recordwindow.h"

#include "frame/globals.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"
#include "tests/support/world.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeInto;

namespace {

// A small address window on the scheme with the parameters that the article window does not use:
// trimmed search text, no line cap, a sorted list, a preset kind over a second table.
class SchemeWindow final : public Form {
public:
    explicit SchemeWindow(RecordWindowParameters extra = {}, bool sorted = false) : scheme(*this) {
        SetClientSize(500, 300);
        Table1.SetTableName("ADRESSEN.DB");
        DataSource1.SetDataSet(&Table1);
        // The data source must not switch the table to editing when somebody types. The edits are
        // also used for search text, and the scheme decides when a record is edited.
        DataSource1.AutoEdit = false;
        DataSource1.OnStateChange = [this] { scheme.DataSourceStateChange(); };
        Table2.SetTableName("OBJEKT.DB");

        Adressnr = Add<DBEdit>("Adressnr", 8, 8, 0);
        Name1 = Add<DBEdit>("Name1", 8, 32, 1);
        Ort = Add<DBEdit>("Ort", 8, 56, 2);
        Adressnr->SetDataField("Adressnr");
        Name1->SetDataField("Name1");
        Ort->SetDataField("Ort");
        for (DBEdit* edit : {Adressnr, Name1, Ort}) {
            edit->SetDataSource(&DataSource1);
            edit->OnKeyDown = [this](QObject* s, Word& k, ShiftState sh) { scheme.KeyDown(s, k, sh); };
            edit->OnEnter = [this](QObject* s) { scheme.DBEnter(s); };
            edit->OnExit = [this](QObject* s) { scheme.DBExit(s); };
        }
        Label28 = new Label(this);
        Button4 = new Button(this);
        Button4->SetName("Button4");
        // The "&" makes Alt+Ö the button's key, which the delete test presses instead of clicking.
        Button4->SetCaption("L&öschen");
        Button4->SetBounds(8, 90, 78, 23);
        Button4->SetTabOrder(6);
        Button4->OnClick = [this](QObject*) { scheme.Delete(); };
        ListBox1 = Add<ListBox>("ListBox1", 200, 8, 5);
        ListBox1->SetBounds(200, 8, 290, 280);
        ListBox1->SetSorted(sorted);
        // The list stays out of sight until a search shows it.
        ListBox1->Hide();
        ListBox1->OnCurrentLine = [this](QObject* s, int i) { scheme.ListCurrentLine(s, i); };
        ListBox1->OnKeyDown = [this](QObject* s, Word& k, ShiftState sh) { scheme.ListKeyDown(s, k, sh); };
        ListBox1->OnExit = [this](QObject* s) { scheme.ListExit(s); };

        // Starts from the test's own parameters and then fills in the tables, controls and search
        // kinds. A test thus sets only its special options; a value it gives for one of the fields
        // below is overwritten.
        RecordWindowParameters p = std::move(extra);
        p.mainTable = &Table1;
        p.dataSource = &DataSource1;
        p.keyField = "Adressnr";
        p.keyEdit = Adressnr;
        p.firstEdit = Name1;
        p.modeLabel = Label28;
        p.searchList = ListBox1;
        // The line is made of the number, NAME2 and NAME1 with a blank between them. An empty
        // NAME2 still leaves its blank, so the record 70001 Huber gives "70001  Huber" with two
        // blanks.
        const SearchLine addressLine{"ADRESSNR", 5, {"NAME2", "NAME1"}};
        // Kinds with a control search for the text of that edit, while the tests fill the preset
        // kinds 5 and 6 directly. Kind 5 walks Table2 and hands the chosen key to take. Kind 6
        // puts the name before the number, so its lines sort by name and do not begin with the
        // key.
        p.searchKinds = {
            {.kind = 1, .control = Adressnr, .fields = {"ADRESSNR"}, .line = addressLine},
            {.kind = 2, .control = Name1, .fields = {"NAME1", "NAME2"}, .line = addressLine},
            {.kind = 4, .control = Ort, .fields = {"Ort"}, .line = addressLine},
            {.kind = 1, .line = addressLine},
            {.kind = 5, .preset = true, .table = &Table2, .line = {"ARTNR", 0, {"BEZ1"}}, .keyField = "ARTNR",
             .take = [this](const QString& key, int) { taken << key; }},
            {.kind = 6, .preset = true, .makeLine = [](Table& t) {
                 return t.FieldByName("NAME1")->AsString() + " " + t.FieldByName("ADRESSNR")->AsString(); }},
        };
        // Counts how often a record's attachment is shown, which reveals a record that is shown
        // twice for one change of line.
        p.showAttachment = [this] { ++attachmentShown; };
        // The parameters hold pointers to the controls, so these must have been created before.
        scheme.SetParameters(std::move(p));

        // Opening a table can change its state, and that change goes to the scheme. The scheme
        // must therefore have its parameters by now.
        OpenInDataFolder(Table1);
        OpenInDataFolder(Table2);
        // The window begins with the main table in the SetKey state, waiting for a number.
        scheme.EnterKeyEntry();
    }

    template <class T>
    T* Add(const char* name, int left, int top, int tab) {
        // The form is the parent and so the owner of the control. The bounds suit an edit; the
        // list box gets its own afterwards.
        auto* control = new T(this);
        control->SetName(name);
        control->SetBounds(left, top, 180, 21);
        control->SetTabOrder(tab);
        return control;
    }

    QStringList Lines() { return ListBox1->Items().ToStringList(); }

    Table Table1;
    DataSource DataSource1;
    Table Table2;
    DBEdit* Adressnr;
    DBEdit* Name1;
    DBEdit* Ort;
    Label* Label28;
    Button* Button4;
    ListBox* ListBox1;
    // Declared after the tables and the data source, so it is destroyed before them and never
    // outlives what its parameters point to.
    RecordWindowScheme scheme;
    int attachmentShown = 0;
    QStringList taken;
};

class RecordWindowSchemeTest : public ::testing::Test {
protected:
    // Frees the window, with its open tables, before the world's files go. If the window has
    // already gone, the pointer is null and nothing happens.
    ~RecordWindowSchemeTest() override { delete window; }

    void Open(RecordWindowParameters extra = {}, bool sorted = false) {
        window = new SchemeWindow(std::move(extra), sorted);
        ASSERT_TRUE(testsupport::ShowAndActivate(window));
    }

    void AddAddress(const QString& number, const QString& name1, const QString& name2 = {}, const QString& ort = {}) {
        world.AddRecord("ADRESSEN.DB", {{"Adressnr", number}, {"Name1", name1}, {"Name2", name2}, {"Ort", ort}});
    }

    testsupport::TestWorld world;
    testsupport::ScriptedDialogs dialogs;
    QPointer<SchemeWindow> window;
};

TEST_F(RecordWindowSchemeTest, TrimmedTextWithoutCapListsEveryMatch) {
    Table table;
    table.SetDatabaseName(world.dataFolder());
    table.SetTableName("ADRESSEN.DB");
    table.Open();
    // One transaction holds all the inserts. It is committed before the window opens, so the
    // search finds the complete table.
    Database::ForFolder(world.dataFolder()).StartTransaction();
    for (int i = 0; i < 1200; ++i) {
        table.Append();
        table.FieldByName("Adressnr")->SetAsString(QString::number(10000 + i));
        // Odd numbers become Maier, which makes 600 of the 1200 records; the first is i = 1 with
        // the number 10001.
        table.FieldByName("Name1")->SetAsString(i % 2 ? "Maier" : "Huber");
        table.Post();
    }
    Database::ForFolder(world.dataFolder()).Commit();

    RecordWindowParameters p;
    p.lineCap = 0;
    p.trimSearchText = true;
    p.hourglass = true;
    Open(p);
    // The blanks on both sides and the small letters must not matter: the text is trimmed and
    // compared without regard to case.
    TypeInto(window->Name1, " maier ");
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(window->Lines().size(), 600);
    EXPECT_EQ(window->Lines().first(), "10001  Maier");
    // The search was asked to show the hourglass and must have put the normal cursor back.
    EXPECT_EQ(Screen::GetCursor(), Cursor::Default);
}

TEST_F(RecordWindowSchemeTest, TheRecordFollowsTheCurrentLineOncePerChange) {
    AddAddress("70001", "Huber", "", "Köln");
    AddAddress("70002", "Maier", "Hans", "Bonn");
    AddAddress("70003", "Schulz", "", "Köln");
    Open();
    // The capitals include the umlaut, so the comparison must also treat Ö and ö as equal.
    TypeInto(window->Ort, "KÖLN");
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(window->Lines(), QStringList({"70001  Huber", "70003  Schulz"}));
    // Showing the list makes the first line current, which counts as one change and brings up
    // Huber's record.
    EXPECT_EQ(window->attachmentShown, 1);
    EXPECT_EQ(window->Name1->Text(), "Huber");
    PressKey(Qt::Key_Down);
    EXPECT_EQ(window->attachmentShown, 2);
    EXPECT_EQ(window->Name1->Text(), "Schulz");
    // Painting the current line again is no change of line, so the record must not be shown a
    // second time.
    window->ListBox1->repaint();
    QApplication::processEvents();
    EXPECT_EQ(window->attachmentShown, 2);
}

TEST_F(RecordWindowSchemeTest, ASortedListKeepsEachLinesKey) {
    AddAddress("00001", "Zander");
    AddAddress("00002", "Adler");
    AddAddress("00003", "Mohn");
    Open({}, true);
    // The records are read as Zander, Adler, Mohn, but the sorted list puts Adler first. The keys
    // have to move along with the lines, otherwise Return on "Adler 00002" would take record
    // 00001.
    ASSERT_TRUE(window->scheme.FillSearchList(*window->scheme.Kind(6), QString()));
    window->scheme.ShowSearchList();
    EXPECT_EQ(window->Lines(), QStringList({"Adler 00002", "Mohn 00003", "Zander 00001"}));
    EXPECT_EQ(window->scheme.KeyList, QStringList({"00002", "00003", "00001"}));
    EXPECT_EQ(window->Name1->Text(), "Adler");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(window->Adressnr->Text(), "00002");
    // Return both fetched the record and opened it for editing.
    EXPECT_EQ(window->Table1.State(), DataSetState::Edit);
}

TEST_F(RecordWindowSchemeTest, APresetKindWalksItsOwnTableAndTakesLinesItsOwnWay) {
    AddAddress("70001", "Huber");
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB001"}, {"BEZ1", "Haus"}});
    world.AddRecord("OBJEKT.DB", {{"ARTNR", "1AB002"}, {"BEZ1", "Hof"}});
    Open();
    ASSERT_TRUE(window->scheme.FillSearchList(*window->scheme.Kind(5), QString()));
    window->scheme.ShowSearchList(false);
    EXPECT_EQ(window->scheme.SearchListKind, 5);
    EXPECT_EQ(window->Lines(), QStringList({"1AB001 Haus", "1AB002 Hof"}));
    EXPECT_EQ(window->scheme.KeyList, QStringList({"1AB001", "1AB002"}));
    // The second line is chosen so that a key taken from the first line by mistake would be
    // noticed.
    window->ListBox1->SetItemIndex(1);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(window->taken, QStringList({"1AB002"}));
    EXPECT_EQ(window->Table1.State(), DataSetState::SetKey);   // the main table is not touched
}

TEST_F(RecordWindowSchemeTest, KeysCanComeFromTheLinesThemselves) {
    AddAddress("70001", "Huber", "Anna");
    RecordWindowParameters p;
    p.keysFromLines = true;
    Open(p);
    window->Ort->SetFocus();
    PressKey(Qt::Key_PageDown);
    // With keysFromLines no separate key list is kept. The key is read from the text of the line,
    // which begins with the number, so this needs lines that start with the key.
    EXPECT_TRUE(window->scheme.KeyList.isEmpty());
    EXPECT_EQ(window->scheme.LineKey(0), "70001");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(window->Table1.State(), DataSetState::Edit);
    EXPECT_EQ(window->Name1->Text(), "Huber");
}

// Lines whose records another user deleted meanwhile delete nothing, and nothing else changes.
TEST_F(RecordWindowSchemeTest, DeletingOnlyVanishedLinesLeavesTheListInUse) {
    AddAddress("70001", "Huber", "", "Köln");
    AddAddress("70002", "Maier", "", "Köln");
    AddAddress("70003", "Schulz", "", "Köln");
    Open();
    TypeInto(window->Ort, "KÖLN");
    PressKey(Qt::Key_PageDown);
    const QStringList listed{"70001  Huber", "70002  Maier", "70003  Schulz"};
    ASSERT_EQ(window->Lines(), listed);
    // The first line is the only one selected, and its record is the one deleted below, so the
    // command meets nothing that still exists.
    ASSERT_TRUE(window->ListBox1->Selected(0));
    ASSERT_EQ(window->ListBox1->SelCount(), 1);
    ASSERT_EQ(window->Label28->Caption(), "Listen");

    // A second table on the same data plays the other user; the window learns nothing of its
    // delete.
    Table other;
    other.SetDatabaseName(world.dataFolder());
    other.SetTableName("ADRESSEN.DB");
    other.Open();
    ASSERT_TRUE(other.FindKey({"70001"}));
    other.Delete();
    // Taken just before the command, so the comparison at the end shows whether the command
    // brought up a record again.
    const int shown = window->attachmentShown;

    dialogs.Expect("Alle selektierten Einträge löschen ?", mrYes);
    PressKey(Qt::Key_Odiaeresis, Qt::AltModifier);
    EXPECT_TRUE(dialogs.Done());
    // Three records less the one the other user deleted: the command itself has removed none.
    EXPECT_EQ(world.RecordCount("ADRESSEN.DB"), 2);
    EXPECT_EQ(window->Label28->Caption(), "Listen");
    // SetKey would mean that the window had gone back to entering a number, as it does at the
    // beginning.
    EXPECT_NE(window->Table1.State(), DataSetState::SetKey);
    EXPECT_TRUE(window->scheme.ListMode);
    EXPECT_TRUE(window->ListBox1->Visible());
    // The line of the vanished record is still listed, because the list is not filled again when
    // nothing was deleted.
    EXPECT_EQ(window->Lines(), listed);
    EXPECT_EQ(window->attachmentShown, shown);
    EXPECT_TRUE(window->ListBox1->Focused());
}

} // namespace
