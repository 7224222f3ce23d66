#include "setup/ladewerk.h"

#include "platform/ui/application.h"

Installer CreateInstaller() {
    platform::Application::SetTitle(InstallerTitle);
    Installer installer;
    installer.form1 = std::make_unique<TForm1>(nullptr);
    // Owned by the splash window, the prompt window stays above it.
    installer.form2 = std::make_unique<TForm2>(installer.form1.get());
    return installer;
}
