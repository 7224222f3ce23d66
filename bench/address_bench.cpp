// The address window's two walks over 100,000 addresses, beside plain SQLite scans of the same
// table file in the same run: PgDn with an empty text through the real window (every address
// listed and the list painted), and the next free number of a kind.
#include "bench/rawscan.h"
#include "frame/globals.h"
#include "installation/installation.h"
#include "masterdata/adressen.h"
#include "platform/db/table.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using namespace platform;

constexpr int AddressCount = 100000;

// Every five-digit number but 79999, the last free customer number, and one number of the
// archive's own kind: the free number is found at the end of its flags.
QString NumberOf(int i) {
    if (i == 79999) return QStringLiteral("A0000");
    return QString::number(i).rightJustified(5, QLatin1Char('0'));
}

struct AddressData {
    QTemporaryDir dir;
    QString folder;

    AddressData() {
        folder = installation::DataFolderOf(dir.path() + "/");
        installation::MakeDataFolder(folder);
        DataFolder = folder;
        PictureFolder = dir.path();
        Table table;
        table.SetDatabaseName(folder);
        table.SetTableName(QStringLiteral("ADRESSEN.DB"));
        table.Open();
        Field* number = table.FieldByName(QStringLiteral("Adressnr"));
        Field* name1 = table.FieldByName(QStringLiteral("Name1"));
        Field* name2 = table.FieldByName(QStringLiteral("Name2"));
        Field* town = table.FieldByName(QStringLiteral("Ort"));
        Field* street = table.FieldByName(QStringLiteral("Strasse"));
        Database& db = Database::ForFolder(folder);
        db.StartTransaction();
        for (int i = 0; i < AddressCount; ++i) {
            table.Append();
            number->SetAsString(NumberOf(i));
            name1->SetAsString(QStringLiteral("Mustermann %1").arg(i));
            if (i % 3) name2->SetAsString(QStringLiteral("Erika"));
            town->SetAsString(i % 2 ? QStringLiteral("München") : QStringLiteral("Köln"));
            street->SetAsString(QStringLiteral("Hauptstraße %1").arg(i % 200));
            table.Post();
        }
        db.Commit();
    }

};

AddressData& Data() {
    static AddressData data;
    return data;
}

void BM_RawScanOfTheListedFields(benchmark::State& state) {
    benchsupport::RawScan(state, Data().folder, QStringLiteral("ADRESSEN.DB"), {"Adressnr", "Name2", "Name1"});
}
BENCHMARK(BM_RawScanOfTheListedFields)->Unit(benchmark::kMillisecond);

void BM_RawScanOfTheNumbers(benchmark::State& state) {
    benchsupport::RawScan(state, Data().folder, QStringLiteral("ADRESSEN.DB"), {"Adressnr"});
}
BENCHMARK(BM_RawScanOfTheNumbers)->Unit(benchmark::kMillisecond);

// The window as a user has it: shown and active, the focus in a field without a search of its own.
struct ShownWindow {
    std::unique_ptr<TAdressen> window;

    ShownWindow() {
        Data();
        window = std::make_unique<TAdressen>(nullptr);
        window->Show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get(), 5000)) std::fputs("the window did not become active\n", stderr);
    }

    QWidget* Child(const char* name) const { return window->findChild<QWidget*>(name); }
    void Focus(const char* name) const {
        Control::Of(Child(name))->SetFocus();
        QApplication::processEvents();
    }
};

void BM_PageDownListsEveryAddress(benchmark::State& state) {
    ShownWindow shown;
    auto* list = qobject_cast<ListBox*>(shown.Child("ListBox1"));
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shown.Focus("Titel");
        state.ResumeTiming();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QApplication::processEvents();   // the list paints
        state.PauseTiming();
        lines = list->Items().Count();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        state.ResumeTiming();
    }
    if (lines != AddressCount) state.SkipWithError("not every address was listed");
    state.SetItemsProcessed(state.iterations() * AddressCount);
}
BENCHMARK(BM_PageDownListsEveryAddress)->Unit(benchmark::kMillisecond);

void BM_NextFreeAddressNumber(benchmark::State& state) {
    AddressData& data = Data();
    Table table;
    table.SetDatabaseName(data.folder);
    table.SetTableName(QStringLiteral("ADRESSEN.DB"));
    table.Open();
    QString number;
    for (auto _ : state) {
        number = NextFreeAddressNumber(table, KindDigit(QStringLiteral("Kunde")));
        benchmark::DoNotOptimize(number);
    }
    if (number != QStringLiteral("79999")) state.SkipWithError("wrong free number");
    state.SetItemsProcessed(state.iterations() * AddressCount);
}
BENCHMARK(BM_NextFreeAddressNumber)->Unit(benchmark::kMillisecond);

// "&Neu", the kind Kunde, and Art left: the number as the user gets it.
void BM_NewCustomerGetsItsNumber(benchmark::State& state) {
    ShownWindow shown;
    auto* art = qobject_cast<DBComboBox*>(shown.Child("Art"));
    auto* number = qobject_cast<DBEdit*>(shown.Child("Adressnr"));
    QString given;
    for (auto _ : state) {
        state.PauseTiming();
        qobject_cast<Button*>(shown.Child("Button3"))->Click();
        QApplication::processEvents();
        art->SetText(QStringLiteral("Kunde"));
        state.ResumeTiming();
        shown.Focus("Anrede");
        state.PauseTiming();
        given = number->Text();
        qobject_cast<Button*>(shown.Child("Button1"))->Click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (given != QStringLiteral("79999")) state.SkipWithError("wrong free number");
    state.SetItemsProcessed(state.iterations() * AddressCount);
}
BENCHMARK(BM_NewCustomerGetsItsNumber)->Unit(benchmark::kMillisecond);

} // namespace
