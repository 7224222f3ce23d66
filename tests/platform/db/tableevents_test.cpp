/*
 * Checks what a Table reports to its DataSource and controls, and in which order a post does its
 * work. The fixture opens an address table with three records, connects a source whose callbacks
 * log states and changed fields, and stands on the middle record with empty logs. A post first
 * collects the pending text of the controls, then calls BeforePost, then writes; moves and SetKey
 * post an open edit in the same way. What was really written is read through a second Table, since
 * the first one also shows values not yet posted.
 */
#include "platform/core/errors.h"
#include "tests/platform/db/dbtestsupport.h"

using namespace platform;

namespace dbtest {
namespace {

class EventsTest : public DbTest {
protected:
    void SetUp() override {
        Create(AddressDef());
        table = Open("ADRESSEN.DB");
        AddAddresses(*table, {"10001", "10002", "10003"});
        source.SetDataSet(table.get());
        source.OnStateChange = [this] { states.push_back(table->State()); };
        source.OnDataChange = [this](Field* field) {
            dataChanges.push_back(field ? field->FieldName() : QStringLiteral("(record)"));
        };
        // The middle record leaves room to move both ways. The logs are cleared afterwards, so the
        // tests see just their own reports.
        ASSERT_TRUE(table->FindKey({"10002"}));
        states.clear();
        dataChanges.clear();
    }
    // "(none)" tells a missing record apart from one whose field is empty.
    QString Stored(const QString& key, const QString& field) {
        auto other = Open("ADRESSEN.DB");
        return other->FindKey({key}) ? Text(*other, field) : QStringLiteral("(none)");
    }

