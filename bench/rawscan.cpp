/*
 * Times a plain SQLite scan as the yardstick for the table layer. The table is opened through that
 * layer only to turn field names into column names, and is closed before the file is opened again
 * read-only; one prepared statement then serves every iteration. At least one field is needed, as
 * the first also gives the order.
 */
#include "bench/rawscan.h"

#include "platform/db/table.h"

#include <QFile>
#include <sqlite3.h>

namespace benchsupport {

void RawScan(benchmark::State& state, const QString& folder, const QString& tableName, const QStringList& fields) {
    platform::Table table;
    table.SetDatabaseName(folder);
    table.SetTableName(tableName);
    table.Open();
    QStringList columns;
    // Columns are named f1, f2 and so on while Index counts from 0, so index 5 is column f6.
    for (const QString& field : fields) columns << QStringLiteral("f%1").arg(table.FieldByName(field)->Index() + 1);
    table.Close();
    const QByteArray sql = ("SELECT " + columns.join(", ") + " FROM records ORDER BY " + columns.first()).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(folder + tableName).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &scan, nullptr);
    qint64 rows = 0;
    for (auto _ : state) {
        QStringList lines;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            QString line;
            for (int c = 0; c < columns.size(); ++c)
                line += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan, c)),
                                          sqlite3_column_bytes(scan, c));
            lines.append(line);
        }
        sqlite3_reset(scan);
        rows = lines.size();
        benchmark::DoNotOptimize(lines);
    }
    sqlite3_finalize(scan);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace benchsupport
