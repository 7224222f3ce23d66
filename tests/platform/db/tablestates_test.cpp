#include "platform/core/errors.h"
#include "tests/platform/db/dbtestsupport.h"

using namespace platform;

namespace dbtest {
namespace {

const QString kNr = QStringLiteral("Adressnr");
const QString kName = QStringLiteral("Name1");

enum class Start { Browse, EditClean, EditModified, InsertClean, InsertModified, KeyEntry };

class StatesTest : public DbTest {
protected:
    void SetUp() override {
        Create(AddressDef());
        table = Open(QStringLiteral("ADRESSEN.DB"));
        AddAddresses(*table, {"10001", "10002", "10003"});
        other = Open(QStringLiteral("ADRESSEN.DB"));
    }

    // Stands on 10002 in the given state.
    void Enter(Start start) {
        ASSERT_TRUE(table->FindKey({"10002"}));
        switch (start) {
        case Start::Browse: break;
        case Start::EditClean: table->Edit(); break;
        case Start::EditModified:
            table->Edit();
            table->FieldByName(kName)->SetAsString("Berta");
            break;
        case Start::InsertClean: table->Insert(); break;
        case Start::InsertModified:
            table->Insert();
            table->FieldByName(kNr)->SetAsString("10004");
            table->FieldByName(kName)->SetAsString("Dora");
            break;
        case Start::KeyEntry:
            table->SetKey();
            table->FieldByName(kNr)->SetAsString("10003");
            break;
        }
    }

    QString StoredName(const QString& key) {
        if (!other->FindKey({key})) return "(none)";
        return Text(*other, kName);
    }

