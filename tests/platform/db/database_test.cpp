/*
 * Tests tables kept in SQLite files: cursors sharing a file, transactions, locks, changes from
 * outside, failed writes and the limit on open files. The fixture creates an address and a keyword
 * table for each test, which then works through Table objects. OtherProcess reaches the same file
 * through a separate connection and so stands for a foreign program. Database::ForFolder gives one
 * shared object per folder, so its timeout, transactions and read locks concern the tables opened
 * there together.
 */
#include "platform/core/errors.h"
#include "tests/platform/db/dbtestsupport.h"

#include <QCoreApplication>
#include <csignal>
#include <sys/resource.h>
#include <sqlite3.h>

using namespace platform;

namespace dbtest {
namespace {

// Another process on the same file: a connection of its own, as SQLite locks between them.
class OtherProcess {
public:
    // Without the create flag SQLite opens only an existing file, so a wrong path cannot quietly
    // produce an empty database.
    explicit OtherProcess(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 50);
    }
    // sqlite3_close refuses while a statement is still open, which is why Count finalizes its own
    // before returning.
    ~OtherProcess() { sqlite3_close(db_); }
    int Run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    int Count() {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM records", -1, &statement, nullptr);
        // -1 stands for a failed query, such as one on a locked file, and so differs from the 0 of
        // an empty table.
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    }

private:
    sqlite3* db_ = nullptr;
};

class DatabaseTest : public DbTest {
protected:
    void SetUp() override {
        Create(AddressDef());
        Create(KeywordDef());
        // Tests that run into a lock on purpose then get their error after about 50 ms, not after
        // the 5000 set again in TearDown.
        Database::ForFolder(Folder()).SetBusyTimeout(50);
    }
    void TearDown() override {
        Database::ForFolder(Folder()).SetBusyTimeout(5000);
        DbTest::TearDown();
    }

