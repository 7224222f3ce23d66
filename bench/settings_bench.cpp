// Reading INIT.IND at start: the 2048-byte file, and a 3 GB file at its place (sparse, so it
// takes no disk), which must cost the same time and no more memory.
#include "bench/benchsupport.h"
#include "frame/globals.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

void BM_ReadSettingsFile(benchmark::State& state) {
    QTemporaryDir dir;
    ProgramFolder = dir.path() + "/";
    SettingsRecord = TSettingsRecord{};
    SettingsRecord.programName = QStringLiteral("Tradomo");
    UserName = QStringLiteral("Anna");
    WriteSettingsFile();
    const qint64 size = state.range(0);
    if (size > SettingsImageSize && truncate(QFile::encodeName(ProgramFolder + "INIT.IND").constData(), size) != 0)
        state.SkipWithError("the long file could not be made");
    const long before = benchsupport::ResidentKilobytes();
    long growth = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadSettingsFile());
        growth = std::max(growth, benchsupport::ResidentKilobytes() - before);
    }
    if (UserName != QStringLiteral("Anna")) state.SkipWithError("the settings were not read");
    state.counters["rss_growth_kB"] = static_cast<double>(growth);
    state.SetLabel(size > SettingsImageSize ? "3 GB file" : "2048-byte file");
}
BENCHMARK(BM_ReadSettingsFile)->Arg(SettingsImageSize)->Arg(3LL << 30)->Unit(benchmark::kMicrosecond);

} // namespace
