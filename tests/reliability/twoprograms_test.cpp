// Two programs on one data folder: each a process of its own on the same table file, driven line
// by line, so that the test decides who reads, changes and saves when.
#include "platform/db/table.h"
#include "tests/support/tempfolders.h"

#include <QString>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One program on the folder: commands go to its standard input, one answer line comes back each.
class Program {
public:
    explicit Program(const std::string& folder, const std::vector<std::string>& given = {}) {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> words{SHARE_CHILD, folder};
        words.insert(words.end(), given.begin(), given.end());
        std::vector<char*> args;
        for (std::string& word : words) args.push_back(word.data());
        args.push_back(nullptr);
        if (posix_spawn(&pid_, SHARE_CHILD, &actions, nullptr, args.data(), environ) != 0)
            throw std::runtime_error("spawn");
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~Program() {
        close(in_);
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        close(out_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Send(const std::string& command) {
        const std::string line = command + "\n";
        if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) throw std::runtime_error("write");
    }
    // The next answer; "<no answer>" when none comes within a minute, so a hang fails, not blocks.
    std::string Answer() {
        for (;;) {
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            pollfd ready{out_, POLLIN, 0};
            if (poll(&ready, 1, 60000) <= 0) return "<no answer>";
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) return "<ended>";
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    std::string Do(const std::string& command) {
        Send(command);
        return Answer();
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
};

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
        Program setUp(folder_.slashed());
        ASSERT_EQ(setUp.Do("append SHARE.DB Nr 1 2 Name Erster"), "ok");
    }
    void TearDown() override {
        for (const char* name : {"SHARE.DB", "OTHER.DB"}) EXPECT_EQ(IntegrityCheck(name), "ok") << name;
    }

    QString Folder() const { return QString::fromStdString(folder_.slashed()); }
    std::string folder() const { return folder_.slashed(); }

    // What a third program reads now.
    QString Stored(int key, const char* field) const {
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

    std::string IntegrityCheck(const char* name) const {
        sqlite3* db = nullptr;
        const std::string path = folder_.slashed() + name;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string result;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return result;
    }

    testsupport::TempFolder folder_;
};

TEST_F(TwoProgramsTest, PostsOfBothProgramsAtOnceAllSurvive) {
    // The programs hold the two tables in opposite order, so each takes the files' locks its own way.
    Program first(folder(), {"open", "OTHER.DB"});
    Program second(folder(), {"open", "SHARE.DB"});
    ASSERT_EQ(first.Answer(), "ok");
    ASSERT_EQ(second.Answer(), "ok");
    ASSERT_EQ(first.Do("open SHARE.DB"), "ok");
    ASSERT_EQ(second.Do("open OTHER.DB"), "ok");
    first.Send("append SHARE.DB Nr 1000 300 Name Erstes");
    second.Send("append SHARE.DB Nr 2000 300 Name Zweites");
    EXPECT_EQ(first.Answer(), "ok");
    EXPECT_EQ(second.Answer(), "ok");
    EXPECT_EQ(Count(), 602);
    EXPECT_EQ(Stored(1299, "Name"), "Erstes");
    EXPECT_EQ(Stored(2299, "Name"), "Zweites");
}

TEST_F(TwoProgramsTest, ChangesOfDifferentRecordsAndOfDifferentFieldsOfOneRecordAreBothKept) {
    Program first(folder());
    Program second(folder());
    ASSERT_EQ(first.Do("edit SHARE.DB 1 Name Anna"), "ok");
    ASSERT_EQ(second.Do("edit SHARE.DB 2 Name Bert"), "ok");
    EXPECT_EQ(first.Do("post SHARE.DB"), "ok");
    EXPECT_EQ(second.Do("post SHARE.DB"), "ok");
    EXPECT_EQ(Stored(1, "Name"), "Anna");
    EXPECT_EQ(Stored(2, "Name"), "Bert");

    ASSERT_EQ(first.Do("edit SHARE.DB 1 Ort Köln"), "ok");
    ASSERT_EQ(second.Do("edit SHARE.DB 1 Name Berta"), "ok");
    EXPECT_EQ(first.Do("post SHARE.DB"), "ok");
    EXPECT_EQ(second.Do("post SHARE.DB"), "ok");
    EXPECT_EQ(Stored(1, "Name"), "Berta");
    EXPECT_EQ(Stored(1, "Ort"), "Köln");
    EXPECT_EQ(first.Do("read SHARE.DB 1 Name"), "ok Berta");
}

TEST_F(TwoProgramsTest, ASaveOverTheOtherProgramsChangeOfTheSameFieldIsRefusedWithAMessage) {
    Program first(folder());
    Program second(folder());
    ASSERT_EQ(first.Do("edit SHARE.DB 1 Name Anna"), "ok");
    ASSERT_EQ(second.Do("edit SHARE.DB 1 Name Berta"), "ok");
    EXPECT_EQ(first.Do("post SHARE.DB"), "ok");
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
    Program first(folder());
    Program second(folder());
    ASSERT_EQ(second.Do("edit SHARE.DB 1 Name Berta"), "ok");
    ASSERT_EQ(first.Do("delete SHARE.DB 1"), "ok");
    EXPECT_EQ(second.Do("post SHARE.DB"), "error Der Datensatz der Tabelle SHARE.DB wurde inzwischen gelöscht.");
    EXPECT_EQ(Stored(1, "Name"), "<none>");
    EXPECT_EQ(Count(), 1);
}

TEST_F(TwoProgramsTest, ABusyTableIsWaitedForWithinTheTimeoutAndThenGivesTheLockMessage) {
    Program first(folder());
    Program second(folder());
    ASSERT_EQ(first.Do("open SHARE.DB"), "ok");
    ASSERT_EQ(first.Do("begin"), "ok");
    ASSERT_EQ(first.Do("edit SHARE.DB 1 Name Anna"), "ok");
    ASSERT_EQ(first.Do("post SHARE.DB"), "ok");   // inside the transaction: the file stays locked

    ASSERT_EQ(second.Do("busy 300"), "ok");
    ASSERT_EQ(second.Do("edit SHARE.DB 2 Ort Bonn"), "ok");
    const auto start = Clock::now();
    const std::string refused = second.Do("post SHARE.DB");
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(refused, "error Datensatz ist gesperrt: die Tabelle SHARE.DB wird gerade von einem anderen Programm "
                       "bearbeitet. Bitte später noch einmal versuchen.");

    // A lock that ends within the timeout is waited for, and both changes are kept.
    ASSERT_EQ(second.Do("busy 20000"), "ok");
    second.Send("post SHARE.DB");
    usleep(200 * 1000);
    EXPECT_EQ(first.Do("commit"), "ok");
    EXPECT_EQ(second.Answer(), "ok");
    EXPECT_EQ(Stored(1, "Name"), "Anna");
    EXPECT_EQ(Stored(2, "Ort"), "Bonn");
}

} // namespace