    // An address in edit with Name1 typed, while another program runs update on the file.
    std::unique_ptr<Table> EditNameWhileAnotherProgramRuns(const char* update) {
        auto addresses = Open("ADRESSEN.DB");
        AddAddresses(*addresses, {"10001"});
        EXPECT_TRUE(addresses->FindKey({"10001"}));
        addresses->Edit();
        addresses->FieldByName("Name1")->SetAsString("Anna");
        // The update has to run after Edit, so that the edit began with the old values and Post
        // meets a changed record. The connection closes on return and leaves no lock in the way of
        // that Post.
        OtherProcess other(FilePath("ADRESSEN.DB"));
        EXPECT_EQ(other.Run(update), SQLITE_OK);
        return addresses;
    }
};

TEST_F(DatabaseTest, TwoCursorsOnOneFileSeeEachOthersPostsAtOnce) {
    auto a = Open("ADRESSEN.DB");
    // The name differs in case from a's but has to lead to the same file.
    auto b = Open("adressen.db");
    AddAddresses(*a, {"10001", "10003", "10005"});
    EXPECT_EQ(b->RecordCount(), 3);

    ASSERT_TRUE(b->FindKey({"10003"}));
    ASSERT_TRUE(a->FindKey({"10003"}));
    a->Edit();
    a->FieldByName("Name1")->SetAsString("Clara");
    a->Post();
    EXPECT_EQ(Text(*b, "Name1"), "Clara");

    // b walks on while a inserts before and after where b stands and deletes what b would reach.
    b->First();
    EXPECT_EQ(Text(*b, "Adressnr"), "10001");
    AddAddresses(*a, {"10002", "10000"});
    ASSERT_TRUE(a->FindKey({"10003"}));
    a->Delete();
    QStringList walked;
    for (b->Next(); !b->Eof(); b->Next()) walked << Text(*b, "Adressnr");
    // b stood on 10001, so 10000 lies behind it and 10003 was deleted before b got there. Only
    // 10002 and 10005 are left ahead.
    EXPECT_EQ(walked, QStringList({"10002", "10005"}));

    ASSERT_TRUE(b->FindKey({"10005"}));
    ASSERT_TRUE(a->FindKey({"10005"}));
    a->Delete();
    // On a record deleted under it, b reads empty fields until Refresh moves it. 10005 was the
    // last record, so b falls back to 10002.
    EXPECT_EQ(Text(*b, "Name1"), "");
    b->Refresh();
    EXPECT_EQ(Text(*b, "Adressnr"), "10002");
}

TEST_F(DatabaseTest, ARolledBackTransactionLeavesEveryTableAsItWas) {
    auto addresses = Open("ADRESSEN.DB");
    auto keywords = Open("STWORT.DB");
    auto watcher = Open("ADRESSEN.DB");
    AddAddresses(*addresses, {"10001", "10002"});
    Add(*keywords, {{"Archivnr", "1AB001"}, {"Stichwort", "Alt"}});

    Database& db = Database::ForFolder(Folder());
    db.StartTransaction();
    EXPECT_TRUE(db.InTransaction());
    // A second start is refused but must leave the running transaction usable, as the changes
    // below still belong to it.
    EXPECT_THROW(db.StartTransaction(), DatabaseError);
    AddAddresses(*addresses, {"10003"});
    ASSERT_TRUE(addresses->FindKey({"10001"}));
    addresses->Edit();
    addresses->FieldByName("Name1")->SetAsString("geändert");
    addresses->Post();
    // The keywords lie in a file of their own, so one rollback has to undo changes in two files.
    ASSERT_TRUE(keywords->FindKey({"1AB001"}));
    keywords->Delete();
    Add(*keywords, {{"Archivnr", "1AB002"}, {"Stichwort", "Neu"}});
    // Puts the watcher on a record that exists only inside the transaction, to see where it lands
    // once the rollback removes it.
    ASSERT_TRUE(watcher->FindKey({"10003"}));
    EXPECT_EQ(watcher->RecordCount(), 3);
    db.Rollback();

    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Column(*addresses, "Name1"), QStringList({"Name 10001", "Name 10002"}));
    EXPECT_EQ(Column(*keywords, "Stichwort"), QStringList({"Alt"}));
    EXPECT_EQ(watcher->RecordCount(), 2);
    EXPECT_EQ(Text(*watcher, "Adressnr"), "10002"); // its record went with the rollback
    EXPECT_THROW(db.Rollback(), DatabaseError);
    EXPECT_THROW(db.Commit(), DatabaseError);
}

TEST_F(DatabaseTest, ACommittedTransactionStaysForEveryoneAndFolderSpellingsShareIt) {
    QString unslashed = Folder();
    // Takes off the closing slash of the folder name. All three spellings must give the same
    // object, or a transaction started through one would miss tables opened through another.
    unslashed.chop(1);
    Database& db = Database::ForFolder(unslashed);
    EXPECT_EQ(&db, &Database::ForFolder(Folder()));
    EXPECT_EQ(&db, &Database::ForFolder(Folder() + "/./"));
    auto addresses = Open("ADRESSEN.DB");
    db.StartTransaction();
    AddAddresses(*addresses, {"10001"});
    {
        auto second = Open("ADRESSEN.DB"); // a file already open can be opened once more
        EXPECT_EQ(second->RecordCount(), 1);
    }
    Table keywords;
    keywords.SetDatabaseName(Folder());
    keywords.SetTableName("STWORT.DB");
    // A file not yet in use cannot be opened during a transaction, unlike ADRESSEN.DB above, which
    // was already open. The same Table opens after the commit.
    EXPECT_THROW(keywords.Open(), DatabaseError);
    OtherProcess other(FilePath("ADRESSEN.DB"));
    // The new record is visible to second, which shares the transaction, but not to a separate
    // connection before the commit.
    EXPECT_EQ(other.Count(), 0);
    db.Commit();
    keywords.Open();
    EXPECT_EQ(other.Count(), 1);
    EXPECT_EQ(addresses->RecordCount(), 1);
    EXPECT_EQ(other.Run("DELETE FROM records"), SQLITE_OK);
    EXPECT_EQ(addresses->RecordCount(), 0);
}

