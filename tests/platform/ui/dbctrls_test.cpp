/*
 * Checks how data-aware controls, a data source and a table work together, using a small record
 * window over a real table in a temporary folder. The fixture writes three articles, then builds
 * and shows the window, whose creation opens the table and puts it into key entry. Typed text
 * stays in a control until the focus leaves it or the table posts; field values travel the other
 * way through the data source to the controls bound to it. What was stored is read back through a
 * separate table object, so buffered values cannot pass for posted ones.
 */
#include "tests/platform/ui/uitest.h"
#include "tests/support/tempfolders.h"

using namespace platform;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

TableDef ArticleDef() {
    TableDef def;
    def.name = "ARTIKEL.DB";
    def.fields = {{"ARTNR", FieldType::String, 5}, {"BEZ1", FieldType::String, 30}, {"VKPREIS", FieldType::Float},
                  {"LANGTEXT", FieldType::Memo}, {"EINHEIT", FieldType::String, 10}};
    def.primaryKey = {"ARTNR"};
    return def;
}

// A record window in miniature: key edit, description, price, long text, a label and a grid.
class ArticleForm final : public Form {
public:
    // The table and source are connected before the controls are bound to them. Both are members,
    // so C++ destroys them before the Form base class is torn down; controls still alive at that
    // point must cope with a source that is gone.
    explicit ArticleForm(const QString& folder) : Form(nullptr) {
        SetName("Artikelstamm");
        SetClientSize(600, 400);
        Table1.SetDatabaseName(folder);
        Table1.SetTableName("ARTIKEL.DB");
        DataSource1.SetDataSet(&Table1);
        // Typing alone must not start an edit; tests that want this switch it on themselves.
        DataSource1.AutoEdit = false;
        DBEdit1 = MakeEdit("DBEdit1", "ARTNR", 8, 0);
        DBEdit2 = MakeEdit("DBEdit2", "BEZ1", 40, 1);
        DBEdit3 = MakeEdit("DBEdit3", "VKPREIS", 72, 2);
        DBMemo1 = new DBMemo(this);
        DBMemo1->SetName("DBMemo1");
        DBMemo1->SetBounds(300, 8, 250, 100);
        DBMemo1->SetTabOrder(3);
        DBMemo1->SetDataSource(&DataSource1);
        DBMemo1->SetDataField("LANGTEXT");
        DBComboBox1 = new DBComboBox(this);
        DBComboBox1->SetName("DBComboBox1");
        DBComboBox1->SetBounds(170, 8, 100, 24);
        DBComboBox1->SetTabOrder(5);
        DBComboBox1->Items().AddStrings({"Stück", "Meter", "Rolle"});
        DBComboBox1->SetDataSource(&DataSource1);
        DBComboBox1->SetDataField("EINHEIT");
        DBText1 = new DBText(this);
        DBText1->SetBounds(8, 110, 200, 20);
        DBText1->SetDataSource(&DataSource1);
        DBText1->SetDataField("BEZ1");
        DBGrid1 = new DBGrid(this);
        DBGrid1->SetName("DBGrid1");
        DBGrid1->SetBounds(8, 140, 500, 200);
        DBGrid1->SetTabOrder(4);
        DBGrid1->SetTitleFont(MakeFont("Times New Roman", 12, fsBold));
        DBGrid1->SetDataSource(&DataSource1);
        // Enter or Esc in the grid leads back to the key edit, the start of the next lookup.
        DBGrid1->OnKeyDown = [this](QObject*, Word& key, ShiftState) {
            if (key == VK_RETURN || key == VK_ESCAPE) DBEdit1->SetFocus();
        };
        // Must be assigned before RunCreate below. It leaves the table in key entry, which the
        // first test relies on.
        OnCreate = [this](QObject*) {
            Table1.Open();
            Table1.SetKey();
        };
        RunCreate();
    }

    // Shared by the edits made in MakeEdit: Enter moves on to the next control, and leaving the
    // edit is what hands its text to the field.
    void KeyDown(QObject* sender, Word& key, ShiftState) {
        if (key == VK_RETURN) SelectNext(Control::Of(sender), true, true);
    }

    Table Table1;
    DataSource DataSource1;
    DBEdit* DBEdit1;
    DBEdit* DBEdit2;
    DBEdit* DBEdit3;
    DBMemo* DBMemo1;
    DBComboBox* DBComboBox1;
    DBText* DBText1;
    DBGrid* DBGrid1;

private:
    DBEdit* MakeEdit(const QString& name, const QString& field, int top, int tabOrder) {
        auto* edit = new DBEdit(this);
        edit->SetName(name);
        edit->SetBounds(8, top, 150, 24);
        edit->SetTabOrder(tabOrder);
        edit->SetDataSource(&DataSource1);
        edit->SetDataField(field);
        edit->OnKeyDown = Handler(this, &ArticleForm::KeyDown);
        return edit;
    }
};

