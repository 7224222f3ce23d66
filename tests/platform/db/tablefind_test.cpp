/*
 * Checks how a Table finds records by key and in which order it walks them. FindKey takes its
 * values in the order of the fields of the current index, which is the primary key unless
 * SetIndexFieldNames chose another. The fixture holds a keyword table whose key has two fields, so
 * searches can give one value or both. The later tests switch between orders on an open table,
 * read fields for the first time in the middle of a walk, and post on every step of a walk in both
 * directions.
 */
#include "platform/core/errors.h"
#include "tests/platform/db/dbtestsupport.h"

using namespace platform;

namespace dbtest {
namespace {

class FindTest : public DbTest {
protected:
    void SetUp() override {
        Create(KeywordDef());
        keywords = Open("STWORT.DB", "Archivnr;Stichwort");
        // Added out of key order, so the order found later comes from the index and not from
        // entry. The spelling ArchivNr also shows that letter case does not matter in field names.
        for (const auto& [nr, word] : std::vector<std::pair<QString, QString>>{
                 {"1AB002", "Gamma"}, {"1AB001", "Beta"}, {"1AB001", "Alpha"}, {"1AB003", "Delta"}, {"1AB001", "Zeta"}})
            Add(*keywords, {{"ArchivNr", nr}, {"Stichwort", word}});
    }
    QString Current() { return Text(*keywords, "Archivnr") + "/" + Text(*keywords, "Stichwort"); }