    std::unique_ptr<Table> table;
    std::unique_ptr<Table> other;
};

struct TransitionCase {
    const char* name;
    Start start;
    std::function<void(Table&)> action;
    DataSetState state;
    const char* current;      // Adressnr of the current record once back in Browse; "" to skip
    const char* name10002;    // Name1 stored for 10002 afterwards
    int count;                // records stored afterwards
};

// Every move first posts a modified edit or insert, cancels an unmodified one and leaves key
// entry; the other operations do what their names say.
TEST_F(StatesTest, EveryOperationLeavesTheExpectedStateRecordAndFile) {
    const std::vector<TransitionCase> cases = {
        {"modified edit, First: posted", Start::EditModified, [](Table& t) { t.First(); }, DataSetState::Browse, "10001", "Berta", 3},
        {"modified edit, Next: posted", Start::EditModified, [](Table& t) { t.Next(); }, DataSetState::Browse, "10003", "Berta", 3},
        {"modified edit, MoveBy: posted", Start::EditModified, [](Table& t) { t.MoveBy(-1); }, DataSetState::Browse, "10001", "Berta", 3},
        {"modified edit, FindKey: posted", Start::EditModified, [](Table& t) { t.FindKey({"10003"}); }, DataSetState::Browse, "10003", "Berta", 3},
        {"modified edit, SetKey: posted", Start::EditModified, [](Table& t) { t.SetKey(); }, DataSetState::SetKey, "", "Berta", 3},
        {"modified edit, Append: posted", Start::EditModified, [](Table& t) { t.Append(); }, DataSetState::Insert, "", "Berta", 3},
        {"modified edit, Insert: posted", Start::EditModified, [](Table& t) { t.Insert(); }, DataSetState::Insert, "", "Berta", 3},
        {"modified edit, Refresh: posted", Start::EditModified, [](Table& t) { t.Refresh(); }, DataSetState::Browse, "10002", "Berta", 3},
        {"modified edit, Post", Start::EditModified, [](Table& t) { t.Post(); }, DataSetState::Browse, "10002", "Berta", 3},
        {"modified edit, Cancel: dropped", Start::EditModified, [](Table& t) { t.Cancel(); }, DataSetState::Browse, "10002", "Name 10002", 3},
        {"modified edit, Delete: record gone", Start::EditModified, [](Table& t) { t.Delete(); }, DataSetState::Browse, "10003", "(none)", 2},
        {"modified edit, Edit: nothing", Start::EditModified, [](Table& t) { t.Edit(); }, DataSetState::Edit, "", "Name 10002", 3},
        {"clean edit, Next: cancelled", Start::EditClean, [](Table& t) { t.Next(); }, DataSetState::Browse, "10003", "Name 10002", 3},
        {"clean edit, SetKey: cancelled", Start::EditClean, [](Table& t) { t.SetKey(); }, DataSetState::SetKey, "", "Name 10002", 3},
        {"clean edit, Cancel", Start::EditClean, [](Table& t) { t.Cancel(); }, DataSetState::Browse, "10002", "Name 10002", 3},
        {"modified insert, Next: posted", Start::InsertModified, [](Table& t) { t.Next(); }, DataSetState::Browse, "10004", "Name 10002", 4},
        {"modified insert, First: posted", Start::InsertModified, [](Table& t) { t.First(); }, DataSetState::Browse, "10001", "Name 10002", 4},
        {"modified insert, Post: on it", Start::InsertModified, [](Table& t) { t.Post(); }, DataSetState::Browse, "10004", "Name 10002", 4},
        {"modified insert, Edit: nothing", Start::InsertModified, [](Table& t) { t.Edit(); }, DataSetState::Insert, "", "Name 10002", 3},
        {"modified insert, Cancel: back where it was", Start::InsertModified, [](Table& t) { t.Cancel(); }, DataSetState::Browse, "10002", "Name 10002", 3},
        {"modified insert, Delete: cancelled", Start::InsertModified, [](Table& t) { t.Delete(); }, DataSetState::Browse, "10002", "Name 10002", 3},
        {"clean insert, First: cancelled", Start::InsertClean, [](Table& t) { t.First(); }, DataSetState::Browse, "10001", "Name 10002", 3},
        {"clean insert, Append: cancelled", Start::InsertClean, [](Table& t) { t.Append(); }, DataSetState::Insert, "", "Name 10002", 3},
        {"key entry, Next: left", Start::KeyEntry, [](Table& t) { t.Next(); }, DataSetState::Browse, "10003", "Name 10002", 3},
        {"key entry, Edit: edits the record of before", Start::KeyEntry, [](Table& t) { t.Edit(); }, DataSetState::Edit, "", "Name 10002", 3},
        {"key entry, Append", Start::KeyEntry, [](Table& t) { t.Append(); }, DataSetState::Insert, "", "Name 10002", 3},
        {"key entry, FindKey", Start::KeyEntry, [](Table& t) { t.FindKey({"10001"}); }, DataSetState::Browse, "10001", "Name 10002", 3},
        {"key entry, Post: left", Start::KeyEntry, [](Table& t) { t.Post(); }, DataSetState::Browse, "10002", "Name 10002", 3},
        {"key entry, Cancel: left", Start::KeyEntry, [](Table& t) { t.Cancel(); }, DataSetState::Browse, "10002", "Name 10002", 3},
        {"key entry, Delete: only left", Start::KeyEntry, [](Table& t) { t.Delete(); }, DataSetState::Browse, "10002", "Name 10002", 3},
        {"key entry, Refresh: left", Start::KeyEntry, [](Table& t) { t.Refresh(); }, DataSetState::Browse, "10002", "Name 10002", 3},
        {"browse, Edit", Start::Browse, [](Table& t) { t.Edit(); }, DataSetState::Edit, "", "Name 10002", 3},
        {"browse, Delete: on the next", Start::Browse, [](Table& t) { t.Delete(); }, DataSetState::Browse, "10003", "(none)", 2},
        {"browse, Cancel: nothing", Start::Browse, [](Table& t) { t.Cancel(); }, DataSetState::Browse, "10002", "Name 10002", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table.reset();
        other.reset();
        Create(AddressDef());
        table = Open(QStringLiteral("ADRESSEN.DB"));
        AddAddresses(*table, {"10001", "10002", "10003"});
        other = Open(QStringLiteral("ADRESSEN.DB"));

        Enter(c.start);
        c.action(*table);
        EXPECT_EQ(table->State(), c.state);
        if (*c.current) {
            EXPECT_EQ(Text(*table, kNr), c.current);
        }
        EXPECT_EQ(StoredName("10002"), c.name10002);
        EXPECT_EQ(other->RecordCount(), c.count);
    }
}

TEST_F(StatesTest, EditOnAnEmptyTableInserts) {
    Create(KeywordDef());
    auto keywords = Open(QStringLiteral("STWORT.DB"));
    EXPECT_TRUE(keywords->Eof());
    EXPECT_TRUE(keywords->Bof());
    keywords->SetKey();
    keywords->Edit();
    EXPECT_EQ(keywords->State(), DataSetState::Insert);
    keywords->FieldByName("Archivnr")->SetAsString("1AB001");
    keywords->Post();
    EXPECT_EQ(keywords->RecordCount(), 1);
    keywords->Edit();
    EXPECT_EQ(keywords->State(), DataSetState::Edit);
}

TEST_F(StatesTest, DeletingTheLastRecordStandsOnTheOneBefore) {
    ASSERT_TRUE(table->FindKey({"10003"}));
    table->Delete();
    EXPECT_EQ(Text(*table, kNr), "10002");
    EXPECT_FALSE(table->Eof());

    for (table->First(); !table->Eof();) table->Delete();
    EXPECT_EQ(table->RecordCount(), 0);
    EXPECT_TRUE(table->Bof());
    EXPECT_EQ(Text(*table, kNr), "");
    EXPECT_THROW(table->Delete(), DatabaseError);
}

TEST_F(StatesTest, KeyEntryEditsTheKeyBufferAndShowsTheRecordAgainWhenLeft) {
    ASSERT_TRUE(table->FindKey({"10002"}));
    table->SetKey();
    EXPECT_EQ(Text(*table, kNr), "");
    EXPECT_EQ(Text(*table, kName), "");
    table->FieldByName(kNr)->SetAsString("10003");
    EXPECT_EQ(Text(*table, kNr), "10003");
    EXPECT_FALSE(table->Modified());
    table->Cancel();
    EXPECT_EQ(Text(*table, kNr), "10002");
    EXPECT_EQ(Text(*table, kName), "Name 10002");
}

TEST_F(StatesTest, CancelledEditShowsTheStoredValuesAgain) {
    ASSERT_TRUE(table->FindKey({"10002"}));
    table->Edit();
    table->FieldByName(kName)->SetAsString("Berta");
    EXPECT_TRUE(table->Modified());
    EXPECT_EQ(Text(*table, kName), "Berta");
    table->Cancel();
    EXPECT_FALSE(table->Modified());
    EXPECT_EQ(Text(*table, kName), "Name 10002");
}

TEST_F(StatesTest, MovesWalkAndReportTheEnds) {
    table->Last();
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(Text(*table, kNr), "10003");
    table->Prior();
    EXPECT_EQ(Text(*table, kNr), "10002");
    EXPECT_EQ(table->MoveBy(-5), -1);
    EXPECT_TRUE(table->Bof());
    EXPECT_EQ(Text(*table, kNr), "10001");
    EXPECT_EQ(table->MoveBy(5), 2);
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(Text(*table, kNr), "10003");
    table->Next();
    EXPECT_EQ(Text(*table, kNr), "10003");
    table->First();
    EXPECT_TRUE(table->Bof());
    EXPECT_FALSE(table->Eof());
}

struct ErrorCase {
    const char* name;
    std::function<void(Table&)> prepare;
    std::function<void(Table&)> action;
    DataSetState state;
};

TEST_F(StatesTest, KeyViolationRaisesAndKeepsStateAndBuffer) {
    const std::vector<ErrorCase> cases = {
        {"insert of an existing key, Post",
         [](Table& t) {
             t.Append();
             t.FieldByName(kNr)->SetAsString("10002");
             t.FieldByName(kName)->SetAsString("Doppelt");
         },
         [](Table& t) { t.Post(); }, DataSetState::Insert},
        {"insert of an existing key, implicit post of Next",
         [](Table& t) {
             t.Append();
             t.FieldByName(kNr)->SetAsString("10002");
             t.FieldByName(kName)->SetAsString("Doppelt");
         },
         [](Table& t) { t.Next(); }, DataSetState::Insert},
        {"edit to an existing key",
         [](Table& t) {
             t.FindKey({"10001"});
             t.Edit();
             t.FieldByName(kNr)->SetAsString("10002");
             t.FieldByName(kName)->SetAsString("Doppelt");
         },
         [](Table& t) { t.Post(); }, DataSetState::Edit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(*table);
        try {
            c.action(*table);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find("Schlüsselverletzung"), std::string::npos) << error.what();
        }
        EXPECT_EQ(table->State(), c.state);
        EXPECT_TRUE(table->Modified());
        EXPECT_EQ(Text(*table, kName), "Doppelt");
        EXPECT_EQ(other->RecordCount(), 3);
        EXPECT_EQ(StoredName("10002"), "Name 10002");
        table->Cancel();
    }
}

TEST_F(StatesTest, AnEmptyKeyIsAKeyToo) {
    Add(*table, {{kName, "ohne Nummer"}});
    table->Append();
    table->FieldByName(kName)->SetAsString("auch ohne");
    EXPECT_THROW(table->Post(), DatabaseError);
    table->Cancel();
    EXPECT_TRUE(table->FindKey({""}));
    EXPECT_EQ(Text(*table, kName), "ohne Nummer");
    EXPECT_EQ(Column(*table, kNr), QStringList({"", "10001", "10002", "10003"}));
}

TEST_F(StatesTest, WritingOutsideEditRaises) {
    table->First();
    EXPECT_THROW(table->FieldByName(kName)->SetAsString("x"), DatabaseError);
    EXPECT_THROW(table->Post(), DatabaseError);
    table->Close();
    EXPECT_EQ(table->State(), DataSetState::Inactive);
    EXPECT_THROW(table->First(), DatabaseError);
    EXPECT_THROW(table->FieldByName(kName), DatabaseError);
    EXPECT_EQ(table->RecordCount(), 0);
}

} // namespace
} // namespace dbtest
