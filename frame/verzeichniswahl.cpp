/*
 * Lays out a dialog of three linked lists: the drive box steers the folder tree, and the tree
 * decides which folder's files the file list shows. The choice is simply the folder the tree
 * stands on. Cancel reports itself through the global DirChoiceCancelled, which this class sets
 * but never clears, so the caller has to clear it before showing the dialog.
 */
#include "frame/verzeichniswahl.h"

#include "frame/globals.h"
#include "platform/core/files.h"
#include "platform/ui/builder.h"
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

    const FormBuilder form(this);
    FileListBox1 = form.Place<FileListBox>(QStringLiteral("FileListBox1"), 7, 7, 176, 163, 0);
    DirectoryListBox1 = form.Place<DirectoryListBox>(QStringLiteral("DirectoryListBox1"), 195, 7, 170, 163, 1);
    DirectoryListBox1->SetFileList(FileListBox1);
    DriveComboBox1 = form.Place<DriveComboBox>(QStringLiteral("DriveComboBox1"), 234, 195, 118, 19, 2);
    DriveComboBox1->SetDirList(DirectoryListBox1);
    OKBtn = form.Place<BitBtn>(QStringLiteral("OKBtn"), 27, 189, 77, 27, 3);
    OKBtn->SetKind(BitBtnKind::OK);
    CancelBtn = form.Place<BitBtn>(QStringLiteral("CancelBtn"), 132, 189, 78, 27, 4);
    CancelBtn->SetKind(BitBtnKind::Cancel);
    CancelBtn->OnClick = Handler(this, &TVerzeichniswahl::CancelBtnClick);

    // The tree starts where the program runs; the caller moves it to the folder to show.
    DirectoryListBox1->SetDirectory(CurrentFolder());

    // RunCreate comes last because FormCreate sets the mask on FileListBox1, which must be placed
    // by then.
    OnCreate = Handler(this, &TVerzeichniswahl::FormCreate);
    RunCreate();
}

void TVerzeichniswahl::FormCreate(QObject*) { FileListBox1->SetMask(AttachmentMask); }

void TVerzeichniswahl::CancelBtnClick(QObject*) { DirChoiceCancelled = true; }