    std::unique_ptr<Table> keywords;
};

struct FindCase {
    const char* name;
    QStringList values;
    bool found;
    const char* current;   // where the cursor stands afterwards
};

TEST_F(FindTest, FindKeyWithOneOrTwoValuesOnATwoFieldIndex) {
    // 1AB003/Delta is where each search starts, so a search without a hit must leave the cursor
    // alone. Blanks at the end of a value are ignored, while letter case and length are not.
    const std::vector<FindCase> cases = {
        {"one value finds the first record of the partial key", {"1AB001"}, true, "1AB001/Alpha"},
        {"two values find one record", {"1AB001", "Beta"}, true, "1AB001/Beta"},
        {"trailing blanks do not count", {"1AB002  ", "Gamma "}, true, "1AB002/Gamma"},
        {"letter case counts", {"1ab001"}, false, "1AB003/Delta"},
        {"unknown first value", {"1AB009"}, false, "1AB003/Delta"},
        {"known first, unknown second value", {"1AB001", "Omega"}, false, "1AB003/Delta"},
        {"a prefix of a key is no key", {"1AB"}, false, "1AB003/Delta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(keywords->FindKey({"1AB003"}));
        // Starts key entry, so that FindKey has to bring the table back to Browse whether it finds
        // something or not.
        keywords->SetKey();
        EXPECT_EQ(keywords->FindKey(c.values), c.found);
        EXPECT_EQ(keywords->State(), DataSetState::Browse);
        EXPECT_EQ(Current(), c.current);
    }
    // More values than the index has fields is an error, not a search without a hit.
    EXPECT_THROW(keywords->FindKey({"1AB001", "Alpha", "mehr"}), DatabaseError);
}

TEST_F(FindTest, DeletingAnObjectsKeywordsFromItsFirstOne) {
    // The loop that follows has no Next, because Delete already puts the cursor on the record
    // after the deleted one. Alpha, Beta and Zeta go, and it stops at 1AB002; a Next would skip
    // every second record.
    ASSERT_TRUE(keywords->FindKey({"1AB001"}));
    while (!keywords->Eof() && Text(*keywords, "Archivnr") == "1AB001") keywords->Delete();
    EXPECT_EQ(Column(*keywords, "Stichwort"), QStringList({"Gamma", "Delta"}));
}

TEST_F(FindTest, IndexFieldNamesNeedAnIndexAndSetTheWalkOrder) {
    Create(AddressDef());
    auto addresses = Open("ADRESSEN.DB");
    Add(*addresses, {{"Adressnr", "1"}, {"Name1", "Zander"}});
    Add(*addresses, {{"Adressnr", "2"}, {"Name1", "Adler"}});
    // Has no Name1: null comes before every name in the index, so this record leads the walk by
    // name.
    Add(*addresses, {{"Adressnr", "3"}});
    Add(*addresses, {{"Adressnr", "4"}, {"Name1", "Meise"}});
    EXPECT_EQ(Column(*addresses, "Adressnr"), QStringList({"1", "2", "3", "4"}));

    // Works on the open table and in any letter case.
    addresses->SetIndexFieldNames("name1");
    EXPECT_EQ(Column(*addresses, "Adressnr"), QStringList({"3", "2", "4", "1"}));
    ASSERT_TRUE(addresses->FindKey({"Meise"}));
    EXPECT_EQ(Text(*addresses, "Adressnr"), "4");
    // Next follows the name index: after Meise (4) comes Zander (1), although 4 is the highest
    // address number.
    addresses->Next();
    EXPECT_EQ(Text(*addresses, "Adressnr"), "1");

    // No index covers Ort. The failed call must leave the order by name in force, which the next
    // check shows.
    EXPECT_THROW(addresses->SetIndexFieldNames("Ort"), DatabaseError);
    EXPECT_EQ(Column(*addresses, "Adressnr"), QStringList({"3", "2", "4", "1"}));
    // An empty name goes back to the primary key, so FindKey now looks for an address number.
    addresses->SetIndexFieldNames("");
    ASSERT_TRUE(addresses->FindKey({"2"}));
    EXPECT_EQ(Text(*addresses, "Name1"), "Adler");

    Table unindexed;
    unindexed.SetDatabaseName(Folder());
    unindexed.SetTableName("ADRESSEN.DB");
    // On a closed table the name is taken without an error; Open is what fails, and it must leave
    // the table closed.
    unindexed.SetIndexFieldNames("Ort");
    EXPECT_THROW(unindexed.Open(), DatabaseError);
    EXPECT_FALSE(unindexed.Active());
}

TEST_F(FindTest, FieldsFirstReadHalfWayThroughAWalkReadTheirOwnRecord) {
    Create(AddressDef());
    auto addresses = Open("ADRESSEN.DB");
    for (int i = 1; i <= 6; ++i)
        Add(*addresses, {{"Adressnr", QString::number(i)}, {"Name1", QStringLiteral("N%1").arg(i)},
                         {"Ort", QStringLiteral("O%1").arg(i)}, {"Anzahl", QString::number(10 * i)}});
    auto walker = Open("ADRESSEN.DB");
    QStringList seen;
    int i = 0;
    for (walker->First(); !walker->Eof(); walker->Next()) {
        ++i;
        QString line = Text(*walker, "Adressnr");
        // Name1, Anzahl and Ort are first read on records 2, 3 and 5. A field joining this late
        // must bring the value of the current record, so record 3 reads 30 and not the 10 of the
        // first.
        if (i >= 2) line += " " + Text(*walker, "Name1");
        if (i >= 3) line += " " + Text(*walker, "Anzahl");
        if (i >= 5) line += " " + Text(*walker, "Ort");
        seen << line;
    }
    EXPECT_EQ(seen, QStringList({"1", "2 N2", "3 N3 30", "4 N4 40", "5 N5 50 O5", "6 N6 60 O6"}));
}

struct WalkCase {
    const char* name;
    TableDef def;
    QString index;
    std::vector<std::vector<std::pair<QString, QString>>> records;
    QString field;              // listed
    QString written;            // set on every step of the walk
    QStringList order;
};

// A walk that posts on every step reopens its statement each time: it must still visit every
// record once, in order, also across null values and equal values in the order.
TEST_F(FindTest, AWalkThatWritesAsItGoesVisitsEveryRecordOnceInOrder) {
    TableDef addresses = AddressDef();
    TableDef buffer = BufferDef();
    TableDef keywords = KeywordDef();
    // STWORT.DB already exists from SetUp, so this copy needs another name. Notiz gives it a field
    // outside the key to write to.
    keywords.name = "NOTIZEN.DB";
    keywords.fields.append({"Notiz", FieldType::String, 10, 0});
    // The written field is never part of the order, so a post does not move its record. In the
    // second case the nulls 2 and 4 come first, then A with 3 and 6, then B with 1 and 5; records
    // of equal name follow the primary key.
    const std::vector<WalkCase> cases = {
        {"primary key", addresses, "", {{{"Adressnr", "3"}}, {{"Adressnr", "1"}}, {{"Adressnr", "2"}}}, "Adressnr", "Memo", {"1", "2", "3"}},
        {"secondary index with nulls and equal values", addresses, "Name1",
         {{{"Adressnr", "1"}, {"Name1", "B"}}, {{"Adressnr", "2"}}, {{"Adressnr", "3"}, {"Name1", "A"}},
          {{"Adressnr", "4"}}, {{"Adressnr", "5"}, {"Name1", "B"}}, {{"Adressnr", "6"}, {"Name1", "A"}}},
         "Adressnr", "Memo", {"2", "4", "3", "6", "1", "5"}},
        {"two-field key", keywords, "",
         {{{"Archivnr", "B"}, {"Stichwort", "x"}}, {{"Archivnr", "A"}, {"Stichwort", "y"}}, {{"Archivnr", "A"}},
          {{"Archivnr", "A"}, {"Stichwort", "x"}}, {{"Stichwort", "x"}}},
         "Archivnr", "Notiz", {"", "A", "A", "A", "B"}},
        {"no key: order of entry", buffer, "", {{{"POS", "c"}}, {{"POS", "a"}}, {{"POS", "b"}}}, "POS", "MENGE", {"c", "a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Create(c.def);
        auto table = Open(c.def.name, c.index);
        for (const auto& record : c.records) Add(*table, record);
        // A second table open on the same file: its count must stay the same after each post, so a
        // write changes a record and adds none.
        auto watcher = Open(c.def.name, c.index);
        QStringList forward;
        for (table->First(); !table->Eof(); table->Next()) {
            forward << Text(*table, c.field);
            table->Edit();
            table->FieldByName(c.written)->SetAsString("1");
            table->Post();
            EXPECT_EQ(watcher->RecordCount(), static_cast<int>(c.records.size()));
        }
        EXPECT_EQ(forward, c.order);
        QStringList backward;
        // Bof turns true only when Prior is called on the first record, so that record is visited
        // as well.
        for (table->Last(); !table->Bof(); table->Prior()) {
            // Added at the front, so the walk back can be compared with the same expected order.
            backward.prepend(Text(*table, c.field));
            table->Edit();
            // Takes back the "1" from the walk forward, so every post on the way back writes a
            // real change.
            table->FieldByName(c.written)->Clear();
            table->Post();
        }
        EXPECT_EQ(backward, c.order);
    }
}

} // namespace
} // namespace dbtest
