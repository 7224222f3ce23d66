// The order window's look-ups over 100,000 customers and 100,000 articles through the real window,
// beside plain SQLite scans of the same columns in the same run, and the confirmation of an order
// of 200 positions into a position table that already holds 100,000.
#include "bench/rawscan.h"
#include "frame/globals.h"
#include "installation/installation.h"
#include "orders/auftrag.h"
#include "platform/db/table.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace platform;

constexpr int RecordCount = 100000;
constexpr int OrderPositions = 200;

// Appends count records to a table that must already exist; values fills the fields of record i
// between Append and Post. One transaction holds them all, so they are committed together.
void Fill(const QString& folder, const QString& tableName, int count,
          const std::function<void(Table& table, int i)>& values) {
    Table table;
    table.SetDatabaseName(folder);
    table.SetTableName(tableName);
    table.Open();
    Database& db = Database::ForFolder(folder);
    db.StartTransaction();
    for (int i = 0; i < count; ++i) {
        table.Append();
        values(table, i);
        table.Post();
    }
    db.Commit();
}

void Set(Table& table, const char* field, const QString& value) {
    table.FieldByName(QString::fromLatin1(field))->SetAsString(value);
}

// The directory lives as long as the object, as QTemporaryDir deletes it when destroyed. One run
// has two such folders, so Use must point the global folders at the right one before a window is
// made.
struct Folder {
    QTemporaryDir dir;
    QString folder;
    Folder() {
        folder = installation::DataFolderOf(dir.path() + "/");
        installation::MakeDataFolder(folder);
    }
    void Use() const {
        DataFolder = folder;
        PictureFolder = dir.path();
    }
};

// 100,000 customers and articles for the look-ups.
Folder& LookUpData() {
    // Built on the first call and kept until the program ends: the framework may call a benchmark
    // function several times while it looks for an iteration count, and the tables are filled just
    // once.
    static Folder data = [] {
        Folder f;
        Fill(f.folder, QStringLiteral("ADRESSEN.DB"), RecordCount, [](Table& t, int i) {
            // Padded with zeros, so that text order is number order: 7 becomes 00007. The last
            // record, 99999, just fills the five digits.
            Set(t, "Adressnr", QString::number(i).rightJustified(5, u'0'));
            Set(t, "Name1", QStringLiteral("Mustermann %1").arg(i));
        });
        Fill(f.folder, QStringLiteral("ARTIKEL.DB"), RecordCount, [](Table& t, int i) {
            Set(t, "ARTNR", QStringLiteral("A%1").arg(i, 6, 10, QChar(u'0')));
            Set(t, "BEZ1", QStringLiteral("Artikel %1").arg(i));
            Set(t, "BEZ2", QStringLiteral("Ausführung %1").arg(i % 50));
            Set(t, "VKPREIS", QStringLiteral("%1,50").arg(i % 300));
        });
        return f;
    }();
    return data;
}

// Two customers, one article, and 100,000 positions of earlier orders.
Folder& ConfirmData() {
    // Separate from the look-up data: confirmations write to this folder, and the position count
    // checked afterwards starts from exactly the records made here.
    static Folder data = [] {
        Folder f;
        Fill(f.folder, QStringLiteral("ADRESSEN.DB"), 2, [](Table& t, int i) {
            Set(t, "Adressnr", QString::number(10001 + i));
            Set(t, "Name1", QStringLiteral("Kunde %1").arg(i));
        });
        Fill(f.folder, QStringLiteral("ARTIKEL.DB"), 1, [](Table& t, int) {
            Set(t, "ARTNR", QStringLiteral("12"));
            Set(t, "BEZ1", QStringLiteral("Kabel"));
            Set(t, "VKPREIS", QStringLiteral("1,85"));
        });
        Fill(f.folder, QStringLiteral("POS.DB"), RecordCount, [](Table& t, int i) {
            // A hundred positions go to each order, and POS is the order number with a three-digit
            // position: i = 12345 gives order 990101123 and POS 990101123046. Two digits are only
            // the least width, so the number grows from the hundredth order on.
            const QString order = QStringLiteral("990101%1").arg(i / 100, 2, 10, QChar(u'0'));
            Set(t, "AUFTRNR", order);
            Set(t, "POS", order + QString::number(i % 100 + 1).rightJustified(3, u'0'));
            Set(t, "ARTNR", QStringLiteral("12"));
        });
        return f;
    }();
    return data;
}

void BM_RawScanOfTheCustomerColumns(benchmark::State& state) {
    benchsupport::RawScan(state, LookUpData().folder, QStringLiteral("ADRESSEN.DB"), {QStringLiteral("Adressnr"), QStringLiteral("Name1")});
}
BENCHMARK(BM_RawScanOfTheCustomerColumns)->Unit(benchmark::kMillisecond);

