// Two programs on one data folder: each a process of its own on the same table file, driven line
// by line, so that the test decides who reads, changes and saves when.
#include "platform/db/table.h"
#include "tests/reliability/shareprogram.h"
#include "tests/support/integrity.h"
#include "tests/support/tempfolders.h"

#include <QString>
#include <chrono>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Gives each test a fresh folder with two tables of the same layout, SHARE.DB holding records 1
// and 2 and OTHER.DB empty. Tests change the data only through the helper programs and look at the
// result through tables opened in the test process itself.
class TwoProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"SHARE.DB", "OTHER.DB"})
            platform::CreateTable(Folder(), {QString::fromLatin1(name),
                                             {{QStringLiteral("Nr"), platform::FieldType::Integer},
                                              {QStringLiteral("Name"), platform::FieldType::String, 30},
                                              {QStringLiteral("Ort"), platform::FieldType::String, 30}},
                                             {QStringLiteral("Nr")},
                                             {}});
        // This program lives only until SetUp returns, so it holds nothing open when the test
        // starts its own two. The command appends 2 records from key 1, both named Erster.
        reliability::Program setUp(folder_.slashed());
        ASSERT_EQ(setUp.Do("append SHARE.DB Nr 1 2 Name Erster"), "ok");
    }
    // Runs after each test, so even those that provoke refusals and locks must leave both files
    // whole.
    void TearDown() override {
        for (const char* name : {"SHARE.DB", "OTHER.DB"}) EXPECT_EQ(IntegrityCheck(name), "ok") << name;
    }

    QString Folder() const { return QString::fromStdString(folder_.slashed()); }
    std::string folder() const { return folder_.slashed(); }

    // What a third program reads now.
    QString Stored(int key, const char* field) const {
        // A new table is opened for each look, so the value comes from the stored file and not
        // from a record buffered by an earlier call.
        platform::Table table;
        table.SetDatabaseName(Folder());
        table.SetTableName(QStringLiteral("SHARE.DB"));
        table.Open();
        return table.FindKey({QString::number(key)}) ? table.FieldByName(QString::fromLatin1(field))->AsString()
                                                      : QStringLiteral("<none>");
    }
    int Count() const {
        platform::Table table;
        table.SetDatabaseName(Folder());
        table.SetTableName(QStringLiteral("SHARE.DB"));
        table.Open();
        return table.RecordCount();
    }

    std::string IntegrityCheck(const char* name) const { return testsupport::IntegrityCheck(folder_.slashed() + name); }

    testsupport::TempFolder folder_;
};

TEST_F(TwoProgramsTest, PostsOfBothProgramsAtOnceAllSurvive) {
    // The programs hold the two tables in opposite order, so each takes the files' locks its own way.
    reliability::Program first(folder(), {"open", "OTHER.DB"});
    // Commands given at the start are answered like any other, so these two answers must be
    // fetched before the next Do.
    reliability::Program second(folder(), {"open", "SHARE.DB"});
    ASSERT_EQ(first.Answer(), "ok");
    ASSERT_EQ(second.Answer(), "ok");
    ASSERT_EQ(first.Do("open SHARE.DB"), "ok");
    ASSERT_EQ(second.Do("open OTHER.DB"), "ok");
    // Send returns without waiting, so both programs append at the same time; with Do the second
    // would start only after the first had finished.
    first.Send("append SHARE.DB Nr 1000 300 Name Erstes");
    second.Send("append SHARE.DB Nr 2000 300 Name Zweites");
    EXPECT_EQ(first.Answer(), "ok");
    EXPECT_EQ(second.Answer(), "ok");
    // The 2 records from SetUp plus 300 from each program. The last keys are 1000 + 299 = 1299 and
    // 2000 + 299 = 2299.
    EXPECT_EQ(Count(), 602);
    EXPECT_EQ(Stored(1299, "Name"), "Erstes");
    EXPECT_EQ(Stored(2299, "Name"), "Zweites");
}

