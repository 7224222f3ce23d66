/*
 * Keeps the installer alive in a local while the message loop runs, then returns the loop's
 * result.
 */
#include "platform/ui/application.h"
#include "setup/ladewerk.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::Application::InstallFontSubstitutes();
    const Installer installer = CreateInstaller();
    return platform::Application::Run();
}
