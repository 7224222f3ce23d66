#include "setup/form2.h"

#include "platform/core/dde.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/localpaths.h"
#include "platform/core/profile.h"
#include "platform/core/progman.h"
#include "platform/ui/application.h"
#include "platform/ui/builder.h"
#include "platform/ui/dialogs.h"
#include "setup/diskscript.h"
#include "setup/form1.h"
#include "setup/installstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform;

namespace {

const QString FolderMissingQuestion = QStringLiteral("Verzeichnis existiert nicht! Erstellen?");
const QString NoFolderMessage = QStringLiteral("Bitte ein Installationsverzeichnis angeben!");
const QString GroupFailedMessage = QStringLiteral("Konnte Programmgruppe nicht erstellen!");
const QString LanguageDriverSection = QStringLiteral("Borland Language Drivers");
const QString LanguageDriverKey = QStringLiteral("LDPath");
const QString CreateGroupCommand = QStringLiteral("[CREATEGROUP (Tradomo,Tradomo)]");

constexpr TColor LabelColor = clWhite;

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// A folder as typed, as a full path of this machine; a trailing "/" is no part of the name.
QString TypedFolder(const QString& text) {
    QString folder = LocalPath(text);
    if (folder.isEmpty()) return folder;
    return QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

void WriteLanguageDriverEntry() {
    const QString winIni = WinIniPath(WinIniProgram);
    if (!QDir().mkpath(QFileInfo(winIni).path()))
        throw InOutError("Ordner kann nicht angelegt werden: " + QFileInfo(winIni).path().toStdString());
    IniFile(winIni).WriteString(LanguageDriverSection, LanguageDriverKey, TargetPath);
}

// Files come off the disks without permissions; the program that the group item starts must run.
void MakeRunnable(const QString& program) {
    QFile file(program);
    if (!file.exists()) return;
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
}

} // namespace

TForm2::TForm2(QWidget* owner) : Form(owner) {
    Form2 = this;
    SetName(QStringLiteral("Form2"));
    SetCaption(QStringLiteral("Installation"));
    SetBorderStyle(BorderStyle::Single);
    // No system menu and no border icons. It stays above the splash window as the window it is
    // owned by; a stay-on-top window would hide the disk prompts behind it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(330, 189);
    setFixedSize(330, 189);
    SetColor(clBlue);
    SetPosition(FormPosition::ScreenCenter);

    const FormBuilder form(this);
    Label2 = form.Place<Label>(QStringLiteral("Label2"), QStringLiteral("Installations Laufwerk:"), 14, 15, 210, 22);
    LW = form.Place<Edit>(QStringLiteral("LW"), 13, 43, 118, 24, 3);
    LW->SetText(QStringLiteral("A:\\"));
    Label1 = form.Place<Label>(QStringLiteral("Label1"), QStringLiteral("Installationsverzeichnis:"), 13, 79, 226, 22);
    DIR = form.Place<Edit>(QStringLiteral("DIR"), 11, 106, 307, 24, 0);
    DIR->SetText(QStringLiteral("C:\\TRADOMO"));
    BitBtn1 = form.Place<BitBtn>(QStringLiteral("BitBtn1"), 6, 145, 89, 28, 1);
    BitBtn1->SetKind(BitBtnKind::OK);
    BitBtn2 = form.Place<BitBtn>(QStringLiteral("BitBtn2"), QStringLiteral("Abbruch"), 106, 145, 89, 28, 2);
    BitBtn2->SetKind(BitBtnKind::Cancel);
    for (Label* label : {Label2, Label1}) {
        label->SetFont(MakeFont(QStringLiteral("Arial"), 19, fsBold));
        label->SetFontColor(LabelColor);
        label->SetTransparent(true);
    }

    BitBtn1->OnClick = Handler(this, &TForm2::BitBtn1Click);
    BitBtn2->OnClick = Handler(this, &TForm2::BitBtn2Click);
    OnCreate = Handler(this, &TForm2::FormCreate);
    OnClose = Handler(this, &TForm2::FormClose);
    RunCreate();
    Show();
}

TForm2::~TForm2() {
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::FormCreate(QObject*) {
    SourcePath = CurrentFolder();
    LoadDiskList();
    // The drive is a folder here: the one the installer was started from.
    LW->SetText(SourcePath);
    DIR->SetText(LocalPath(FindSetting(QStringLiteral("path"))));
}

void TForm2::BitBtn2Click(QObject*) { Application::Terminate(); }

// A window manager's close box is Abbruch: the splash window alone would leave no way out.
void TForm2::FormClose(QObject*, CloseAction&) { Application::Terminate(); }

bool TForm2::FolderTest(const QString& folder) {
    try {
        SetCurrentFolder(folder);
        return true;
    } catch (const InOutError&) {
    }
    if (MessageDlg(FolderMissingQuestion, mtInformation, mbOKCancel) != mrOk) return false;
    if (!QDir().mkdir(folder))
        throw InOutError(QStringLiteral("Verzeichnis kann nicht erstellt werden: %1").arg(folder).toStdString());
    SetCurrentFolder(folder);
    return true;
}

void TForm2::BitBtn1Click(QObject*) {
    const QString folder = TypedFolder(DIR->Text());
    // An empty text would install into the root of the file system.
    if (folder.isEmpty()) {
        ShowMessage(NoFolderMessage);
        return;
    }
    // Read before the folder test changes the current folder, against which a relative drive counts.
    const QString source = TypedFolder(LW->Text());
    if (!FolderTest(folder)) return;
    SourcePath = WithSlash(source);
    TargetPath = WithSlash(folder);

    DiskNumber = 1;
    if (!AskForDisk(1)) return;
    if (!CopyFileList()) return;

    MakeRunnable(TargetPath + InstalledProgramFile);
    WriteLanguageDriverEntry();
    creategrp(TargetPath);

    if (Form1) Form1->BringToFront();
    BringToFront();
    Application::Terminate();
}

void TForm2::creategrp(const QString& folder) {
    const QStringList commands{
        CreateGroupCommand,
        QStringLiteral("[ADDITEM (") + ProgramManagerParameter(folder + InstalledProgramFile) +
            QStringLiteral(",Tradomo,,)]"),
    };
    DdeClientConv conversation;
    conversation.ServiceApplication = QStringLiteral("PROGMAN");
    if (conversation.SetLink(QStringLiteral("progman"), QString()) &&
        conversation.ExecuteMacroLines(commands, true)) {
        conversation.CloseLink();
        return;
    }
    ShowMessage(GroupFailedMessage);
}
