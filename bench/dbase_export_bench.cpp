// The dBase export of 100,000 addresses with every field, through the real window ("<<" then
// "Exportieren"), beside shapelib writing the same records alone in the same run.
#include "frame/globals.h"
#include "installation/installation.h"
#include "platform/db/table.h"
#include "platform/ui/ui.h"
#include "printing/dbaseexp.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <vector>

namespace {

using namespace platform;

constexpr int AddressCount = 100000;

// Fills the fields by their type, so the rows follow the table's own layout. It also points
// DataFolder at the temporary folder, which lives as long as the static object in Data().
struct AddressData {
    QTemporaryDir dir;
    QString folder;

    AddressData() {
        folder = installation::DataFolderOf(dir.path() + "/");
        installation::MakeDataFolder(folder);
        DataFolder = folder;
        Table table;
        table.SetDatabaseName(folder);
        table.SetTableName(QStringLiteral("ADRESSEN.DB"));
        table.Open();
        Database& db = Database::ForFolder(folder);
        db.StartTransaction();
        for (int i = 0; i < AddressCount; ++i) {
            table.Append();
            for (int f = 0; f < table.FieldCount(); ++f) {
                Field* field = table.Fields(f);
                switch (field->DataType()) {
                case FieldType::String:
                    // Adressnr gets a distinct five-digit number, 00000 to 99999, which just
                    // suffices for AddressCount. Other texts are cut to the field's size.
                    field->SetAsString(field->FieldName() == QLatin1String("Adressnr")
                                           ? QString::number(i).rightJustified(5, QLatin1Char('0'))
                                           : QStringLiteral("%1 Müller %2").arg(field->FieldName()).arg(i % 977).left(field->Size()));
                    break;
                // Amounts run from -2500 to 2499 before a decimal comma, with the part after it
                // unpadded: i = 2507 gives "7,7".
                case FieldType::Currency: field->SetAsString(QStringLiteral("%1,%2").arg(i % 5000 - 2500).arg(i % 100)); break;
                // Days stop at 28, so that every month has them: i = 45 gives 18.10.2015.
                case FieldType::Date: field->SetAsString(QStringLiteral("%1.%2.%3").arg(i % 28 + 1).arg(i % 12 + 1).arg(2000 + i % 30)); break;
                default: break;
                }
            }
            table.Post();
        }
        db.Commit();
    }
};

AddressData& Data() {
    static AddressData data;
    return data;
}

void BM_ExportEveryFieldThroughTheWindow(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        state.PauseTiming();
        auto* window = new TDBASEEXP(nullptr);
        // The fields have to be chosen before the export; that click is kept out of the timing.
        qobject_cast<Button*>(window->findChild<QWidget*>("Button2"))->Click();
        state.ResumeTiming();
        qobject_cast<Button*>(window->findChild<QWidget*>("Button5"))->Click();
        state.PauseTiming();
        QApplication::processEvents();
        // processEvents leaves deferred deletions pending when no event loop is running. Sending
        // them here lets windows released with deleteLater go before the next iteration instead of
        // piling up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (!QFile::exists(Data().folder + "EXPORT.MDX")) state.SkipWithError("no export");
    state.SetItemsProcessed(state.iterations() * AddressCount);
}
BENCHMARK(BM_ExportEveryFieldThroughTheWindow)->Unit(benchmark::kMillisecond);

// The records of the export, read back, written again by the library alone.
void BM_LibraryWritesTheSameRecordsAlone(benchmark::State& state) {
    const QByteArray exported = QFile::encodeName(Data().folder + "EXPORT.DBF");
    // Relies on the export having run earlier in the same process, since the data folder is a
    // fresh temporary one. Run by itself, this benchmark finds no file and is skipped.
    DBFHandle source = DBFOpen(exported.constData(), "rb");
    if (!source) {
        state.SkipWithError("run the export first");
        return;
    }
    const int fields = DBFGetFieldCount(source);
    struct Layout {
        char name[XBASE_FLDNAME_LEN_READ + 1];
        char type;
        int width, decimals;
    };
    std::vector<Layout> layout(static_cast<size_t>(fields));
    for (int f = 0; f < fields; ++f) {
        Layout& l = layout[static_cast<size_t>(f)];
        DBFGetFieldInfo(source, f, l.name, &l.width, &l.decimals);
        l.type = DBFGetNativeFieldType(source, f);
    }
    // One flat list, record after record: with 10 fields, field 3 of record 2 is at 2 * 10 + 3 =
    // 23. The writing loop takes the values in that same order.
    std::vector<QByteArray> values;
    for (int r = 0; r < DBFGetRecordCount(source); ++r) {
        const char* record = DBFReadTuple(source, r);
        // Byte 0 of a dBase record is its deletion mark, so the fields start at 1. Widths of 5 and
        // 30 put the second field at 6 and the third at 36.
        int offset = 1;
        for (const Layout& l : layout) {
            // Copied, because the tuple lies in a buffer of the library that the next read
            // overwrites.
            values.emplace_back(record + offset, l.width);
            offset += l.width;
        }
    }
    const int records = DBFGetRecordCount(source);
    DBFClose(source);
    const QByteArray copy = QFile::encodeName(Data().folder + "COPY.dbf");
    for (auto _ : state) {
        DBFHandle out = DBFCreateEx(copy.constData(), "LDID/87");
        // The fields must be defined before the first record is written. The native types keep the
        // layout equal to that of the export.
        for (const Layout& l : layout) DBFAddNativeFieldType(out, l.name, l.type, l.width, l.decimals);
        size_t v = 0;
        for (int r = 0; r < records; ++r)
            for (int f = 0; f < fields; ++f) DBFWriteAttributeDirectly(out, r, f, const_cast<char*>(values[v++].constData()));
        // Closing writes out the last record and the header, so it belongs to the measured work.
        DBFClose(out);
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_LibraryWritesTheSameRecordsAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is constructed, so the variable has to be set first;
    // the windows then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
