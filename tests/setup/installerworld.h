#pragma once

#include "tests/support/tempfolders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// A fresh world for one installer test: a drive folder (the current folder, as the installer is
// started from it), a folder to install into, and the user's configuration and data folders
// (WIN.INI, the menu entries) in the same temporary folder. The installer's state starts anew;
// the destructor puts the current folder, the environment and the state back.
class InstallerWorld {
public:
    InstallerWorld();
    ~InstallerWorld();
    InstallerWorld(const InstallerWorld&) = delete;
    InstallerWorld& operator=(const InstallerWorld&) = delete;

    QString root() const;    // with "/"
    QString drive() const;   // with "/"
    QString target() const;  // the proposed installation folder, not made yet; without "/"
    QString winIni() const;

    void WriteDiskIni(const QStringList& lines) const;
    void WriteDriveFile(const QString& name, const QByteArray& bytes) const;
    // Packs bytes with Debian's mscompress and puts them on the drive as packedName.
    void WritePackedDriveFile(const QString& packedName, const QByteArray& bytes) const;
    // Empties the drive folder, as taking the disk out does.
    void EmptyDrive() const;

private:
    TempFolder folder_;
    QString previousFolder_;
    QByteArray previousConfig_;
    QByteArray previousData_;
};

QByteArray FileBytes(const QString& path);   // empty when missing
bool Exists(const QString& path);
// The desktop standard's validator accepts the file (Debian's desktop-file-validate).
bool DesktopFileValid(const QString& path, QString* output = nullptr);

} // namespace testsupport
