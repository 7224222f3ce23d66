#include "frame/menubuild.h"

#include "formats/menufile.h"
#include "frame/globals.h"
#include "frame/kantorex.h"
#include "platform/ui/menus.h"

using namespace platform;

namespace {

using MenuHandler = void (TKantorex::*)(QObject*);

MenuHandler HandlerOf(MenuCommand command) {
    switch (command) {
    case MenuCommand::AuftragClick: return &TKantorex::AuftragClick;
    case MenuCommand::ArchivierungClick: return &TKantorex::ArchivierungClick;
    case MenuCommand::LagerClick: return &TKantorex::LagerClick;
    case MenuCommand::StueckClick: return &TKantorex::StueckClick;
    case MenuCommand::RechnungClick: return &TKantorex::RechnungClick;
    case MenuCommand::WarenClick: return &TKantorex::WarenClick;
    case MenuCommand::InitClick: return &TKantorex::InitClick;
    case MenuCommand::ArtikelstammClick: return &TKantorex::ArtikelstammClick;
    case MenuCommand::ObjektstammClick: return &TKantorex::ObjektstammClick;
    case MenuCommand::AdressenClick: return &TKantorex::AdressenClick;
    case MenuCommand::FirmenstammClick: return &TKantorex::FirmenstammClick;
    case MenuCommand::DruckbildClick: return &TKantorex::DruckbildClick;
    case MenuCommand::DruckenClick: return &TKantorex::DruckenClick;
    case MenuCommand::KonvertClick: return &TKantorex::KonvertClick;
    case MenuCommand::BilderCDClick: return &TKantorex::BilderCDClick;
    case MenuCommand::DBASEClick: return &TKantorex::DBASEClick;
    case MenuCommand::HilfedruckClick: return &TKantorex::HilfedruckClick;
    case MenuCommand::Beenden: return &TKantorex::Beenden;
    }
    return nullptr;
}

} // namespace

void BuildMenuFromFile(TKantorex& mainWindow) {
    MenuItem* const topItems[MenuGroupCount] = {mainWindow.Programme1, mainWindow.Daten1, mainWindow.Ausdrucke1,
                                                mainWindow.Optionen1, mainWindow.Hilfe1};
    ReadMenuFile(ProgramFolder, [&](const MenuEntry& entry) {
        MenuItem* top = topItems[entry.group - 1];
        auto* item = new MenuItem(top);
        item->SetCaption(entry.caption);
        CommandHandler(mainWindow, entry.code, item);
        top->Insert(entry.position, item);
    });
}

void CommandHandler(TKantorex& mainWindow, std::int16_t code, MenuItem* item) {
    const std::optional<MenuCommand> command = CommandForCode(code);
    if (!command) return;
    if (const MenuHandler handler = HandlerOf(*command)) item->OnClick = Handler(&mainWindow, handler);
    if (code == MenuCodeBeenden) item->SetShortCut(ShortCut('E', ssCtrl));
}