    std::unique_ptr<Table> table;
    DataSource source;
    std::vector<DataSetState> states;
    QStringList dataChanges;
};

TEST_F(EventsTest, BeforePostSetsFieldsOnExplicitAndImplicitPosts) {
    int calls = 0;
    table->BeforePost = [&](Table& t) {
        ++calls;
        t.Edit(); // nothing while editing
        if (t.FieldByName("Ort")->IsNull()) t.FieldByName("Ort")->SetAsString("Berlin");
    };
    table->Edit();
    table->FieldByName("Name1")->SetAsString("Berta");
    table->Post();
    table->Append();
    table->FieldByName("Adressnr")->SetAsString("10004");
    // Leaving a new record by a move posts it, so the handler runs a second time without a call to
    // Post.
    table->First();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Stored("10002", "Ort"), "Berlin");
    EXPECT_EQ(Stored("10004", "Ort"), "Berlin");
    EXPECT_TRUE(std::find(dataChanges.begin(), dataChanges.end(), "Ort") != dataChanges.end());
}

TEST_F(EventsTest, AnErrorInBeforePostStopsThePost) {
    table->BeforePost = [](Table&) { throw ConvertError("'x' ist kein gültiger Integerwert"); };
    table->Edit();
    table->FieldByName("Name1")->SetAsString("Berta");
    // Next has to post before it can move. The error comes out of Next, and the table stays in
    // Edit on the same record with the new text, so the user can correct it.
    EXPECT_THROW(table->Next(), ConvertError);
    EXPECT_EQ(table->State(), DataSetState::Edit);
    EXPECT_EQ(Text(*table, "Name1"), "Berta");
    EXPECT_EQ(Stored("10002", "Name1"), "Name 10002");
}

TEST_F(EventsTest, AMoveInsideBeforePostPostsOnceWithoutCallingItAgain) {
    int calls = 0;
    QStringList walked;
    // First, called in the handler, has to save the open record before it moves. That inner post
    // must not call BeforePost again, or it would never end. When the handler returns, nothing is
    // left for the outer Post to write, and the SetKey state set here must survive.
    table->BeforePost = [&](Table& t) {
        ++calls;
        t.FieldByName("Ort")->SetAsString("Bonn");
        for (t.First(); !t.Eof(); t.Next()) walked << Text(t, "Adressnr");
        t.SetKey();
    };
    table->Edit();
    table->FieldByName("Name1")->SetAsString("Berta");
    table->Post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(walked, QStringList({"10001", "10002", "10003"}));
    EXPECT_EQ(table->State(), DataSetState::SetKey);
    EXPECT_EQ(Stored("10002", "Name1"), "Berta");
    EXPECT_EQ(Stored("10002", "Ort"), "Bonn");
}

TEST_F(EventsTest, APostTakesThePendingTextOfEveryControlBeforeBeforePost) {
    FakeControl name(source, "Name1");
    FakeControl town(source, "Ort");      // like a hidden control: nobody looks at it
    FakeControl street(source, "Memo");
    table->Edit();
    name.Type("Berta");
    town.Type("Köln");
    QString seenInBeforePost;
    // Sees "Berta/Köln" only if both controls have handed over their text before the handler runs.
    table->BeforePost = [&](Table& t) { seenInBeforePost = Text(t, "Name1") + "/" + Text(t, "Ort"); };
    table->Post();
    EXPECT_EQ(seenInBeforePost, "Berta/Köln");
    EXPECT_EQ(Stored("10002", "Name1"), "Berta");
    EXPECT_EQ(Stored("10002", "Ort"), "Köln");
    EXPECT_EQ(name.shown, "Berta");
}

TEST_F(EventsTest, PendingTextMakesTheEditModifiedForAMove) {
    FakeControl name(source, "Name1");
    table->Edit();
    name.Type("Berta");
    // The typed text has not reached the field yet, so Modified is still false. Next must ask the
    // controls before it decides whether there is something to post, or "Berta" would be lost.
    EXPECT_FALSE(table->Modified());
    table->Next();
    EXPECT_EQ(Stored("10002", "Name1"), "Berta");
    EXPECT_EQ(name.shown, "Name 10003");
}

TEST_F(EventsTest, AFieldSetByProgramLeavesOtherControlsPendingText) {
    FakeControl name(source, "Name1");
    FakeControl town(source, "Ort");
    // Without this the change to Ort would reload the control and drop "Berta".
    name.ignoreOtherFields = true;
    table->Edit();
    name.Type("Berta");
    table->FieldByName("Ort")->SetAsString("Bonn");
    EXPECT_TRUE(name.pending);
    EXPECT_EQ(name.shown, "Berta");
    EXPECT_EQ(town.shown, "Bonn");
    // "(record)" comes from Edit, "Ort" from SetAsString. Type adds nothing, since the table is
    // already in Edit and the text is just pending.
    EXPECT_EQ(dataChanges, QStringList({"(record)", "Ort"}));
}

TEST_F(EventsTest, AutoEditDecidesWhetherAControlMayEditInBrowse) {
    source.AutoEdit = false;
    EXPECT_FALSE(source.BeginEditing());
    EXPECT_EQ(table->State(), DataSetState::Browse);
    table->SetKey();
    // AutoEdit matters in Browse alone: during key entry a control may write, and the state stays
    // SetKey.
    EXPECT_TRUE(source.BeginEditing());
    EXPECT_EQ(table->State(), DataSetState::SetKey);
    table->Cancel();
    source.AutoEdit = true;
    EXPECT_TRUE(source.BeginEditing());
    EXPECT_EQ(table->State(), DataSetState::Edit);
    EXPECT_EQ(source.State(), DataSetState::Edit);
}

TEST_F(EventsTest, StateChangesAreReportedOncePerOperation) {
    table->Next();
    table->Edit();
    table->FieldByName("Name1")->SetAsString("x");
    table->SetKey();   // posts, then key entry: one report, of the state it ends in
    table->FindKey({"10001"});
    table->FindKey({"10002"});
    // Next stays in Browse and reports nothing. SetKey posts on the way, but the Browse in between
    // is not reported. The first FindKey ends key entry with one Browse, and the second changes no
    // state.
    EXPECT_EQ(states, (std::vector<DataSetState>{DataSetState::Edit, DataSetState::SetKey, DataSetState::Browse}));
}

TEST_F(EventsTest, DisableControlsSuppressesDataChangesUntilEnabled) {
    FakeControl name(source, "Name1");
    table->DisableControls();
    // The calls nest: two DisableControls need two EnableControls before reports flow again.
    table->DisableControls();
    QStringList walked;
    for (table->First(); !table->Eof(); table->Next()) walked << Text(*table, "Name1");
    // The walk ended on the last record, so this edits 10003. State changes are reported even
    // while controls are disabled.
    table->Edit();
    EXPECT_EQ(walked.size(), 3);
    EXPECT_EQ(name.recordChanges, 0);
    EXPECT_TRUE(dataChanges.isEmpty());
    EXPECT_EQ(states, std::vector<DataSetState>{DataSetState::Edit});
    table->EnableControls();
    EXPECT_TRUE(table->ControlsDisabled());
    EXPECT_EQ(name.recordChanges, 0);
    table->EnableControls();
    EXPECT_FALSE(table->ControlsDisabled());
    // The whole walk and the edit come out as one report, which brings the control to the current
    // record.
    EXPECT_EQ(name.recordChanges, 1);
    EXPECT_EQ(name.shown, "Name 10003");
    EXPECT_EQ(dataChanges, QStringList{"(record)"});
}

TEST_F(EventsTest, MovesAndCancelsReportTheRecordChange) {
    struct Case { const char* name; std::function<void(Table&)> action; int reports; };
    // Each count covers the whole action. Last reports one change, and Next at the end adds none;
    // a failed FindKey does not move; Edit and Cancel report one each.
    const std::vector<Case> cases = {
        {"Next", [](Table& t) { t.Next(); }, 1},
        {"Next at the end", [](Table& t) { t.Last(); t.Next(); }, 1},
        {"Refresh", [](Table& t) { t.Refresh(); }, 1},
        {"FindKey not found", [](Table& t) { t.FindKey({"99999"}); }, 0},
        {"Cancel of an edit", [](Table& t) { t.Edit(); t.Cancel(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts each case back on the same record; its own report is cleared before the action
        // runs.
        ASSERT_TRUE(table->FindKey({"10002"}));
        dataChanges.clear();
        c.action(*table);
        EXPECT_EQ(dataChanges.size(), c.reports);
    }
}

TEST_F(EventsTest, TableAndDataSourceMayGoInEitherOrder) {
    {
        Table shortLived;
        shortLived.SetDatabaseName(Folder());
        shortLived.SetTableName("ADRESSEN.DB");
        shortLived.Open();
        // The source lets go of the fixture's table here. When shortLived is destroyed it must
        // detach itself, or the source would keep a dangling pointer.
        source.SetDataSet(&shortLived);
        EXPECT_EQ(source.State(), DataSetState::Browse);
    }
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_EQ(source.State(), DataSetState::Inactive);
    EXPECT_FALSE(source.BeginEditing());
    {
        DataSource shortSource;
        shortSource.SetDataSet(table.get());
    }
    // The table must have forgotten shortSource by now. There is nothing to compare: a link left
    // behind would make this move report to a destroyed object.
    table->Next();
}

} // namespace
} // namespace dbtest
