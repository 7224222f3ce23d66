/*
 * Exercises the file functions in temporary folders: finding names whatever their case, reading
 * lines, and writing texts and bytes. The lookup underlies the rest, so readers and writers are
 * also given names in another case and must reach the file that is on disk. Failures surface as
 * InOutError, and the tests of failed writes also look at what is left in the folder or the old
 * file. The current folder, the file size limit and the signal action belong to the whole process,
 * so guard objects or a forked child keep changes to them away from later tests.
 */
#include "platform/core/errors.h"
#include "platform/core/files.h"

#include "tests/platform/core/printers.h"
#include "tests/support/tempfolders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Sorted because directory_iterator promises no order. Comparing the whole list also reveals a
// second file or a temporary one left behind by a write.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Restores the process's current folder after a test that changes it.
class CurrentFolderGuard {
public:
    // Declared inside the test body, the guard goes back before the fixture removes its folder, so
    // the process does not stay in a deleted one.
    CurrentFolderGuard() : saved_(fs::current_path()) {}
    ~CurrentFolderGuard() { fs::current_path(saved_); }

private:
    fs::path saved_;
};

// Gives each test a fresh folder with an upper-case file, a lower-case file and a mixed-case
// folder holding a mixed-case file, so that a lookup can differ from the disk in either direction
// and in either part of the path.
class FileLookup : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileBytes(dir / "AUFTRG.IDX", "27010100\r\n");
        WriteFileBytes(dir / "menue.ind", "");
        fs::create_directory(dir / "Daten");
        WriteFileBytes(dir / "Daten" / "Artikel.db", "");
    }
    TempFolder dir;
};

// The result carries the spelling on disk for folder and name, with a slash put between them if
// the folder has none. Not found is an empty string, and an empty name counts as not found instead
// of giving the folder itself.
TEST_F(FileLookup, FindFileFindsAnExistingFileWhateverTheCaseOfItsName) {
    const std::string slashed = dir.slashed();
    const std::string bare = dir.path().string();
    const struct {
        const char* name;
        std::string folder;
        QString file;
        std::string found;
    } rows[] = {
        {"mixed-case name, folder with slash", slashed, "Auftrg.idx", slashed + "AUFTRG.IDX"},
        {"folder without slash", bare, "auftrg.IDX", slashed + "AUFTRG.IDX"},
        {"exact spelling", slashed, "AUFTRG.IDX", slashed + "AUFTRG.IDX"},
        {"upper-case name of a lower-case file", slashed, "MENUE.IND", slashed + "menue.ind"},
        {"a folder is found too", slashed, "DATEN", slashed + "Daten"},
        {"folder given in another case", slashed + "daten/", "ARTIKEL.DB", slashed + "Daten/Artikel.db"},
        {"name with a folder part", slashed, "DATEN/artikel.DB", slashed + "Daten/Artikel.db"},
        {"no such file", slashed, "INIT.IND", ""},
        {"empty name", slashed, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::FindFile(Q(row.folder), row.file), Q(row.found));
    }
}

// Where FindFile would give an empty string, the last part is kept as given, yet the folders
// before it still take the spelling on disk: DATEN/ with Neu.db becomes Daten/Neu.db. ResolvePath
// does the same for a path in one piece.
TEST_F(FileLookup, ResolveFileKeepsTheGivenSpellingForAFileStillToBeCreated) {
    const std::string slashed = dir.slashed();
    EXPECT_EQ(platform::ResolveFile(Q(slashed), "Auftrg.idx"), Q(slashed + "AUFTRG.IDX"));
    EXPECT_EQ(platform::ResolveFile(Q(slashed), "Export.dbf"), Q(slashed + "Export.dbf"));
    EXPECT_EQ(platform::ResolveFile(Q(dir.path()), "Export.dbf"), Q(slashed + "Export.dbf"));
    EXPECT_EQ(platform::ResolveFile(Q(slashed + "DATEN/"), "Neu.db"), Q(slashed + "Daten/Neu.db"));
    EXPECT_EQ(platform::ResolvePath(Q(slashed + "auftrg.idx")), Q(slashed + "AUFTRG.IDX"));
    EXPECT_EQ(platform::ResolvePath(Q(slashed + "DATEN/ARTIKEL.DB")), Q(slashed + "Daten/Artikel.db"));
}