class DataControlTest : public uitest::WindowTest {
protected:
    // The table has to exist and be filled before the form is built, since the form opens it on
    // creation. Prices are written with a decimal comma.
    void SetUp() override {
        WindowTest::SetUp();
        folder = QString::fromStdString(temp.slashed());
        CreateTable(folder, ArticleDef());
        Table writer;
        writer.SetDatabaseName(folder);
        writer.SetTableName("ARTIKEL.DB");
        writer.Open();
        for (const auto& [number, name] : {std::pair{"00012", "Kabel"}, {"00020", "Stecker"}, {"00031", "Lampe"}}) {
            writer.Append();
            writer.FieldByName("ARTNR")->SetAsString(number);
            writer.FieldByName("BEZ1")->SetAsString(name);
            writer.FieldByName("VKPREIS")->SetAsString("12,5");
            writer.Post();
        }
        form = std::make_unique<ArticleForm>(folder);
        ASSERT_TRUE(testsupport::ShowAndActivate(form.get()));
    }

    QString Stored(const QString& key, const QString& field) {
        Table reader;
        reader.SetDatabaseName(folder);
        reader.SetTableName("ARTIKEL.DB");
        reader.Open();
        return reader.FindKey({key}) ? reader.FieldByName(field)->AsString() : QStringLiteral("<none>");
    }

    // Declared before the form and therefore destroyed after it: the form closes its table while
    // the folder still exists.
    testsupport::TempFolder temp;
    QString folder;
    std::unique_ptr<ArticleForm> form;
};

TEST_F(DataControlTest, KeyEntryEditsTheKeyBufferAndFindKeyThenFindsTheRecord) {
    EXPECT_EQ(form->Table1.State(), DataSetState::SetKey);
    EXPECT_EQ(testsupport::Focused(), form->DBEdit1);
    TypeText("00020");
    EXPECT_TRUE(form->DBEdit1->Modified());
    PressKey(Qt::Key_Return);                           // leaving hands the text to the key buffer
    EXPECT_EQ(form->Table1.FieldByName("ARTNR")->AsString(), "00020");
    // Finding the record refreshes all the bound controls, the label included, and clears Modified
    // in the key edit.
    ASSERT_TRUE(form->Table1.FindKey({form->DBEdit1->Text()}));
    EXPECT_EQ(form->DBEdit2->Text(), "Stecker");
    EXPECT_EQ(form->DBText1->Caption(), "Stecker");
    EXPECT_EQ(form->DBEdit3->Text(), "12,5");
    EXPECT_FALSE(form->DBEdit1->Modified());
}

TEST_F(DataControlTest, WithAutoEditOffTypingInBrowseIsRefused) {
    ASSERT_TRUE(form->Table1.FindKey({"00012"}));
    form->DBEdit2->SetFocus();
    TypeText("xyz");
    // Delete changes text without typing a character, so it is checked separately that it is
    // refused as well.
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(form->DBEdit2->Text(), "Kabel");
    EXPECT_EQ(form->Table1.State(), DataSetState::Browse);
    EXPECT_FALSE(form->DBEdit2->Modified());
}

TEST_F(DataControlTest, WithAutoEditOnTypingStartsAnEditThatAPostStores) {
    form->DataSource1.AutoEdit = true;
    ASSERT_TRUE(form->Table1.FindKey({"00012"}));
    form->DBEdit2->SetFocus();
    // Moves the caret behind "Kabel" so that the typing extends the name to "Kabeltrommel".
    PressKey(Qt::Key_End);
    TypeText("trommel");
    // The first accepted key has taken the table from Browse to Edit without a call to Edit().
    EXPECT_EQ(form->Table1.State(), DataSetState::Edit);
    form->DBEdit3->SetFocus();
    form->DBEdit3->SelectAll();
    TypeText("7,25");
    // The price is still in its edit: the post takes it from there.
    form->Table1.Post();
    EXPECT_EQ(Stored("00012", "BEZ1"), "Kabeltrommel");
    EXPECT_EQ(Stored("00012", "VKPREIS"), "7,25");
}

