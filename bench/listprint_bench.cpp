// List printing of 10,000 addresses through a form with four fields, each page a PDF file of its
// own, beside the same table walk with the PDF writer drawing the same characters alone, in the
// same run. The peak memory growth of each run is reported as a counter: it must not grow with
// the number of addresses, as one page is held at a time.
#include "frame/globals.h"
#include "installation/installation.h"
#include "platform/core/convert.h"
#include "platform/core/files.h"
#include "platform/db/table.h"
#include "platform/ui/ui.h"
#include "printing/listprinting.h"
#include "printing/printstate.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>
#include <memory>
#include <sys/resource.h>

namespace {

using namespace platform;

constexpr int Columns = 96;
constexpr int Lines = 72;

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A program folder whose address table holds count addresses and whose slot 0 holds a form with
// four fields on one body line below a header line, under a letterhead of ten lines.
struct PrintWorld {
    QTemporaryDir dir;
    QString programFolder;
    QString printFolder;
    PrintForm form;

    explicit PrintWorld(int count) {
        programFolder = dir.path() + "/";
        installation::LayOutProgramFolder(programFolder);
        DataFolder = installation::DataFolderOf(programFolder);
        SetCurrentFolder(programFolder);
        printFolder = programFolder + "Ausdrucke";
        Table table;
        table.SetDatabaseName(DataFolder);
        table.SetTableName("ADRESSEN.DB");
        table.Open();
        Database& db = Database::ForFolder(DataFolder);
        db.StartTransaction();
        for (int i = 0; i < count; ++i) {
            table.Append();
            table.FieldByName("Adressnr")->SetAsString(QString::number(10000 + i));
            table.FieldByName("Name1")->SetAsString(QStringLiteral("Mustermann %1").arg(i));
            table.FieldByName("Ort")->SetAsString(i % 2 ? QStringLiteral("München") : QStringLiteral("Köln"));
            table.FieldByName("KtoStand")->SetAsString(QStringLiteral("%1,25").arg(i % 5000));
            table.Post();
        }
        db.Commit();

        form.tableName = "ADRESSEN.DB";
        form.letterheadMode = 0;
        form.letterheadHeight = 10;
        form.columns = Columns;
        form.headerRow = 1;
        form.footerRow = 2;
        form.names = {"Adressnr", "Name1", "Ort", "KtoStand"};
        form.fields = {{"Adressnr", 1, 2, 5, 10, 190, true},
                       {"Name1", 8, 2, 40, 10, 190, true},
                       {"Ort", 50, 2, 30, 10, 190, true},
                       {"KtoStand", 82, 2, 12, 10, 190, true}};
        form.texts = {{"Adressen", 1, 1, 10, 166, true, true}};
        ReadSlotList("ADRESSEN.DB");
        SavePrintForm("ADRESSEN.DB", 0, "Liste", form);
        SetPrintFileFolder([this] { return printFolder; });
    }

    void ClearPrints() const { QDir(printFolder).removeRecursively(); }
};

void PrintThroughTheForm(benchmark::State& state) {
    PrintWorld world(static_cast<int>(state.range(0)));
    Table table;
    const long before = PeakKilobytes();
    for (auto _ : state) {
        state.PauseTiming();
        world.ClearPrints();
        DialogScript script;
        script.ExpectModal("druckausw", [](Form& f) { f.findChild<Button*>("Button1")->Click(); })
            .ExpectModal("spausw", [](Form& f) { f.findChild<Button*>("Button1")->Click(); })
            .ExpectDialog("PrintDialog", [](QObject*) { return true; });
        state.ResumeTiming();
        PrintList(table, nullptr);
    }
    state.counters["pages"] = static_cast<double>(QDir(world.printFolder).entryList(QDir::Files).size());
    state.counters["peak_growth_kB"] = static_cast<double>(PeakKilobytes() - before);
}
BENCHMARK(PrintThroughTheForm)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same walk and the same characters at the same places, drawn page by page without the
// dialogs, the form or the character page.
void WalkAndDrawAlone(benchmark::State& state) {
    PrintWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        world.ClearPrints();
        state.ResumeTiming();
        TPrinter& printer = Printer();
        const int cw = (printer.PageWidth() - 10) / Columns;
        const int lh = (printer.PageHeight() - 10) / Lines;
        Table table;
        table.SetDatabaseName(DataFolder);
        table.SetTableName("ADRESSEN.DB");
        table.Open();
        std::array<Field*, 4> fields{};
        for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = table.FieldByName(world.form.names[static_cast<int>(i)]);
        std::vector<std::pair<int, QString>> page;   // line, text of one record
        auto draw = [&] {
            printer.BeginDoc();
            for (const auto& [line, text] : page) printer.Canvas().TextOutCells(5, (10 + line - 1) * lh + 5, cw, text);
            printer.EndDoc();
            page.clear();
        };
        int line = 2;
        for (table.First(); !table.Eof(); table.Next()) {
            if (line + 1 > Lines - 10) {
                draw();
                line = 2;
            }
            QString text(Columns, u' ');
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const TFieldItem& item = world.form.fields[i];
                const QString value = i == 3 ? FloatToStrF(fields[i]->AsFloat(), FloatFormat::Fixed, 10, 2).rightJustified(item.width)
                                             : fields[i]->AsString();
                text.replace(item.column - 1, std::min<int>(value.size(), Columns - item.column + 1), value.left(Columns - item.column + 1));
            }
            page.emplace_back(line++, text);
        }
        draw();
    }
}
BENCHMARK(WalkAndDrawAlone)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
