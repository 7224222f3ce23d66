#include "installation/installation.h"
#include "platform/core/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>

// tradomo-layout PROGRAMFOLDER [PROGRAMFILE]: lays out a runnable program folder. Existing tables,
// settings and files are kept; only what is missing is added, and the program file is refreshed.
namespace {

// Copies beside the target and renames over it, so a running program keeps its file.
bool RefreshProgram(const QString& source, const QString& target) {
    const QString temporary = target + QStringLiteral(".neu");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary)) return false;
    std::error_code error;
    std::filesystem::rename(temporary.toStdString(), target.toStdString(), error);
    if (error) QFile::remove(temporary);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // An option-like first argument is a typing slip, not a folder to lay out.
    if (args.size() < 2 || args.size() > 3 || args[1].startsWith(u'-')) {
        std::fprintf(stderr, "Aufruf: tradomo-layout PROGRAMMORDNER [PROGRAMMDATEI]\n");
        return 2;
    }
    const QString folder = QDir(args[1]).absolutePath();
    const QString programFile = args.size() == 3 ? args[2] : QStringLiteral(TRADOMO_PROGRAM_FILE);
    try {
        for (const QString& name : installation::LayOutProgramFolder(folder))
            std::printf("angelegt: %s\n", qUtf8Printable(name));
    } catch (const platform::PlatformError& error) {
        std::fprintf(stderr, "tradomo-layout: %s\n", error.what());
        return 1;
    }
    const QString target = folder + u'/' + installation::ProgramFileName;
    if (!QFileInfo(programFile).isFile()) {
        std::fprintf(stderr, "tradomo-layout: Programmdatei %s fehlt; %s bleibt wie es ist\n",
                     qUtf8Printable(programFile), qUtf8Printable(target));
        return args.size() == 3 ? 1 : 0;
    }
    if (!RefreshProgram(programFile, target)) {
        std::fprintf(stderr, "tradomo-layout: %s kann nicht geschrieben werden\n", qUtf8Printable(target));
        return 1;
    }
    std::printf("Programmordner: %s\n", qUtf8Printable(folder));
    return 0;
}