TEST_F(DataControlTest, TextNotHandedOverSurvivesAnotherFieldBeingSet) {
    ASSERT_TRUE(form->Table1.FindKey({"00031"}));
    form->Table1.Edit();
    form->DBEdit2->SetFocus();
    form->DBEdit2->SelectAll();
    TypeText("Leuchte");
    // A field set by code refreshes the controls, but "Leuchte" is still waiting in its edit and
    // must not be overwritten by the old "Lampe". The price edit has nothing pending and takes the
    // new value.
    form->Table1.FieldByName("VKPREIS")->SetAsString("3");
    EXPECT_EQ(form->DBEdit2->Text(), "Leuchte");
    EXPECT_EQ(form->DBEdit3->Text(), "3");
    form->Table1.Post();
    EXPECT_EQ(Stored("00031", "BEZ1"), "Leuchte");
}

TEST_F(DataControlTest, ControlsFollowTheFieldsEditMask) {
    // The mask is set on the field, not on the control; the bound edit picks it up at once and
    // shows five blanks.
    form->Table1.FieldByName("ARTNR")->SetEditMask("99999");
    EXPECT_EQ(form->DBEdit1->Text(), "     ");
    TypeText("123");
    form->Table1.SetKey();   // shown again while it has the focus: typing starts at the front
    EXPECT_EQ(form->DBEdit1->Text(), "     ");
    TypeText("12");
    EXPECT_EQ(form->DBEdit1->Text(), "12   ");
    PressKey(Qt::Key_Return);
    // The blank places stay in the edit: "12" with three blanks arrives in the field as plain
    // "12".
    EXPECT_EQ(form->Table1.FieldByName("ARTNR")->AsString(), "12");
}

TEST_F(DataControlTest, AClickAtTheEndOfAnEmptyMaskedKeyEditTypesFromTheLeft) {
    form->Table1.FieldByName("ARTNR")->SetEditMask("99999");
    // The key edit has the focus from the start, so it is moved away to let the click bring it
    // back.
    form->DBEdit2->SetFocus();
    testsupport::Click(form->DBEdit1, QPoint(form->DBEdit1->width() - 3, form->DBEdit1->height() / 2));
    ASSERT_EQ(testsupport::Focused(), form->DBEdit1);
    TypeText("00020");
    EXPECT_EQ(form->DBEdit1->Text(), "00020");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(form->Table1.FieldByName("ARTNR")->AsString(), "00020");
    ASSERT_TRUE(form->Table1.FindKey({form->DBEdit1->Text()}));
    EXPECT_EQ(form->DBEdit2->Text(), "Stecker");
}

TEST_F(DataControlTest, TextThatIsNoNumberShowsTheErrorBoxAndKeepsTheFocus) {
    QStringList failures;
    // No step is expected here, so the box counts as unexpected. The script's complaint goes into
    // the list instead of failing the test, and Shown() still records the box.
    DialogScript script([&](const QString& message) { failures.append(message); });
    ASSERT_TRUE(form->Table1.FindKey({"00012"}));
    form->Table1.Edit();
    form->DBEdit3->SetFocus();
    form->DBEdit3->SelectAll();
    TypeText("abc");
    // Enter tries to leave the edit, which forces the conversion of "abc" to a number.
    PressKey(Qt::Key_Return);
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_EQ(script.Shown()[0].kind, PromptKind::Error);
    EXPECT_TRUE(script.Shown()[0].text.contains("abc"));
    // The window is activated again after the box, so that the focus can be read reliably.
    ASSERT_TRUE(testsupport::ShowAndActivate(form.get()));
    EXPECT_EQ(testsupport::Focused(), form->DBEdit3);
    EXPECT_EQ(form->DBEdit3->Text(), "abc");
    EXPECT_EQ(form->Table1.State(), DataSetState::Edit);
}

TEST_F(DataControlTest, EscInADataEditTakesBackWhatWasTyped) {
    ASSERT_TRUE(form->Table1.FindKey({"00020"}));
    form->Table1.Edit();
    form->DBEdit2->SetFocus();
    TypeText("xx");
    // Esc brings back the value of the field, not an empty text.
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(form->DBEdit2->Text(), "Stecker");
}

