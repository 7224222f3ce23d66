#pragma once

// What a walk through the table layer is measured against: a plain SQLite scan of the same table
// file's columns for the given fields, ordered by the first, each row read into one text.

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace benchsupport {

void RawScan(benchmark::State& state, const QString& folder, const QString& tableName, const QStringList& fields);

} // namespace benchsupport
