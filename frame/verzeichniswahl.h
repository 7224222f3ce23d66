#pragma once

#include "platform/ui/form.h"

namespace platform {
class BitBtn;
class DirectoryListBox;
class DriveComboBox;
class FileListBox;
} // namespace platform

// The folder chooser of the settings window: a folder tree with the pictures, videos and Write
// documents of the shown folder beside it, and the drives below. Its Cancel sets
// DirChoiceCancelled; any other way out leaves the shown folder chosen.
class TVerzeichniswahl final : public platform::Form {
    Q_OBJECT

public:
    explicit TVerzeichniswahl(QWidget* owner);

    platform::FileListBox* FileListBox1 = nullptr;
    platform::DirectoryListBox* DirectoryListBox1 = nullptr;
    platform::DriveComboBox* DriveComboBox1 = nullptr;
    platform::BitBtn* OKBtn = nullptr;
    platform::BitBtn* CancelBtn = nullptr;

private:
    void FormCreate(QObject* sender);
    void CancelBtnClick(QObject* sender);
};