TEST_F(DatabaseTest, ALockedFileGivesTheLockMessageAndKeepsTheEdit) {
    auto addresses = Open("ADRESSEN.DB");
    AddAddresses(*addresses, {"10001"});
    ASSERT_TRUE(addresses->FindKey({"10001"}));
    addresses->Edit();
    addresses->FieldByName("Name1")->SetAsString("Anna");
    {
        OtherProcess other(FilePath("ADRESSEN.DB"));
        // The exclusive lock stays until the ROLLBACK below, so Post waits out its short timeout
        // and fails.
        ASSERT_EQ(other.Run("BEGIN EXCLUSIVE"), SQLITE_OK);
        try {
            addresses->Post();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            // rfind with position 0 only tests the start of the message; whatever follows may
            // vary.
            EXPECT_EQ(std::string(error.what()).rfind("Datensatz ist gesperrt", 0), 0u) << error.what();
        }
        // The failed Post must keep the edit open with its typed value, because the Post after the
        // lock is gone saves it without typing again.
        EXPECT_EQ(addresses->State(), DataSetState::Edit);
        EXPECT_TRUE(addresses->Modified());
        other.Run("ROLLBACK");
    }
    addresses->Post();
    EXPECT_EQ(Column(*addresses, "Name1"), QStringList{"Anna"});
}

TEST_F(DatabaseTest, ASaveOverAnotherProgramsChangeOfTheSameFieldIsRefusedAndTheEditStays) {
    auto addresses = EditNameWhileAnotherProgramRuns("UPDATE records SET f2 = 'Berta' WHERE f1 = '10001'");
    try {
        addresses->Post();
        ADD_FAILURE() << "the other program's change was overwritten";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Der Datensatz der Tabelle ADRESSEN.DB wurde inzwischen von einem "
                                                  "anderen Programm geändert.",
                                                  0),
                  0u)
            << error.what();
    }
    EXPECT_EQ(addresses->State(), DataSetState::Edit);
    EXPECT_EQ(Text(*addresses, "Name1"), "Anna");
    auto reader = Open("ADRESSEN.DB");
    EXPECT_EQ(Column(*reader, "Name1"), QStringList{"Berta"});

    // Told so, the user saves again on purpose.
    addresses->Post();
    // This Post succeeds although the file still holds Berta. One outside change is refused once,
    // so the user can overwrite it knowingly.
    EXPECT_EQ(Column(*reader, "Name1"), QStringList{"Anna"});
}

TEST_F(DatabaseTest, ChangesOfDifferentFieldsByTwoProgramsAreBothKept) {
    // The column f3 holds Ort, which the edit does not touch. If Post wrote back every field, its
    // old Ort would replace Köln.
    auto addresses = EditNameWhileAnotherProgramRuns("UPDATE records SET f3 = 'Köln' WHERE f1 = '10001'");
    addresses->Post();
    auto reader = Open("ADRESSEN.DB");
    EXPECT_EQ(Column(*reader, "Name1"), QStringList{"Anna"});
    EXPECT_EQ(Column(*reader, "Ort"), QStringList{"Köln"});
}