TEST_F(DataControlTest, ComboBoxTakesFreeTextOrAChoiceWhileEditingOnly) {
    ASSERT_TRUE(form->Table1.FindKey({"00020"}));
    form->DBComboBox1->SetFocus();
    TypeText("Paar");
    PressKey(Qt::Key_Down);
    EXPECT_EQ(form->DBComboBox1->Text(), "");           // browsing, AutoEdit off: refused
    form->Table1.Edit();
    // "Paar" is not among the choices but is stored all the same, and the list does not grow by
    // it.
    TypeText("Paar");
    EXPECT_TRUE(form->DBComboBox1->Modified());
    form->Table1.Post();
    EXPECT_EQ(Stored("00020", "EINHEIT"), "Paar");
    form->Table1.Edit();
    form->DBComboBox1->SetItemIndex(0);
    // Item 0 is "Stück"; Down moves one further to "Meter", which is now accepted because the
    // table is being edited.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(form->DBComboBox1->Text(), "Meter");
    form->Table1.Post();
    EXPECT_EQ(Stored("00020", "EINHEIT"), "Meter");
    EXPECT_EQ(form->DBComboBox1->Items().Count(), 3);
}

TEST_F(DataControlTest, MemoEditsTheLongTextAndTellsItWasChanged) {
    ASSERT_TRUE(form->Table1.FindKey({"00012"}));
    form->Table1.Edit();
    EXPECT_FALSE(form->DBMemo1->Modified());
    form->DBMemo1->Lines().Add("Zeile 1");
    form->DBMemo1->Lines().Add("Zeile 2");
    EXPECT_TRUE(form->DBMemo1->Modified());
    form->Table1.Post();
    EXPECT_EQ(Stored("00012", "LANGTEXT"), "Zeile 1\r\nZeile 2");
    // Key entry shows the empty key buffer instead of the record, so the memo has no lines either.
    form->Table1.SetKey();
    EXPECT_EQ(form->DBMemo1->Lines().Count(), 0);
}

TEST_F(DataControlTest, GridShowsAllRecordsAndMovingInItMovesTheTable) {
    ASSERT_TRUE(form->Table1.FindKey({"00012"}));
    ASSERT_EQ(form->DBGrid1->RowCount(), 3);
    // Rows and columns count from 0: the third record, second field.
    EXPECT_EQ(form->DBGrid1->CellText(2, 1), "Lampe");
    EXPECT_EQ(form->DBGrid1->CurrentRow(), 0);
    form->DBGrid1->SetFocus();
    PressKey(Qt::Key_Down);
    EXPECT_EQ(form->DBEdit2->Text(), "Stecker");
    // The link works both ways: the key in the grid moved the table, and now the table moves the
    // grid.
    form->Table1.Next();
    EXPECT_EQ(form->DBGrid1->CurrentRow(), 2);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(testsupport::Focused(), form->DBEdit1);
}

// Controls and their data source die in either order: a source that goes first lets go of its
// controls, a control that goes first leaves its living source.
TEST_F(DataControlTest, ControlsAndTheirDataSourceDieInEitherOrder) {
    Table table;
    table.SetDatabaseName(folder);
    table.SetTableName("ARTIKEL.DB");
    table.Open();
    auto source = std::make_unique<DataSource>();
    source->SetDataSet(&table);
    auto* edit = new DBEdit(form.get());
    edit->SetDataSource(source.get());
    edit->SetDataField("BEZ1");
    auto* grid = new DBGrid(form.get());
    grid->SetDataSource(source.get());
    auto* early = new DBEdit(form.get());
    early->SetDataSource(source.get());
    EXPECT_EQ(source->Links().size(), 3u);
    delete early;
    EXPECT_EQ(source->Links().size(), 2u);
    // The source goes first here. Both remaining controls must forget it, and the edit must drop
    // its text, so that deleting them afterwards does not reach into a destroyed object.
    source.reset();
    EXPECT_EQ(edit->GetDataSource(), nullptr);
    EXPECT_EQ(grid->GetDataSource(), nullptr);
    EXPECT_EQ(edit->Text(), "");
    delete edit;
    delete grid;

    // A source that never had a table, and one that changes its table, keep the rule too.
    auto bare = std::make_unique<DataSource>();
    auto* unbound = new DBEdit(form.get());
    unbound->SetDataSource(bare.get());
    bare.reset();
    EXPECT_EQ(unbound->GetDataSource(), nullptr);
    delete unbound;
    DataSource moving;
    moving.SetDataSet(&table);
    auto* follower = new DBEdit(form.get());
    follower->SetDataSource(&moving);
    follower->SetDataField("BEZ1");
    // The control is linked to the source, not to the table, so taking the table away and giving
    // it back keeps the single link and does not add a second.
    moving.SetDataSet(nullptr);
    moving.SetDataSet(&table);
    EXPECT_EQ(follower->GetDataSource(), &moving);
    EXPECT_EQ(moving.Links().size(), 1u);
    delete follower;
}

} // namespace