void BM_RawScanOfTheArticleColumns(benchmark::State& state) {
    benchsupport::RawScan(state, LookUpData().folder, QStringLiteral("ARTIKEL.DB"), {QStringLiteral("ARTNR"), QStringLiteral("BEZ1"), QStringLiteral("BEZ2")});
}
BENCHMARK(BM_RawScanOfTheArticleColumns)->Unit(benchmark::kMillisecond);

struct ShownWindow {
    std::unique_ptr<TAuftrag> window;

    // The folders are set first, so that the window is made with them in place. Keys go to the
    // focus widget, which needs an active window; if activation times out, a message is printed
    // and the run goes on.
    explicit ShownWindow(const Folder& data) {
        data.Use();
        window = std::make_unique<TAuftrag>(nullptr);
        window->Show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get(), 5000)) std::fputs("the window did not become active\n", stderr);
    }
    QWidget* Child(const char* name) const { return window->findChild<QWidget*>(name); }
    void Focus(const char* name) const {
        Control::Of(Child(name))->SetFocus();
        QApplication::processEvents();
    }
    // Goes to whatever has the focus at that moment, so each sequence of keys relies on where the
    // one before left it.
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    int Lines() const { return qobject_cast<ListBox*>(Child("ListBox1"))->Items().Count(); }
    // "&Neuer Auftrag" and the first customer taken: the focus stands in the grid's first row.
    void StartOrder() const {
        qobject_cast<Button*>(Child("Button2"))->Click();
        QApplication::processEvents();
        Key(Qt::Key_PageDown);
        Key(Qt::Key_Return);
        QApplication::processEvents();
    }
};

void BM_CustomerLookUpListsEveryAddress(benchmark::State& state) {
    ShownWindow shown(LookUpData());
    int lines = 0;
    for (auto _ : state) {
        // Setting the focus is not timed, only Page Down and the events it sets off. The lines are
        // counted before Escape is sent.
        state.PauseTiming();
        shown.Focus("DBEdit1");
        state.ResumeTiming();
        ShownWindow::Key(Qt::Key_PageDown);
        QApplication::processEvents();
        state.PauseTiming();
        lines = shown.Lines();
        ShownWindow::Key(Qt::Key_Escape);
        state.ResumeTiming();
    }
    if (lines != RecordCount) state.SkipWithError("not every address was listed");
}
BENCHMARK(BM_CustomerLookUpListsEveryAddress)->Unit(benchmark::kMillisecond);

void BM_ArticleLookUpListsEveryArticle(benchmark::State& state) {
    ShownWindow shown(LookUpData());
    // One order is started for all iterations: Escape at the end of each leaves the focus where
    // the next Page Down opens the list again.
    shown.StartOrder();
    int lines = 0;
    for (auto _ : state) {
        ShownWindow::Key(Qt::Key_PageDown);
        QApplication::processEvents();
        state.PauseTiming();
        lines = shown.Lines();
        ShownWindow::Key(Qt::Key_Escape);   // back to the row's article number
        state.ResumeTiming();
    }
    if (lines != RecordCount) state.SkipWithError("not every article was listed");
}
BENCHMARK(BM_ArticleLookUpListsEveryArticle)->Unit(benchmark::kMillisecond);

void BM_ConfirmationOfTwoHundredPositions(benchmark::State& state) {
    ShownWindow shown(ConfirmData());
    for (auto _ : state) {
        state.PauseTiming();
        shown.StartOrder();
        // Each round enters one position: article 12 is typed, looked up and taken, then i + 1 is
        // typed. The two Returns after it must bring the focus to the next row's article number,
        // where the next round types at once.
        for (int i = 0; i < OrderPositions; ++i) {
            ShownWindow::Type(QStringLiteral("12"));
            ShownWindow::Key(Qt::Key_PageDown);
            ShownWindow::Key(Qt::Key_Return);
            ShownWindow::Type(QString::number(i + 1));
            ShownWindow::Key(Qt::Key_Return);
            ShownWindow::Key(Qt::Key_Return);
        }
        state.ResumeTiming();
        // The button that started the order now confirms it, and this click is all that is timed.
        qobject_cast<Button*>(shown.Child("Button2"))->Click();
    }
    Table positions;
    positions.SetDatabaseName(ConfirmData().folder);
    positions.SetTableName(QStringLiteral("POS.DB"));
    positions.Open();
    // Five iterations of 200 positions on top of 100,000 give 101,000.
    if (positions.RecordCount() != RecordCount + OrderPositions * static_cast<int>(state.iterations()))
        state.SkipWithError("the positions were not all stored");
}
// A fixed number of iterations keeps the framework from calling the function again with larger
// counts; positions from such earlier calls would stay in the shared table and upset the total.
BENCHMARK(BM_ConfirmationOfTwoHundredPositions)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
