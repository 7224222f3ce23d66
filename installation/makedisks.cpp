#include "installation/disks.h"
#include "platform/core/errors.h"
#include "platform/ui/application.h"

#include <QGuiApplication>
#include <cstdio>

// tradomo-disks FOLDER PROGRAMFILE INSTALLERFILE [--pack-program]: lays out the installation
// disks FOLDER/DISK1, FOLDER/DISK2, ... from which ladewerk installs a program folder.
int main(int argc, char** argv) {
    // The pictures are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::Application::InstallFontSubstitutes();
    QStringList args = app.arguments();
    installation::DiskSetOptions options;
    options.packProgram = args.removeAll(QStringLiteral("--pack-program")) > 0;
    if (args.size() != 4 || args[1].startsWith(u'-')) {
        std::fprintf(stderr, "Aufruf: tradomo-disks ORDNER PROGRAMMDATEI INSTALLATIONSPROGRAMM [--pack-program]\n");
        return 2;
    }
    options.folder = args[1];
    options.programFile = args[2];
    options.installerFile = args[3];
    try {
        for (const QString& line : installation::LayOutDisks(options)) std::printf("%s\n", qUtf8Printable(line));
    } catch (const platform::PlatformError& error) {
        std::fprintf(stderr, "tradomo-disks: %s\n", error.what());
        return 1;
    }
    return 0;
}
