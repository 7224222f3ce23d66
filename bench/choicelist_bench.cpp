// The address window opened with 100,000 choices in one section of ORBEL.INI, beside reading
// that file alone. Each opening finds the file changed, so it reads it as a first opening does.
#include "frame/globals.h"
#include "installation/installation.h"
#include "masterdata/adressen.h"
#include "platform/core/files.h"
#include "platform/core/profile.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using namespace platform;

constexpr int ChoiceCount = 100000;

struct ChoiceData {
    QTemporaryDir dir;
    QString folder;
    QString file;

    explicit ChoiceData(int count) {
        folder = installation::DataFolderOf(dir.path() + "/");
        installation::MakeDataFolder(folder);
        PictureFolder = dir.path();
        QByteArray text = "[ADR1]\r\n1=Kunde\r\n2=Lieferant\r\n[ADR2]\r\n";
        for (int i = 0; i < count; ++i) text += "k" + QByteArray::number(i) + "=Anrede " + QByteArray::number(i) + "\r\n";
        text += "[ADR3]\r\n1=bar\r\n[ADR4]\r\n1=Post\r\n[ADR5]\r\n1=A\r\n";
        file = folder + QStringLiteral("ORBEL.INI");
        WriteFileAtomically(file, text);
    }

    // A new old time stamp: the file counts as changed and is read again.
    void Touch() {
        static long seconds = 1000000000;
        const timespec times[2] = {{++seconds, 0}, {seconds, 0}};
        utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
    }
};

ChoiceData& Data(int count = ChoiceCount) {
    static std::map<int, std::unique_ptr<ChoiceData>> data;
    auto& entry = data[count];
    if (!entry) entry = std::make_unique<ChoiceData>(count);
    DataFolder = entry->folder;
    return *entry;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double ReadTheFile(const ChoiceData& data) {
    const auto start = std::chrono::steady_clock::now();
    const QStringList lines = ReadTextLines(data.file);
    benchmark::DoNotOptimize(lines);
    return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_ReadTheChoiceFile(benchmark::State& state) {
    const ChoiceData& data = Data();
    for (auto _ : state) state.SetIterationTime(ReadTheFile(data));
}
BENCHMARK(BM_ReadTheChoiceFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// The choices as the window takes them from the profile, the file read afresh each time.
void BM_ReadTheChoicesFromTheProfile(benchmark::State& state) {
    ChoiceData& data = Data();
    qsizetype choices = 0;
    for (auto _ : state) {
        data.Touch();
        const auto start = std::chrono::steady_clock::now();
        choices = IniFile(data.file).ReadSectionValues(QStringLiteral("ADR2")).size();
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    }
    if (choices != ChoiceCount) state.SkipWithError("not every choice was read");
}
BENCHMARK(BM_ReadTheChoicesFromTheProfile)->UseManualTime()->Unit(benchmark::kMillisecond);

// Created and shown, as the module command does; compare with BM_ReadTheChoiceFile. Arg 1 is the
// window's own cost, with one choice.
void BM_OpenAddressWindow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ChoiceData& data = Data(count);
    int choices = 0;
    for (auto _ : state) {
        data.Touch();
        const auto start = std::chrono::steady_clock::now();
        auto form = std::make_unique<TAdressen>(nullptr);
        form->Show();
        QApplication::processEvents();
        const double took = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(took);
        if (auto* anrede = form->findChild<ComboBox*>(QStringLiteral("Anrede"))) choices = anrede->Items().Count();
        form.reset();
        QApplication::processEvents();
    }
    if (choices != count) state.SkipWithError("not every choice was listed");
}
BENCHMARK(BM_OpenAddressWindow)->Arg(ChoiceCount)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