TEST_F(DatabaseTest, AWriteBeyondTheFileSizeLimitGivesAGermanMessageAndKeepsTheEdit) {
    auto addresses = Open("ADRESSEN.DB");
    AddAddresses(*addresses, {"10001"});
    ASSERT_TRUE(addresses->FindKey({"10001"}));
    addresses->Edit();
    // 300000 characters cannot fit below the limit of 100000 bytes set further down, so the write
    // is bound to fail.
    addresses->FieldByName("Memo")->SetAsString(QString(300000, QLatin1Char('m')));
    {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default this signal ends the process. When it is ignored, the write fails with an
        // error code instead, which Post can turn into a message.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered; a process may raise it again up to the hard limit
        // without special rights.
        limit.rlim_cur = 100000;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string message;
        try {
            addresses->Post();
        } catch (const DatabaseError& error) {
            message = error.what();
        }
        // Limit and signal handling apply to the whole process, so both are put back before the
        // message is compared and anything else is written.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(message, "Fehler in der Tabelle ADRESSEN.DB: Ein-/Ausgabefehler (Die Datei wird zu groß).");
    }
    EXPECT_EQ(addresses->State(), DataSetState::Edit);
    addresses->Post();
    EXPECT_EQ(Text(*addresses, "Memo").size(), 300000);
}

TEST_F(DatabaseTest, AWalkPausedHalfWayLetsAnotherProcessWriteOnceReleased) {
    // processEvents needs an application object. QCoreApplication keeps references to argc and
    // argv, so these must live as long as it does and are static too.
    static int argc = 1;
    static char name[] = "test_platform_db";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    auto addresses = Open("ADRESSEN.DB");
    AddAddresses(*addresses, {"10001", "10002", "10004"});
    OtherProcess other(FilePath("ADRESSEN.DB"));
    const char* insert = "INSERT INTO records(f1, f2) VALUES('10003', 'von außen')";

    addresses->First(); // the walk's statement now holds a read
    EXPECT_NE(other.Run(insert), SQLITE_OK);
    // One pass of the event loop lets go of the held read, so a walk that waits for the user does
    // not keep others from writing.
    QCoreApplication::processEvents();
    EXPECT_EQ(other.Run(insert), SQLITE_OK);

    // The walk resumes after 10001, the record it stood on, and so comes past 10002 to the 10003
    // inserted during the pause.
    addresses->Next();
    addresses->Next();
    EXPECT_EQ(Text(*addresses, "Name1"), "von außen");
    EXPECT_NE(other.Run("DELETE FROM records WHERE f1 = '10003'"), SQLITE_OK);
    // Gives up the read at once, without waiting for the event loop.
    Database::ForFolder(Folder()).ReleaseReadLocks();
    EXPECT_EQ(other.Run("DELETE FROM records WHERE f1 = '10003'"), SQLITE_OK);
    // The record under the cursor has been deleted from outside, yet the walk goes on from its key
    // to 10004.
    addresses->Next();
    EXPECT_EQ(Text(*addresses, "Adressnr"), "10004");
    EXPECT_EQ(addresses->RecordCount(), 3);
}

TEST_F(DatabaseTest, TooManyFilesAtOnceGiveAClearMessage) {
    std::vector<std::unique_ptr<Table>> open;
    open.push_back(Open("ADRESSEN.DB"));
    open.push_back(Open("ADRESSEN.DB")); // the same file counts once
    // Starts at 1 for ADRESSEN.DB, which both tables above share.
    int opened = 1;
    // The loop has no end condition of its own: the refused Open leaves it, and the ASSERT stops
    // it if 200 files bring no refusal.
    for (int i = 0;; ++i) {
        TableDef def = KeywordDef();
        def.name = QStringLiteral("T%1.DB").arg(i);
        Create(def);
        Table* table = new Table;
        // Stored before Open is tried, so the refused table stays last in the list for the retry
        // at the end.
        open.emplace_back(table);
        table->SetDatabaseName(Folder());
        table->SetTableName(def.name);
        try {
            table->Open();
            ++opened;
        } catch (const DatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find("geöffnet"), std::string::npos) << error.what();
            break;
        }
        ASSERT_LT(i, 200);
    }
    EXPECT_GE(opened, 10);
    // Both tables on ADRESSEN.DB have to go, since either one alone would keep the file in use.
    // That frees one place, and the table refused before can open.
    open.erase(open.begin());
    open.erase(open.begin());
    EXPECT_NO_THROW(open.back()->Open());
}

} // namespace
} // namespace dbtest
