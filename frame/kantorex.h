#pragma once

#include "frame/datafolder.h"
#include "frame/modules.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"

namespace platform {
class MenuItem;
class Panel;
} // namespace platform

// The main window: an MDI frame whose creation reads INIT.IND and MENUE.IND, shows the info box,
// asks for a missing user name and fills the three status panels. Its menu commands open the
// module windows, one at a time, through the module table it is given.
class TKantorex final : public platform::MDIFrame {
    Q_OBJECT

public:
    // programFile: the path of the program file, whose folder holds INIT.IND and MENUE.IND; empty:
    // the running program's. MainWindow refers to the window before its creation handler runs.
    explicit TKantorex(ModuleTable modules, const QString& programFile = {});
    ~TKantorex() override;

    // Frees every module window but the named one and restores that one if it is open; true when
    // it was open.
    bool ActivateModuleWindow(const QString& moduleName);
    // The status panels: program name and version, user name, status text of the settings.
    void ShowStatus();
    // The strip at the bottom of the client area that the status panels cover.
    int StatusStripHeight() const;

    // Menu handlers; menu entries are bound to them by their command codes.
    void AdressenClick(QObject* sender);
    void AuftragClick(QObject* sender);
    void FirmenstammClick(QObject* sender);
    void ArtikelstammClick(QObject* sender);
    void ArchivierungClick(QObject* sender);
    void ObjektstammClick(QObject* sender);
    void DruckbildClick(QObject* sender);
    void InitClick(QObject* sender);
    void DBASEClick(QObject* sender);
    void DruckenClick(QObject* sender);
    void HilfedruckClick(QObject* sender);
    void Beenden(QObject* sender);
    void LagerClick(QObject* sender);
    void StueckClick(QObject* sender);
    void RechnungClick(QObject* sender);
    void WarenClick(QObject* sender);
    void KonvertClick(QObject* sender);
    void BilderCDClick(QObject* sender);

    platform::Table Table1;   // the table that list printing walks

    platform::MenuItem* Programme1 = nullptr;
    platform::MenuItem* Daten1 = nullptr;
    platform::MenuItem* Ausdrucke1 = nullptr;
    platform::MenuItem* Optionen1 = nullptr;
    platform::MenuItem* Hilfe1 = nullptr;
    platform::Panel* Panel1 = nullptr;   // centre: program name and version
    platform::Panel* Panel2 = nullptr;   // left: user name
    platform::Panel* Panel3 = nullptr;   // right: status text

private:
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormResize(QObject* sender);
    void Panel2Click(QObject* sender);

    void CreateMenu();
    platform::Panel* AddPanel(const QString& name, const QString& caption);
    // The user name, asked for until one is given that INIT.IND can store; empty once the
    // program was asked to end.
    QString AskUserName();
    // The steps every module command shares: the open window comes back, else a new one is made.
    void OpenModule(const QString& moduleName, bool hourglass = false);

    ModuleTable modules_;
    QString programFile_;
};
