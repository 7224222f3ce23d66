// PgDn in the article window: a search that matches nothing walks the whole table, one that
// matches everything stops after 1001 lines. Both run through the window as a user's key does.
#include "bench/benchwindows.h"
#include "formats/settingsfile.h"
#include "frame/globals.h"
#include "installation/installation.h"
#include "masterdata/artikelstamm.h"
#include "platform/db/table.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace platform;

// One installation with 100,000 articles for the whole run.
struct World {
    QTemporaryDir dir;

    World() {
        const QString program = dir.path() + "/";
        installation::LayOutProgramFolder(program);
        ProgramFolder = program;
        ReadSettingsFile();
        DataFolder = installation::DataFolderOf(program);
        Table table;
        table.SetDatabaseName(DataFolder);
        table.SetTableName("ARTIKEL.DB");
        table.Open();
        // A single transaction for all the rows, so that SQLite does not commit after each one.
        Database::ForFolder(DataFolder).StartTransaction();
        for (int i = 0; i < 100000; ++i) {
            table.Append();
            // Zero-padded to six digits, "000000" to "099999", so that the numbers sort as text in
            // the order of their values.
            table.FieldByName("ARTNR")->SetAsString(QString::number(i).rightJustified(6, '0'));
            table.FieldByName("BEZ1")->SetAsString(QStringLiteral("Kabel NYM-J 3x%1").arg(i % 50));
            // % and * bind equally and group from the left: i = 10 gives 3 * 25, thus "Ring 75 m".
            table.FieldByName("BEZ2")->SetAsString(QStringLiteral("Ring %1 m").arg(i % 7 * 25));
            table.Post();
        }
        Database::ForFolder(DataFolder).Commit();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// Sends key presses without releases. Qt's key codes for Latin letters are those of the capitals,
// so "n" travels as Key_N with the text "n". An empty text sends nothing.
void Type(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

// Runs one search per iteration in a window opened once, outside the timing. expectedLines also
// selects the ending: 0 expects the message that nothing was found, a positive count expects a
// filled list.
void Search(benchmark::State& state, const QString& text, int expectedLines) {
    TheWorld();
    auto window = std::make_unique<TArtikelstamm>(nullptr);
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    auto* description = window->findChild<DBEdit*>("DBEdit2");
    auto* list = window->findChild<ListBox*>("ListBox1");
    for (auto _ : state) {
        state.PauseTiming();
        DialogScript script;
        if (expectedLines == 0) script.Expect("Keine Einträge gefunden !");
        description->SetFocus();
        Type(description, text);
        state.ResumeTiming();
        benchsupport::SendKey(description, Qt::Key_PageDown);
        state.PauseTiming();
        if (list->Items().Count() != expectedLines) state.SkipWithError("unexpected number of lines");
        // Escape leaves the list, so that the next iteration starts again from the description
        // field.
        if (expectedLines > 0) benchsupport::SendKey(list, Qt::Key_Escape);
        state.ResumeTiming();
    }
}

void BM_SearchWithoutHitsWalksTheWholeTable(benchmark::State& state) {
    Search(state, QStringLiteral("nirgends"), 0);
}

void BM_SearchOfEverythingStopsAt1001Lines(benchmark::State& state) {
    // The empty text types nothing and so restricts nothing; the list is expected to end at 1001
    // of the 100,000 articles.
    Search(state, QString(), 1001);
}

} // namespace

BENCHMARK(BM_SearchWithoutHitsWalksTheWholeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchOfEverythingStopsAt1001Lines)->Unit(benchmark::kMillisecond);
