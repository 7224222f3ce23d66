// Kills a writing process with SIGKILL at random moments, many times over, and checks after each
// kill that the table file is whole, holds every record whose post had returned, and that every
// rewritten file (a plain one, INIT.IND, a print form and its slot list) is one version or the
// other, never a mixture.
#include "formats/printformfile.h"
#include "formats/printforms.h"
#include "formats/settingsfile.h"
#include "platform/core/files.h"
#include "platform/db/table.h"
#include "tests/reliability/crashversions.h"
#include "tests/support/integrity.h"
#include "tests/support/tempfolders.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Each round works in the same folder, so the table keeps growing and later children start on
// whatever the earlier kills left behind.
constexpr int Kills = 100;

// The child with its standard output on a pipe; the last number it printed whole.
struct Child {
    pid_t pid = -1;
    int out = -1;
    // Output read from the pipe but not split into lines until the child is dead; KillAndCollect
    // does both.
    std::string pending;
    int lastPosted = 0;

    // posix_spawn reports failure through its return value, and the child gets the pipe's write
    // end as its standard output. The pipe is not read while the child runs.
    explicit Child(const std::string& folder) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const std::string program = CRASH_CHILD;
        char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, args, environ) != 0) throw std::runtime_error("spawn");
        posix_spawn_file_actions_destroy(&actions);
        // Only the child may hold the write end now. If this copy stayed open, the read loop in
        // KillAndCollect would wait for more output and never reach the end.
        close(pipeFds[1]);
        out = pipeFds[0];
    }

    // Reads what the child printed until it is dead.
    void KillAndCollect() {
        // SIGKILL cannot be caught, so the child gets no chance to finish a write or flush. What
        // it had already printed stays in the pipe and is read after waitpid has confirmed its
        // end.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        char buffer[4096];
        ssize_t n;
        while ((n = read(out, buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<std::size_t>(n));
        close(out);
        // Only numbers closed by a newline count: from "12\n13\n1" this takes 13 and drops the
        // last 1, which may be the start of a longer number.
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
            lastPosted = std::stoi(pending.substr(start, end - start));
    }
};

TEST(CrashSafety, KilledWritersLeaveWholeTablesWithEveryReturnedPostAndWholeFiles) {
    testsupport::TempFolder folder;
    const QString dataFolder = QString::fromStdString(folder.slashed());
    platform::CreateTable(dataFolder, {QStringLiteral("KILL.DB"),
                                       {{QStringLiteral("Nr"), platform::FieldType::Integer},
                                        {QStringLiteral("Text"), platform::FieldType::String, 40}},
                                       {QStringLiteral("Nr")},
                                       {}});
    WriteSlotList(dataFolder, QStringLiteral("ADRESSEN.PRF"), {});
    // The fixed seed gives the same series of delays in each run, though the point where a kill
    // lands still depends on how the processes are scheduled.
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> delay(5, 80);
    int posted = 0;
    for (int kill = 1; kill <= Kills; ++kill) {
        Child child(folder.slashed());
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        child.KillAndCollect();
        // A child killed before its first post reports 0, so the highest number so far is kept;
        // otherwise the check below would forget what earlier children had been promised.
        posted = std::max(posted, child.lastPosted);

        // The ASSERT checks end the test at the first bad round, so the next child does not go on
        // writing over the evidence.
        ASSERT_EQ(testsupport::IntegrityCheck(folder.slashed() + "KILL.DB"), "ok") << "after kill " << kill;
        platform::Table table;
        table.SetDatabaseName(dataFolder);
        table.SetTableName(QStringLiteral("KILL.DB"));
        // The table may hold more records than were reported, since a kill can fall between the
        // return of a post and the printing of its number. Hence "at least" below, not "equal".
        table.Open();
        // Every returned post is there, and nothing but whole records in number order.
        ASSERT_GE(table.RecordCount(), posted) << "after kill " << kill;
        // The child numbers on from the record count, so the keys must run 1, 2, 3 without a gap
        // across all children: after 12 records the next child begins with 13.
        int expected = 1;
        for (table.First(); !table.Eof(); table.Next(), ++expected)
            ASSERT_EQ(table.FieldByName(QStringLiteral("Nr"))->AsInteger(), expected) << "after kill " << kill;
        table.Close();

        QFile state(dataFolder + QStringLiteral("STATE.BIN"));
        // The file first appears when a child reaches a record number divisible by 5, so early
        // rounds may find none and skip the check.
        if (state.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = state.readAll();
            ASSERT_EQ(bytes.size(), 256 * 1024) << "after kill " << kill;
            // Counting how often the first byte occurs proves that one value fills the file. The
            // size check before it also ensures there is a first byte to take.
            ASSERT_EQ(bytes.count(bytes.front()), bytes.size()) << "after kill " << kill;
        }
        if (QFile::exists(dataFolder + QStringLiteral("INIT.IND"))) {
            TSettingsRecord record;
            TSettingsImage image{};
            std::vector<int> corrupt;
            ReadSettings(dataFolder, record, image, &corrupt);
            ASSERT_TRUE(corrupt.empty()) << "after kill " << kill;
            // The user name alone decides which version all slots are held to: Bert means version
            // 1, any other name version 0.
            const TSettingsRecord expected = crash::SettingsVersion(record.userName == QStringLiteral("Bert") ? 1 : 0);
            for (int slot = 1; slot <= TSettingsRecord::SlotCount; ++slot)
                ASSERT_EQ(record.SlotText(slot), expected.SlotText(slot)) << "slot " << slot << " after kill " << kill;
        }
        const QString form = PrintFormFile(dataFolder, QStringLiteral("ADRESSEN.DB"), 0);
        if (QFile::exists(form)) {
            const PrintFormRead read = ReadPrintForm(form);
            ASSERT_FALSE(read.error.has_value()) << "after kill " << kill;
            const QStringList lines = PrintFormLines(read.form);
            // Form and slot name are each compared with both versions on their own, so a new form
            // beside the old name passes: they sit in separate files, and a kill may fall between
            // the two writes.
            ASSERT_TRUE(lines == PrintFormLines(crash::FormVersion(0)) || lines == PrintFormLines(crash::FormVersion(1)))
                << "after kill " << kill;
            const QString name = ReadSlotList(dataFolder, QStringLiteral("ADRESSEN.PRF")).value(0);
            ASSERT_TRUE(name == crash::FormName(0) || name == crash::FormName(1)) << "after kill " << kill;
        }
    }
    // Without this, children that never managed a post would pass every round, because a count of
    // at least 0 is always met.
    EXPECT_GT(posted, 0);   // the child got to write between the kills
    std::printf("%d kills, %d posts returned\n", Kills, posted);
}

} // namespace