// The folder Daten separates the two lookups: FindFile finds it, FileExists says false.
TEST_F(FileLookup, FileExistsIgnoresCaseAndCountsRegularFilesOnly) {
    const std::string slashed = dir.slashed();
    const struct {
        const char* name;
        std::string path;
        bool exists;
    } rows[] = {
        {"other case", slashed + "Auftrg.Idx", true},
        {"folder in other case", slashed + "DATEN/artikel.db", true},
        {"a folder is no file", slashed + "Daten", false},
        {"missing", slashed + "DISK.1", false},
        {"empty path", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::FileExists(Q(row.path)), row.exists);
    }
}

TEST_F(FileLookup, AnEmptyFolderIsTheCurrentFolder) {
    CurrentFolderGuard guard;
    platform::SetCurrentFolder(Q(dir.path()));
    // The system reports the current folder with symbolic links resolved, so the expected path has
    // to be canonical in case the temporary folder lies behind a link.
    EXPECT_EQ(platform::CurrentFolder(), Q(fs::canonical(dir.path()).string() + "/"));
    // With an empty folder the result stays relative and gets no folder in front.
    EXPECT_EQ(platform::FindFile("", "auftrg.idx"), QString("AUFTRG.IDX"));
    EXPECT_TRUE(platform::FileExists("Menue.ind"));
    platform::SetCurrentFolder("daten/"); // found whatever its case
    EXPECT_TRUE(platform::FileExists("ARTIKEL.DB"));
}

TEST_F(FileLookup, ChangingToAMissingFolderRaisesAnInOutError) {
    CurrentFolderGuard guard;
    const fs::path before = fs::current_path();
    EXPECT_THROW(platform::SetCurrentFolder(Q(dir / "fehlt")), platform::InOutError);
    // An existing file is no folder to change to and is refused like a missing one. Neither
    // attempt may move the process.
    EXPECT_THROW(platform::SetCurrentFolder(Q(dir / "AUFTRG.IDX")), platform::InOutError);
    EXPECT_EQ(fs::current_path(), before);
}

// Eof has to be asked before each ReadLine, since reading at the end raises an InOutError. An
// empty file is at its end from the start and gives no lines.
QStringList ReadAll(const QString& path) {
    platform::TextFileReader reader(path);
    QStringList lines;
    while (!reader.Eof())
        lines.append(reader.ReadLine());
    return lines;
}

