#include "archiving/archivierung.h"
#include "frame/initialisierung.h"
#include "frame/kantorex.h"
#include "frame/modules.h"
#include "masterdata/adressen.h"
#include "masterdata/artikelstamm.h"
#include "masterdata/firmenstamm.h"
#include "masterdata/objektstamm.h"
#include "orders/auftrag.h"
#include "platform/core/files.h"
#include "platform/ui/application.h"
#include "printing/databaseprint.h"
#include "printing/dbaseexp.h"
#include "printing/listprinting.h"
#include "printing/printstate.h"

#include <QApplication>
#include <QTimer>
#include <memory>

// The modules the main window opens, by name; a module not listed yet leaves its command without
// action.
static ModuleTable Modules() {
    ModuleTable modules;
    modules.Register(ModuleName::Adressen, [](QWidget* owner) { return new TAdressen(owner); });
    modules.Register(ModuleName::Archivierung, [](QWidget* owner) { return new TArchivierung(owner); });
    modules.Register(ModuleName::Auftrag, [](QWidget* owner) { return new TAuftrag(owner); });
    modules.Register(ModuleName::Artikelstamm, [](QWidget* owner) { return new TArtikelstamm(owner); });
    modules.Register(ModuleName::DBASEExport, [](QWidget* owner) { return new TDBASEEXP(owner); });
    modules.Register(ModuleName::Firmenstamm, [](QWidget* owner) { return new TFirmenstamm(owner); });
    modules.Register(ModuleName::Initialisierung, [](QWidget* owner) { return new TInitialisierung(owner); });
    modules.Register(ModuleName::Objektstamm, [](QWidget* owner) { return new TObjektstamm(owner); });
    modules.Register(ModuleName::Druckbild, [](QWidget* owner) { return DesignerWindow = new TDatabasePrint(owner); });
    modules.PrintList = [] { PrintList(); };
    return modules;
}

int main(int argc, char** argv) {
    // A save beyond the file-size limit fails with the input/output error box, as on a full disk.
    platform::IgnoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    platform::Application::InstallFontSubstitutes();
    platform::Application::InstallGermanTexts();

    const auto mainWindow = std::make_unique<TKantorex>(Modules());
    // The message loop shows the main window, so what its first showing asks runs inside the loop.
    QTimer::singleShot(0, mainWindow.get(), [&mainWindow] { mainWindow->Show(); });
    return platform::Application::Run();
}
