// The hot road of the table layer: a First/Next walk over an address table, beside one plain
// SQLite scan of the same columns in the same order, key lookups, and single steps after a pause.
#include "bench/benchsupport.h"
#include "platform/db/table.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using namespace platform;

// The order matters: a field's place gives its column in the file, so Name1, the sixth, is f6.
// BM_RawScan names f2, f6 and f9 in its SQL, so a field put in before Ort would make it read other
// columns.
const QStringList kStringFields = {"Art", "Adressnr", "Anrede", "Titel", "Index", "Name1", "Name2", "Strasse",
                                   "Ort", "LKZ", "PLZ", "Vorwahl", "Tel1", "Tel2", "Fax", "Ansprechpartner",
                                   "ZArt", "Lieferart", "Preisgruppe", "Bildname"};

TableDef AddressTable(const QString& name) {
    TableDef def;
    def.name = name;
    // Six characters hold the keys that Key makes.
    for (const QString& field : kStringFields) def.fields.append({field, FieldType::String, field == "Adressnr" ? 6 : 40, 0});
    def.fields.append({"KtoStand", FieldType::Currency, 0, 0});
    def.fields.append({"Umsatz", FieldType::Currency, 0, 0});
    def.fields.append({"Limit", FieldType::Currency, 0, 0});
    def.fields.append({"Letztebew", FieldType::Date, 0, 0});
    def.fields.append({"Memo", FieldType::Memo, 0, 0});
    def.fields.append({"Objekte", FieldType::Memo, 0, 0});
    def.primaryKey = {"Adressnr"};
    return def;
}

// Zeros in front make text order the same as number order, so a walk by key meets the records in
// the order they were added: 42 becomes 000042. Six digits reach up to 999999, beyond the largest
// table here.
QString Key(int i) {
    return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}

// One data folder for the whole run, with an address table of each size.
struct Data {
    QTemporaryDir dir;
    std::map<int, QString> tables;

    QString Folder() const { return dir.path() + "/"; }

    // Creates and fills the table on the first request for this size and returns its name from the
    // map after that. The reference stays valid when other sizes are added, as a std::map does not
    // move its elements.
    const QString& Table(int records) {
        auto it = tables.find(records);
        if (it != tables.end()) return it->second;
        const QString name = QStringLiteral("ADR%1.DB").arg(records);
        CreateTable(Folder(), AddressTable(name));
        // Qualified, because inside this struct Table is the method.
        platform::Table table;
        table.SetDatabaseName(Folder());
        table.SetTableName(name);
        table.Open();
        Database& db = Database::ForFolder(Folder());
        db.StartTransaction();
        // Looked up once for all records; the same pointers are written after each Append.
        Field* fields[8] = {table.FieldByName("Adressnr"), table.FieldByName("Name1"), table.FieldByName("Name2"),
                            table.FieldByName("Strasse"),  table.FieldByName("Ort"),   table.FieldByName("PLZ"),
                            table.FieldByName("Tel1"),     table.FieldByName("KtoStand")};
        for (int i = 0; i < records; ++i) {
            table.Append();
            fields[0]->SetAsString(Key(i));
            fields[1]->SetAsString(QStringLiteral("Mustermann %1").arg(i));
            fields[2]->SetAsString(QStringLiteral("Erika"));
            fields[3]->SetAsString(QStringLiteral("Hauptstraße %1").arg(i % 200));
            fields[4]->SetAsString(i % 3 ? QStringLiteral("München") : QStringLiteral("Köln"));
            fields[5]->SetAsString(QString::number(10000 + i % 89999));
            fields[6]->SetAsString(QStringLiteral("0221 %1").arg(i));
            fields[7]->SetAsString(QStringLiteral("%1,25").arg(i % 1000));
            table.Post();
        }
        db.Commit();
        return tables.emplace(records, name).first->second;
    }
};

// One object for all benchmarks, so a size is filled once however many of them use it; its
// temporary directory goes when the program ends.
Data& SharedData() {
    static Data data;
    return data;
}