// LF ends a line and a CR right before it is dropped. A line end at the end of the file starts no
// further line, so a lone CR LF is one empty line. After a cut at 255 characters the next read
// starts on the following line, not in the rest. The bytes C3 BC are valid UTF-8 and read as ü; FC
// followed by c is not, and is read as cp1252.
TEST(TextFileReader, ReadsLinesOfAtMost255CharactersWhateverTheLineEnd) {
    const std::string longLine(300, 'a');
    const struct {
        const char* name;
        std::string bytes;
        QStringList lines;
    } rows[] = {
        {"CR LF", "101,1,&Auftrag\r\n999,2,&Ende\r\n", {"101,1,&Auftrag", "999,2,&Ende"}},
        {"bare LF", "a\nb\n", {"a", "b"}},
        {"mixed line ends", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        {"empty lines are lines of length 0", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        {"last line without a line end", "a\r\nb", {"a", "b"}},
        {"a lone CR inside a line stays", "a\rb\r\n", {"a\rb"}},
        {"a long line is cut, its rest skipped", longLine + "\r\nnext\r\n", {QString(255, 'a'), "next"}},
        {"exactly 255 characters", std::string(255, 'b') + "\n", {QString(255, 'b')}},
        {"cp1252 bytes",
         "St\xFC"
         "ck\r\n",
         {"Stück"}},
        {"UTF-8 bytes",
         "St\xC3\xBC"
         "ck\r\n",
         {"Stück"}},
        {"only a line end", "\r\n", {""}},
        {"empty file", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        WriteFileBytes(dir / "MENUE.IND", row.bytes);
        EXPECT_EQ(ReadAll(Q(dir / "MENUE.IND")), row.lines);
    }
}

// Each ä takes two bytes, so a cut at 255 bytes would give 127 characters and half of another.
TEST(TextFileReader, CutsALongUtf8LineAtCharactersNotBytes) {
    TempFolder dir;
    std::string line;
    for (int i = 0; i < 300; ++i)
        line += "\xC3\xA4"; // ä
    WriteFileBytes(dir / "x.txt", line + "\r\nzwei\r\n");
    EXPECT_EQ(ReadAll(Q(dir / "x.txt")), QStringList({QString(255, QChar(0xE4)), "zwei"}));
}

TEST(TextFileReader, OpensTheFileWhateverTheCaseOfItsName) {
    TempFolder dir;
    WriteFileBytes(dir / "AUFTRG.IDX", "27010105\r\n");
    EXPECT_EQ(ReadAll(Q(dir.slashed() + "Auftrg.idx")), QStringList({"27010105"}));
}

TEST(TextFileReader, AMissingFileRaisesAnInOutErrorNamingTheFile) {
    TempFolder dir;
    const QString path = Q(dir / "MENUE.IND");
    try {
        // The constructor opens the file, so the error comes before any read.
        platform::TextFileReader reader(path);
        FAIL() << "no error raised";
    } catch (const platform::InOutError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Datei nicht gefunden: " + path);
    }
}

TEST(TextFileReader, ReadingBeyondTheEndRaisesAnInOutError) {
    TempFolder dir;
    WriteFileBytes(dir / "a.txt", "eins\r\n");
    platform::TextFileReader reader(Q(dir / "a.txt"));
    EXPECT_EQ(reader.ReadLine(), "eins");
    EXPECT_TRUE(reader.Eof());
    EXPECT_THROW(reader.ReadLine(), platform::InOutError);
}

TEST(TextFileReader, AFolderIsNoTextFile) {
    TempFolder dir;
    // On Linux a folder can be opened for reading and fails at the first read, so the constructor
    // must refuse it by itself.
    EXPECT_THROW(platform::TextFileReader reader(Q(dir.path())), platform::InOutError);
}

TEST(WriteTextFile, WritesCp1252WithCrLf) {
    TempFolder dir;
    platform::WriteTextFile(Q(dir / "AUFTRG.IDX"), {"Stück 12 €", "", "ß"});
    // The euro sign is 0x80 in cp1252. An empty item becomes a bare line end, and the last line
    // gets its CR LF too. The literal is split because a hex escape swallows following hex digits,
    // and the c of ck is one.
    EXPECT_EQ(ReadFileBytes(dir / "AUFTRG.IDX"), "St\xFC"
                                                 "ck 12 \x80\r\n\r\n\xDF\r\n");
}

TEST(WriteTextFile, ReplacesTheExistingFileWhateverTheCaseOfItsName) {
    TempFolder dir;
    WriteFileBytes(dir / "AUFTRG.IDX", "27010100\r\n");
    // On a case-sensitive file system, writing to the name as given would create a second file
    // beside AUFTRG.IDX.
    platform::WriteTextFile(Q(dir.slashed() + "Auftrg.idx"), {"27010101"});
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>({"AUFTRG.IDX"})); // no second file, no leftovers
    EXPECT_EQ(ReadFileBytes(dir / "AUFTRG.IDX"), "27010101\r\n");
}

TEST(WriteTextFile, WritingIntoAMissingFolderRaisesAnInOutError) {
    TempFolder dir;
    EXPECT_THROW(platform::WriteTextFile(Q(dir / "fehlt" / "a.txt"), {"x"}), platform::InOutError);
    EXPECT_TRUE(Names(dir.path()).empty());
}

// The file size limit makes the write fail part way, as a full disk does.
class FileSizeLimit {
public:
    // Writing beyond RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error code, so it is ignored before the limit drops.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers the soft limit alone, because a process without privileges cannot raise a lowered
        // hard limit again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so the old signal action is not in force while the low limit
        // still is.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(WriteFileAtomically, AShortWriteLeavesTheOldFileWholeAndRaisesAnInOutError) {
    TempFolder dir;
    WriteFileBytes(dir / "INIT.IND", "alter Inhalt");
    {
        // The limit holds for every file the process writes, test output sent to a file included,
        // so the block lifts it before the checks below.
        FileSizeLimit limit(1024);
        try {
            platform::WriteFileAtomically(Q(dir / "INIT.IND"), QByteArray(2048, 'x'));
            ADD_FAILURE() << "the write passed as done";
        } catch (const platform::InOutError& e) {
            EXPECT_STREQ(e.what(), ("Fehler beim Schreiben der Datei: " + (dir / "INIT.IND").string() +
                                    " (Die Datei wird zu groß)")
                                       .c_str())
                << "the system's reason in German";
        }
    }
    // 1024 of the 2048 bytes fit, so new data written straight into INIT.IND would have destroyed
    // the old content by now.
    EXPECT_EQ(ReadFileBytes(dir / "INIT.IND"), "alter Inhalt");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>({"INIT.IND"}));
}

TEST(IgnoreFileSizeLimitSignal, AWriteBeyondTheLimitFailsInsteadOfEndingTheProcess) {
    TempFolder dir;
    const std::string path = (dir / "ADRESSEN.DB").string();
    // In a child of its own, as the program's start does it: without the call SIGXFSZ kills it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An ignored signal stays ignored across fork. Going back to the default makes sure that
        // the call below is what keeps the child alive.
        std::signal(SIGXFSZ, SIG_DFL);
        platform::IgnoreFileSizeLimitSignal();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            platform::WriteFileAtomically(QString::fromStdString(path), QByteArray(4096, 'x'));
        } catch (const platform::InOutError&) {
            // _exit skips destructors, exit handlers and buffered output, so the child neither
            // removes the parent's temporary folder nor prints test output twice. Status 0 means
            // the write failed with InOutError, 1 that it went through.
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checked first because an exit status has a meaning only after a normal exit.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write must fail with InOutError";
}

TEST(ReadFileStart, ReadsAtMostTheGivenBytesOfALongerFile) {
    TempFolder dir;
    WriteFileBytes(dir / "INIT.IND", std::string(2048, 'a') + std::string(5000, 'b'));
    WriteFileBytes(dir / "kurz", "abc");
    // The first b stands right after byte 2048, so reading one byte too many would show. A shorter
    // file comes back as it is, without filling.
    EXPECT_EQ(platform::ReadFileStart(Q(dir / "init.ind"), 2048), QByteArray(2048, 'a'));
    EXPECT_EQ(platform::ReadFileStart(Q(dir / "kurz"), 2048), QByteArray("abc"));
    EXPECT_THROW(platform::ReadFileStart(Q(dir / "fehlt"), 2048), platform::InOutError);
}

TEST(ReadFileBytes, ReadsEveryByteAndRaisesForAMissingFile) {
    TempFolder dir;
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    WriteFileBytes(dir / "INIT.IND", all);
    // The bytes include zero, CR and LF, so neither a text conversion nor a stop at a zero byte
    // would pass. The size is given because the data begins with a zero byte, where a C string
    // would end.
    EXPECT_EQ(platform::ReadFileBytes(Q(dir.slashed() + "init.ind")), QByteArray(all.data(), 256));
    EXPECT_THROW(platform::ReadFileBytes(Q(dir / "fehlt")), platform::InOutError);
}

} // namespace
