#include "frame/verzeichniswahl.h"

#include "frame/globals.h"
#include "platform/core/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"

using namespace platform;

namespace {

const QString AttachmentMask = QStringLiteral("*.BMP;*.AVI;*.WRI");

} // namespace

TVerzeichniswahl::TVerzeichniswahl(QWidget* owner) : Form(owner, FormStyle::Normal) {
    SetName(QStringLiteral("Verzeichniswahl"));
    SetCaption(QStringLiteral("Verzeichniswahl"));
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(372, 236);

    FileListBox1 = new FileListBox(this);
    FileListBox1->SetName(QStringLiteral("FileListBox1"));
    FileListBox1->SetBounds(7, 7, 176, 163);
    FileListBox1->SetTabOrder(0);

    DirectoryListBox1 = new DirectoryListBox(this);
    DirectoryListBox1->SetName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->SetBounds(195, 7, 170, 163);
    DirectoryListBox1->SetTabOrder(1);
    DirectoryListBox1->SetFileList(FileListBox1);

    DriveComboBox1 = new DriveComboBox(this);
    DriveComboBox1->SetName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->SetBounds(234, 195, 118, 19);
    DriveComboBox1->SetTabOrder(2);
    DriveComboBox1->SetDirList(DirectoryListBox1);

    OKBtn = new BitBtn(this);
    OKBtn->SetName(QStringLiteral("OKBtn"));
    OKBtn->SetKind(BitBtnKind::OK);
    OKBtn->SetBounds(27, 189, 77, 27);
    OKBtn->SetTabOrder(3);

    CancelBtn = new BitBtn(this);
    CancelBtn->SetName(QStringLiteral("CancelBtn"));
    CancelBtn->SetKind(BitBtnKind::Cancel);
    CancelBtn->SetBounds(132, 189, 78, 27);
    CancelBtn->SetTabOrder(4);
    CancelBtn->OnClick = Handler(this, &TVerzeichniswahl::CancelBtnClick);

    // The tree starts where the program runs; the caller moves it to the folder to show.
    DirectoryListBox1->SetDirectory(CurrentFolder());

    OnCreate = Handler(this, &TVerzeichniswahl::FormCreate);
    RunCreate();
}

void TVerzeichniswahl::FormCreate(QObject*) { FileListBox1->SetMask(AttachmentMask); }

void TVerzeichniswahl::CancelBtnClick(QObject*) { DirChoiceCancelled = true; }