// The shared table of that many records, opened on its own cursor.
void OpenShared(Table& table, int records) {
    Data& data = SharedData();
    const QString name = data.Table(records);
    table.SetDatabaseName(data.Folder());
    table.SetTableName(name);
    table.Open();
}

void BM_TableWalk(benchmark::State& state) {
    Data& data = SharedData();
    const QString name = data.Table(static_cast<int>(state.range(0)));
    Table table;
    table.SetDatabaseName(data.Folder());
    table.SetTableName(name);
    table.Open();
    Field* name1 = table.FieldByName("Name1");
    Field* town = table.FieldByName("Ort");
    // Taken after the table is filled and opened, so that the growth shows the walk alone. The
    // highest growth seen after an iteration is reported.
    const long before = benchsupport::ResidentKilobytes();
    long growth = 0;
    for (auto _ : state) {
        qsizetype characters = 0;
        // Adding up the lengths makes the walk read both fields of each record, as BM_RawScan
        // does.
        for (table.First(); !table.Eof(); table.Next()) characters += name1->AsString().size() + town->AsString().size();
        benchmark::DoNotOptimize(characters);
        growth = std::max(growth, benchsupport::ResidentKilobytes() - before);
    }
    state.counters["rss_growth_kB"] = static_cast<double>(growth);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TableWalk)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_RawScan(benchmark::State& state) {
    Data& data = SharedData();
    const QString name = data.Table(static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(data.Folder() + name).constData(), &db,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // Name1 is column f6, Ort f9, the key Adressnr f2: the same columns in key order.
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(db, "SELECT f6, f9 FROM records ORDER BY f2", -1, &scan, nullptr);
    for (auto _ : state) {
        qsizetype characters = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            const QString first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan, 0)),
                                                    sqlite3_column_bytes(scan, 0));
            const QString second = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan, 1)),
                                                     sqlite3_column_bytes(scan, 1));
            characters += first.size() + second.size();
        }
        // Puts the statement back to its start, so the next iteration reads from the first row
        // again.
        sqlite3_reset(scan);
        benchmark::DoNotOptimize(characters);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(scan);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FindKey(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    Table table;
    OpenShared(table, records);
    Field* name1 = table.FieldByName("Name1");
    // The fixed seed gives the same keys in each run. They are drawn below records, so each
    // look-up is for a key that was stored, and made before the loop so that building them is not
    // timed.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(0, records - 1);
    QStringList keys;
    for (int i = 0; i < 4096; ++i) keys << Key(pick(random));
    int next = 0;
    for (auto _ : state) {
        // 4096 is a power of two, so the mask wraps the index: 4095 is followed by 0.
        const bool found = table.FindKey({keys[next++ & 4095]});
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(name1->AsString());
    }
}
BENCHMARK(BM_FindKey)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One step from a record in the middle after the walk's read was ended, as by an event-loop turn
// or a write between two steps: backward (Arg 0) and forward (Arg 1) should cost the same.
void BM_StepAfterAPause(benchmark::State& state) {
    constexpr int records = 300000;
    Table table;
    OpenShared(table, records);
    Field* name1 = table.FieldByName("Name1");
    Database& db = Database::ForFolder(SharedData().Folder());
    const bool forward = state.range(0) == 1;
    // Starts at record 150000, so both directions have about as many steps before an end.
    table.FindKey({Key(records / 2)});
    for (auto _ : state) {
        // Done before each step, so that each one starts after a pause; the call itself is timed
        // too.
        db.ReleaseReadLocks();
        if (forward) {
            table.Next();
        } else {
            table.Prior();
        }
        benchmark::DoNotOptimize(name1->AsString());
        // Back to the middle once an end is reached, after some 150,000 steps; the jump is not
        // timed.
        if (table.Eof() || table.Bof()) {
            state.PauseTiming();
            table.FindKey({Key(records / 2)});
            state.ResumeTiming();
        }
    }
    state.SetLabel(forward ? "forward" : "backward");
}
BENCHMARK(BM_StepAfterAPause)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
