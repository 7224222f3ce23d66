// The archive window's walks over 100,000 objects with 300,000 keywords: the keyword and the
// long-text search, each through the window as a user's PgDn runs it and beside one plain SQLite
// scan of the same columns in the same order, and the free-sheet search of a prefix whose 1000
// sheets are all used.
#include "archiving/archivestate.h"
#include "archiving/archivierung.h"
#include "bench/benchwindows.h"
#include "frame/datafolder.h"
#include "frame/globals.h"
#include "installation/installation.h"
#include "platform/core/text.h"
#include "platform/db/table.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace platform;

constexpr int Objects = 100000;
constexpr int KeywordsPerObject = 3;
// In upper case because RawScan compares it with upper-cased text. World writes no text that
// contains it, so each search has to walk to the end.
const QString Missing = QStringLiteral("NIRGENDS");

// Object i: the first 1000 fill the prefix 5MM, the others spread over the prefixes.
QString Number(int i) {
    // The spread covers 10 * 36 * 36 = 12960 prefixes and raises the sheet number after each full
    // round. i = 13000 leaves prefix 40 and sheet 1: ArchiveChar(1), FolderChar(2), FolderChar(5),
    // then "001".
    if (i < 1000) return QStringLiteral("5MM%1").arg(i, 3, 10, QLatin1Char('0'));
    const int prefix = i % 12960;
    return QString(ArchiveChar(prefix / 1296 + 1)) + FolderChar(prefix / 36 % 36 + 1) + FolderChar(prefix % 36 + 1) +
           QStringLiteral("%1").arg(i / 12960 % 1000, 3, 10, QLatin1Char('0'));
}

struct World {
    QTemporaryDir dir;

    World() {
        const QString program = dir.path() + "/";
        installation::LayOutProgramFolder(program);
        ProgramFolder = program;
        ReadSettingsFile();
        SetDataFolder(installation::DataFolderOf(program));
        Table objects;
        objects.SetDatabaseName(DataFolder);
        objects.SetTableName("OBJEKT.DB");
        objects.Open();
        Table keywords;
        keywords.SetDatabaseName(DataFolder);
        keywords.SetTableName("STWORT.DB");
        keywords.Open();
        // One transaction spans all the inserts; SQLite would otherwise commit each statement by
        // itself, which makes the filling far slower.
        Database::ForFolder(DataFolder).StartTransaction();
        for (int i = 0; i < Objects; ++i) {
            const QString number = Number(i);
            // Spread numbers cannot repeat among themselves, as i stays below 12960 * 1000. They
            // can only meet the 5MM block written first, and such an object is left out together
            // with its keywords.
            if (objects.FindKey({number})) continue;
            objects.Append();
            objects.FieldByName("ARTNR")->SetAsString(number);
            objects.FieldByName("BEZ1")->SetAsString(QStringLiteral("Akte %1").arg(i));
            // Three lines joined by CR LF, so that the search by line in RawScan has something to
            // split.
            objects.FieldByName("LANGTEXT")
                ->SetAsString(QStringLiteral("Mietvertrag vom %1.\r\nWohnung %2, Garage %3\r\nKündigung zum Quartal")
                                  .arg(i % 28 + 1)
                                  .arg(i % 97)
                                  .arg(i % 13));
            objects.Post();
            for (int k = 0; k < KeywordsPerObject; ++k) {
                keywords.Append();
                keywords.FieldByName("Archivnr")->SetAsString(number);
                keywords.FieldByName("Stichwort")->SetAsString(QStringLiteral("Stichwort %1-%2").arg(i % 500).arg(k));
                keywords.Post();
            }
        }
        Database::ForFolder(DataFolder).Commit();
    }
};

// Built at the first call and kept until the process ends, so the benchmarks share one data set
// and the temporary folder outlives them.
World& TheWorld() {
    static World world;
    return world;
}

// PgDn in a search field of the archive window, with a text that no record holds: the whole walk.
void SearchThroughWindow(benchmark::State& state, const char* field) {
    TheWorld();
    // The archive state is shared beyond a single window, so each run starts by resetting it.
    ResetArchiveState();
    auto window = std::make_unique<TArchivierung>(nullptr);
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    auto* edit = window->findChild<Edit*>(field);
    edit->SetFocus();
    edit->SetText(Missing);
    for (auto _ : state) {
        state.PauseTiming();
        // The key is delivered synchronously, so the message appears within SendKey; the script
        // that expects it must exist before. Preparing and checking it stay outside the timed
        // span.
        DialogScript script;
        script.Expect("Keine Einträge gefunden !");
        state.ResumeTiming();
        benchsupport::SendKey(edit, Qt::Key_PageDown);
        state.PauseTiming();
        if (!script.Done()) state.SkipWithError("the search found something");
        state.ResumeTiming();
    }
}

// The same columns in the same order, tested the same way, straight from SQLite.
void RawScan(benchmark::State& state, const QString& table, const char* sql, bool byLine) {
    TheWorld();
    sqlite3* db = nullptr;
    // The folder and the file name are joined without a separator, so DataFolder has to end with
    // one. The connection stays on this one thread, which is what SQLITE_OPEN_NOMUTEX requires of
    // the caller.
    sqlite3_open_v2(QFile::encodeName(DataFolder + table).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_stmt* scan = nullptr;
    // Prepared once ahead of the loop, so the timing covers stepping through the rows and
    // comparing them, not parsing the SQL.
    sqlite3_prepare_v2(db, sql, -1, &scan, nullptr);
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    for (auto _ : state) {
        int hits = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan, 0)),
                                                   sqlite3_column_bytes(scan, 0));
            // By line, a text counts once for each line that matches; otherwise it counts at most
            // once.
            if (byLine) {
                for (const QString& line : text.split(lineBreak))
                    if (AnsiUpperCase(line).contains(Missing)) ++hits;
            } else if (AnsiUpperCase(text).contains(Missing)) {
                ++hits;
            }
        }
        // Rewinds the statement; the next iteration then scans from the first row again.
        sqlite3_reset(scan);
        benchmark::DoNotOptimize(hits);
    }
    sqlite3_finalize(scan);
    sqlite3_close(db);
}

// STWORT.DB: Archivnr f1, Stichwort f2. OBJEKT.DB: ARTNR f1, LANGTEXT f10.
void BM_KeywordSearchThroughWindow(benchmark::State& state) {
    SearchThroughWindow(state, "Edit2");
}
void BM_KeywordRawScan(benchmark::State& state) {
    RawScan(state, "STWORT.DB", "SELECT f2 FROM records ORDER BY f1, f2", false);
}
void BM_LongTextSearchThroughWindow(benchmark::State& state) {
    SearchThroughWindow(state, "Edit1");
}
void BM_LongTextRawScan(benchmark::State& state) {
    RawScan(state, "OBJEKT.DB", "SELECT f10 FROM records ORDER BY f1", true);
}

void BM_FreeSheetOfAFullPrefix(benchmark::State& state) {
    TheWorld();
    Table objects;
    objects.SetDatabaseName(DataFolder);
    objects.SetTableName("OBJEKT.DB");
    objects.Open();
    for (auto _ : state) {
        const int sheet = LowestFreeSheet(objects, QStringLiteral("5MM"));
        // -1 reports that no sheet is free. Any other result means that the 5MM block is
        // incomplete and the full search was not measured.
        if (sheet != -1) state.SkipWithError("the prefix has a free sheet");
    }
}

} // namespace

BENCHMARK(BM_KeywordSearchThroughWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeywordRawScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongTextSearchThroughWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongTextRawScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeSheetOfAFullPrefix)->Unit(benchmark::kMillisecond);
