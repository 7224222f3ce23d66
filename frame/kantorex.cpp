#include "frame/kantorex.h"

#include "formats/menufile.h"
#include "formats/settingsfile.h"
#include "frame/aboutbox.h"
#include "frame/attachments.h"
#include "frame/globals.h"
#include "frame/menubuild.h"
#include "frame/passworddlg.h"
#include "frame/scaleform.h"
#include "platform/core/files.h"
#include "platform/core/process.h"
#include "platform/ui/ui.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <memory>

using namespace platform;

namespace {

// Module names are compared on at most 63 characters.
constexpr int MaxModuleNameLength = 63;
// The status panels cover the bottom strip of the client area.
constexpr int PanelStrip = 26;
constexpr int PanelHeight = 25;

const QString DesignCaption = QStringLiteral("KANTOREX");
const QString UserNameQuestion = QStringLiteral("Bitte Benutzernamen eingeben!");
const QString UserNameTooLongMessage =
    QStringLiteral("Der Benutzername ist zu lang (höchstens %1 Zeichen).").arg(SlotTextMax);
const QString UserNameNotStorableMessage =
    QStringLiteral("Der Benutzername enthält Zeichen, die nicht gespeichert werden können.");

const QString HelpProgram = QStringLiteral("write.exe");
const QString HelpDocument = QStringLiteral("archiv.wri");

} // namespace

TKantorex::TKantorex(ModuleTable modules, const QString& programFile)
    : modules_(std::move(modules)), programFile_(programFile) {
    MainWindow = this;
    SetName(QStringLiteral("Kantorex"));
    SetCaption(DesignCaption);
    // Its normal size is the screen's too, so the frame covers it where no window manager maximises.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        SetBounds(area.left(), area.top(), area.width(), area.height());
    }
    SetWindowState(WindowState::Maximized);

    CreateMenu();
    Panel2 = AddPanel(QStringLiteral("Panel2"), QString());
    Panel2->OnClick = Handler(this, &TKantorex::Panel2Click);
    Panel1 = AddPanel(QStringLiteral("Panel1"), DesignCaption);
    Panel3 = AddPanel(QStringLiteral("Panel3"), QString());
    FormResize(this);

    UsePrintFolderOfProgram();

    OnCreate = Handler(this, &TKantorex::FormCreate);
    OnShow = Handler(this, &TKantorex::FormShow);
    OnResize = Handler(this, &TKantorex::FormResize);
    OnActivate = Handler(this, &TKantorex::FormResize);
    RunCreate();
}

TKantorex::~TKantorex() {
    if (MainWindow == this) MainWindow = nullptr;
}

void TKantorex::CreateMenu() {
    MenuItem** topItems[MenuGroupCount] = {&Programme1, &Daten1, &Ausdrucke1, &Optionen1, &Hilfe1};
    for (int i = 0; i < MenuGroupCount; ++i) {
        auto* item = new MenuItem(Menu());
        item->SetName(QString::fromLatin1(MenuGroups[i].componentName));
        item->SetCaption(QString::fromUtf8(MenuGroups[i].caption));
        Menu()->Add(item);
        *topItems[i] = item;
    }
}

Panel* TKantorex::AddPanel(const QString& name, const QString& caption) {
    auto* panel = new Panel(this);
    panel->SetName(name);
    panel->SetCaption(caption);
    return panel;
}

void TKantorex::FormCreate(QObject*) {
    PrintFromOrder = false;

    const QString file = programFile_.isEmpty() ? QCoreApplication::applicationFilePath() : programFile_;
    ProgramFolder = file.left(MaxFolderLength);
    ProgramFolder.truncate(ProgramFolder.lastIndexOf(u'/') + 1);

    std::vector<int> corruptSlots;
    {
        // A corrupt INIT.IND ends the program, also when a later slot stops the reading; once the
        // end is asked for, further messages close at once.
        const auto endOnCorrupt = qScopeGuard([&] {
            for (std::size_t i = 0; i < corruptSlots.size(); ++i) {
                ShowMessage(SettingsCorruptMessage);
                Application::Terminate();
            }
        });
        SetCaption(ReadSettingsFile(&corruptSlots));
    }
    // A corrupt INIT.IND has asked for the end: nothing more is asked or written.
    if (Application::Terminated()) return;

    BuildMenuFromFile(*this);
    SetDataFolder(SettingsRecord.dataPath);

    auto* aboutBox = new TAboutBox(MainWindow);
    aboutBox->Label1->SetCaption(SettingsRecord.programName);
    aboutBox->ShowModal();

    if (UserName.isEmpty()) {
        const QString name = AskUserName();
        if (name.isEmpty()) return;
        UserName = name;
        WriteSettingsFile();
    }

    ShowStatus();
}

