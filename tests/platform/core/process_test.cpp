/*
 * Tests how programs are looked up on PATH and started, and how opening a document falls back to
 * xdg-open. Two scope objects change process-wide state and put it back on destruction:
 * RecordedStarts swaps in a starter that only takes notes, and TestPath points PATH at a temporary
 * folder. Tests of a real start use TestPath alone; the OpenDocument test combines both, so the
 * lookup is real while the start is only recorded.
 */
#include "platform/core/process.h"

#include "tests/platform/core/printers.h"
#include "tests/support/tempfolders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

struct Call {
    QString program;
    QStringList arguments;
};

// Records every start instead of starting anything; restores the real start afterwards.
class RecordedStarts {
public:
    // The starter captures this, so the object has to stay in place until its destructor clears
    // the starter. Returning true reports each start as successful.
    RecordedStarts() {
        platform::SetProgramStarter([this](const QString& program, const QStringList& arguments) {
            calls.push_back({program, arguments});
            return true;
        });
    }
    ~RecordedStarts() { platform::SetProgramStarter({}); }
    std::vector<Call> calls;
};

// PATH holds only a temporary folder for the test.
class TestPath {
public:
    TestPath() {
        // The value is copied, because the pointer from getenv may not outlive the setenv below.
        if (const char* path = std::getenv("PATH")) saved_ = path;
        setenv("PATH", dir.path().c_str(), 1);
    }
    ~TestPath() { setenv("PATH", saved_.c_str(), 1); }

    fs::path AddProgram(const std::string& name, const std::string& script = "#!/bin/sh\nexit 0\n") {
        WriteFileBytes(dir / name, script);
        // Without the execute permission the lookup would report the script as not found, as it
        // does for notexec.
        fs::permissions(dir / name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        return dir / name;
    }
    TempFolder dir;

private:
    std::string saved_;
};

TEST(StartProgram, HandsTheArgumentsToTheStarterAsAList) {
    RecordedStarts starts;
    EXPECT_TRUE(platform::StartProgram("write", {"/home/a b/Bilder/Brief 1.wri"}));
    ASSERT_EQ(starts.calls.size(), 1u);
    EXPECT_EQ(starts.calls[0].program, "write");
    EXPECT_EQ(starts.calls[0].arguments, QStringList({"/home/a b/Bilder/Brief 1.wri"}));
}

TEST(StartProgram, StartsTheProgramWithoutAShell) {
    TestPath path;
    const fs::path out = path.dir / "args.txt";
    // The script writes under a temporary name and then renames, so the wait loop sees the result
    // only once it is complete. mv needs its full path because PATH holds nothing but the test
    // folder; printf is built into the usual shells.
    path.AddProgram("echoargs",
                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$1.tmp\" && /bin/mv \"$1.tmp\" \"$1\"\n");
    // A shell in between would split "a b", expand the star and run the text in $( ) as a command.
    ASSERT_TRUE(platform::StartProgram("echoargs", {Q(out), "a b", "$(touch pwned)", "x;y", "*"}));
    // The program runs on its own; wait for its result file, with a generous bound.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(testsupport::ReadFileBytes(out), out.string() + "\na b\n$(touch pwned)\nx;y\n*\n");
    EXPECT_FALSE(fs::exists(path.dir / "pwned"));
}

TEST(StartProgram, AProgramThatIsNotThereDoesNotStart) {
    TestPath path;
    EXPECT_FALSE(platform::StartProgram("winword", {"brief.doc"}));
    EXPECT_FALSE(platform::StartProgram(Q(path.dir / "fehlt"), {}));
}

TEST(FindProgramOnPath, FindsExecutablesOnly) {
    TestPath path;
    const fs::path editor = path.AddProgram("wordpad");
    WriteFileBytes(path.dir / "notexec", "data");
    // A bare name is searched on PATH, while a name with a path is checked where it points; both
    // need execute permission. An empty result means not found.
    const struct {
        const char* name;
        QString program;
        QString found;
    } rows[] = {
        {"on PATH", "wordpad", Q(editor)},
        {"not executable", "notexec", ""},
        {"missing", "amipro", ""},
        {"a path is taken as it is", Q(editor), Q(editor)},
        {"a path to a file that is not executable", Q(path.dir / "notexec"), ""},
        {"empty", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::FindProgramOnPath(row.program), row.found);
    }
}

TEST(OpenDocument, UsesTheProgramWhenOnPathOtherwiseTheDesktopOpener) {
    TestPath path;
    path.AddProgram("fakewrite");
    const QString document = "/daten/Bilder/Mein Brief.wri";
    const struct {
        const char* name;
        QString program;
        QString started;
    } rows[] = {
        {"program on PATH", "fakewrite", "fakewrite"},
        {"program missing", "write", "xdg-open"},
        {"no program named", "", "xdg-open"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so that calls holds just this row's start.
        RecordedStarts starts;
        EXPECT_TRUE(platform::OpenDocument(row.program, document));
        ASSERT_EQ(starts.calls.size(), 1u);
        EXPECT_EQ(starts.calls[0].program, row.started);
        EXPECT_EQ(starts.calls[0].arguments, QStringList({document}));
    }
}

TEST(SetProgramStarter, AnEmptyStarterRestoresTheRealStart) {
    TestPath path;
    {
        // While the recorder is in place even a missing program counts as started.
        RecordedStarts starts;
        EXPECT_TRUE(platform::StartProgram("fehlt", {}));
    }
    EXPECT_FALSE(platform::StartProgram("fehlt", {})); // really looked up again, and not found
}

} // namespace
