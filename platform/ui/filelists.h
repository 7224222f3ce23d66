#pragma once

// The three controls of a folder chooser: a drive list drives a directory list, which drives a
// file list.
//
//     DriveComboBox1->SetDirList(DirectoryListBox1);
//     DirectoryListBox1->SetFileList(FileListBox1);
//     FileListBox1->SetMask("*.BMP;*.AVI;*.WRI");
//     DirectoryListBox1->SetDirectory(PictureFolder);
//     ... the user opens folders ...
//     chosen = DirectoryListBox1->Directory();     // "/home/anna/Bilder", "/" for the root
//
// The drives are the mounted file systems, "/" first. Folders are given and returned as full
// paths without a trailing "/" (the root is "/").

#include "platform/ui/control.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace platform {

class DirectoryListBox;

// The mount points of the mounted file systems that hold folders: "/" first, then the others in
// name order.
QStringList MountedDrives();

// The files of one folder whose names match the mask, sorted by name ignoring letter case. The
// mask is a list of wildcard patterns separated by ";" ("*.BMP;*.AVI"), matched ignoring letter
// case; "*.*" and "*" match every file. Hidden files (names starting with ".") are not shown.
class FileListBox : public ControlOf<QListWidget> {
    Q_OBJECT

public:
    explicit FileListBox(QWidget* parent);

    QString Directory() const { return directory_; }
    void SetDirectory(const QString& folder);
    QString Mask() const { return mask_; }
    void SetMask(const QString& mask);
    // Reads the folder again.
    void Update();

    QStringList Items() const;           // the file names shown
    int ItemIndex() const;               // -1: none
    void SetItemIndex(int index);
    QString FileName() const;            // full path of the selected file; empty when none

    // The file list does not scale its lines with ScaleBy: they follow its font.

private:
    QString directory_;
    QString mask_ = QStringLiteral("*.*");
};

// The folder tree as one list: the folders from the root down to the current directory, each
// one step further indented, then the subfolders of the current directory. Double-click (or
// Enter, when the window lets the list have it) opens the folder of a line.
class DirectoryListBox : public ControlOf<QListWidget> {
    Q_OBJECT

public:
    explicit DirectoryListBox(QWidget* parent);

    QString Directory() const { return directory_; }
    // A folder that does not exist gives its nearest existing parent; an empty text the current
    // folder.
    void SetDirectory(const QString& folder);
    // The file list that shows the files of the current directory.
    void SetFileList(FileListBox* list);
    FileListBox* FileList() const { return fileList_; }

    QStringList Items() const;           // the folder names as shown ("/" for the root)
    int ItemIndex() const;               // the highlighted line; -1: none
    void SetItemIndex(int index);
    QString ItemPath(int index) const;   // the full path of a line
    // Opens the folder of the highlighted line, as a double-click does.
    void OpenCurrent();

    NotifyEvent OnChange;                // the current directory changed

Q_SIGNALS:
    void DirectoryChanged(const QString& directory);

protected:
    bool KeyDownDefault(Word& key, ShiftState shift) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Fill();
    QString directory_;
    QPointer<FileListBox> fileList_;
};

// The mounted file systems as a drop-down list; choosing one opens its mount point in the
// directory list. It shows the file system that holds the directory list's folder.
class DriveComboBox : public ControlOf<QComboBox> {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent);

    QStringList Drives() const { return drives_; }
    // Replaces the list of drives (mount points); MountedDrives() when built.
    void SetDrives(const QStringList& mountPoints);
    QString Drive() const;               // the mount point shown
    void SetDrive(const QString& mountPoint);
    void SetDirList(DirectoryListBox* list);
    DirectoryListBox* DirList() const { return dirList_; }

    NotifyEvent OnChange;                // the drive changed

    // The list opens wide enough for the longest mount point.
    void showPopup() override;

private:
    void Chosen(int index);
    void Follow(const QString& directory);
    QStringList drives_;
    QPointer<DirectoryListBox> dirList_;
    bool following_ = false;
};

} // namespace platform