void TKantorex::ShowStatus() {
    Panel1->SetCaption(SettingsRecord.programName + QStringLiteral(" V") + SettingsRecord.version);
    Panel2->SetCaption(UserName);
    Panel3->SetCaption(SettingsRecord.statusText);
}

QString TKantorex::AskUserName() {
    while (!Application::Terminated()) {
        const auto dialog = std::make_unique<TPasswordDlg>(nullptr);
        dialog->SetCaption(QString());
        dialog->Label1->SetCaption(UserNameQuestion);
        dialog->Password->SetPasswordChar(QChar());
        dialog->ShowModal();
        const QString name = dialog->Password->Text();
        if (name.isEmpty()) continue;
        // INIT.IND could not store it: ask again rather than lose it on the write.
        if (!SlotTextFits(name)) {
            ShowMessage(UserNameTooLongMessage);
            continue;
        }
        if (!SlotTextEncodable(name)) {
            ShowMessage(UserNameNotStorableMessage);
            continue;
        }
        return name;
    }
    return {};
}

int TKantorex::StatusStripHeight() const { return Panel3 ? ClientHeight() - Panel3->Top() : 0; }

void TKantorex::FormShow(QObject*) {
    FormResize(this);
    if (Application::Terminated()) return;
    if (!DataFolderValid()) {
        ShowMessage(DataFolderWrongMessage);
        InitClick(this);
    }
}

void TKantorex::FormResize(QObject*) {
    const int top = ClientHeight() - PanelStrip;
    Panel2->SetBounds(3, top, Width() / 4 - 4, PanelHeight);
    Panel1->SetBounds(ClientWidth() / 4 + 4, top, ClientWidth() / 2 - 2, PanelHeight);
    Panel3->SetBounds(ClientWidth() / 4 * 3 + 5, top, ClientWidth() / 4 - 6, PanelHeight);
}

bool TKantorex::ActivateModuleWindow(const QString& moduleName) {
    const QString name = moduleName.left(MaxModuleNameLength);
    QList<QPointer<Form>> children;
    for (Form* child : MDIChildren()) children.append(child);
    bool found = false;
    for (const QPointer<Form>& child : children) {
        if (!child) continue;
        if (child->Name() == name) {
            child->SetWindowState(WindowState::Normal);
            found = true;
        } else {
            child->Free();
        }
    }
    return found;
}

void TKantorex::OpenModule(const QString& moduleName, bool hourglass) {
    const ModuleTable::WindowFactory create = modules_.Factory(moduleName);
    if (!create) return;
    if (ActivateModuleWindow(moduleName)) {
        for (Form* child : MDIChildren())
            if (child->Name() == moduleName) child->SetWindowState(WindowState::Maximized);
        return;
    }
    if (hourglass) Screen::SetCursor(Cursor::HourGlass);
    const QPointer<Form> window = create(MainWindow);
    if (window) window->SetName(moduleName);
}

void TKantorex::AdressenClick(QObject*) { OpenModule(ModuleName::Adressen); }
void TKantorex::AuftragClick(QObject*) { OpenModule(ModuleName::Auftrag); }
void TKantorex::FirmenstammClick(QObject*) { OpenModule(ModuleName::Firmenstamm); }
void TKantorex::ArtikelstammClick(QObject*) { OpenModule(ModuleName::Artikelstamm); }
// The archive window takes a while to build; it sets the cursor back when it is shown.
void TKantorex::ArchivierungClick(QObject*) { OpenModule(ModuleName::Archivierung, true); }
void TKantorex::ObjektstammClick(QObject*) { OpenModule(ModuleName::Objektstamm); }
void TKantorex::DruckbildClick(QObject*) { OpenModule(ModuleName::Druckbild); }
void TKantorex::InitClick(QObject*) { OpenModule(ModuleName::Initialisierung); }
void TKantorex::DBASEClick(QObject*) { OpenModule(ModuleName::DBASEExport); }

void TKantorex::DruckenClick(QObject*) {
    if (modules_.PrintList) modules_.PrintList();
}

// Whether the document opens is not reported.
void TKantorex::HilfedruckClick(QObject*) {
    OpenDocument(HelpProgram, ResolveFile(CurrentFolder(), HelpDocument));
}

void TKantorex::Beenden(QObject*) { Close(); }

void TKantorex::LagerClick(QObject*) {}
void TKantorex::StueckClick(QObject*) {}
void TKantorex::RechnungClick(QObject*) {}
void TKantorex::WarenClick(QObject*) {}
void TKantorex::KonvertClick(QObject*) {}
void TKantorex::BilderCDClick(QObject*) {}
void TKantorex::Panel2Click(QObject*) {}