TEST_F(TwoProgramsTest, ChangesOfDifferentRecordsAndOfDifferentFieldsOfOneRecordAreBothKept) {
    reliability::Program first(folder());
    reliability::Program second(folder());
    // Both edits are open before either is posted, so each program saves on the basis of what it
    // read before the other's change.
    ASSERT_EQ(first.Do("edit SHARE.DB 1 Name Anna"), "ok");
    ASSERT_EQ(second.Do("edit SHARE.DB 2 Name Bert"), "ok");
    EXPECT_EQ(first.Do("post SHARE.DB"), "ok");
    EXPECT_EQ(second.Do("post SHARE.DB"), "ok");
    EXPECT_EQ(Stored(1, "Name"), "Anna");
    EXPECT_EQ(Stored(2, "Name"), "Bert");

    // Now both edit record 1. The second program read it before Ort was saved, so its post must
    // write only Name; writing the whole record back would wipe out Köln.
    ASSERT_EQ(first.Do("edit SHARE.DB 1 Ort Köln"), "ok");
    ASSERT_EQ(second.Do("edit SHARE.DB 1 Name Berta"), "ok");
    EXPECT_EQ(first.Do("post SHARE.DB"), "ok");
    EXPECT_EQ(second.Do("post SHARE.DB"), "ok");
    EXPECT_EQ(Stored(1, "Name"), "Berta");
    EXPECT_EQ(Stored(1, "Ort"), "Köln");
    // The first program has had its table open all along and must still see the other's later
    // change.
    EXPECT_EQ(first.Do("read SHARE.DB 1 Name"), "ok Berta");
}

TEST_F(TwoProgramsTest, ASaveOverTheOtherProgramsChangeOfTheSameFieldIsRefusedWithAMessage) {
    reliability::Program first(folder());
    reliability::Program second(folder());
    ASSERT_EQ(first.Do("edit SHARE.DB 1 Name Anna"), "ok");
    ASSERT_EQ(second.Do("edit SHARE.DB 1 Name Berta"), "ok");
    EXPECT_EQ(first.Do("post SHARE.DB"), "ok");
    // rfind with position 0 tests only whether the answer begins with this text; more may follow
    // it.
    EXPECT_EQ(second.Do("post SHARE.DB").rfind("error Der Datensatz der Tabelle SHARE.DB wurde inzwischen von einem "
                                               "anderen Programm geändert.",
                                               0),
              0u);
    EXPECT_EQ(Stored(1, "Name"), "Anna");
    // Told so, the second user saves again on purpose.
    EXPECT_EQ(second.Do("post SHARE.DB"), "ok");
    EXPECT_EQ(Stored(1, "Name"), "Berta");
}

TEST_F(TwoProgramsTest, ASaveOfARecordTheOtherProgramDeletedMeanwhileGivesAMessage) {
    reliability::Program first(folder());
    reliability::Program second(folder());
    ASSERT_EQ(second.Do("edit SHARE.DB 1 Name Berta"), "ok");
    ASSERT_EQ(first.Do("delete SHARE.DB 1"), "ok");
    EXPECT_EQ(second.Do("post SHARE.DB"), "error Der Datensatz der Tabelle SHARE.DB wurde inzwischen gelöscht.");
    EXPECT_EQ(Stored(1, "Name"), "<none>");
    // One of the two records is left, so the refused save did not bring the deleted one back as a
    // new record.
    EXPECT_EQ(Count(), 1);
}

TEST_F(TwoProgramsTest, ABusyTableIsWaitedForWithinTheTimeoutAndThenGivesTheLockMessage) {
    reliability::Program first(folder());
    reliability::Program second(folder());
    ASSERT_EQ(first.Do("open SHARE.DB"), "ok");
    ASSERT_EQ(first.Do("begin"), "ok");
    ASSERT_EQ(first.Do("edit SHARE.DB 1 Name Anna"), "ok");
    ASSERT_EQ(first.Do("post SHARE.DB"), "ok");   // inside the transaction: the file stays locked

    ASSERT_EQ(second.Do("busy 300"), "ok");
    // A different record from the one the first program changed, so the refusal can come only from
    // the lock and not from a conflict over the same data.
    ASSERT_EQ(second.Do("edit SHARE.DB 2 Ort Bonn"), "ok");
    const auto start = Clock::now();
    const std::string refused = second.Do("post SHARE.DB");
    // An answer sooner than 300 ms would mean that the program gave up without using its timeout.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(refused, "error Datensatz ist gesperrt: die Tabelle SHARE.DB wird gerade von einem anderen Programm "
                       "bearbeitet. Bitte später noch einmal versuchen.");

    // A lock that ends within the timeout is waited for, and both changes are kept.
    ASSERT_EQ(second.Do("busy 20000"), "ok");
    // Sent without waiting for the answer, because the post can succeed only after the first
    // program commits, which this same thread has to order. The edit refused above is still
    // pending and is not repeated.
    second.Send("post SHARE.DB");
    // Gives the second program time to run into the lock before it is released.
    usleep(200 * 1000);
    EXPECT_EQ(first.Do("commit"), "ok");
    EXPECT_EQ(second.Answer(), "ok");
    EXPECT_EQ(Stored(1, "Name"), "Anna");
    EXPECT_EQ(Stored(2, "Ort"), "Bonn");
}

} // namespace
