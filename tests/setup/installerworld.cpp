/*
 * Builds a throwaway installation environment inside one temporary folder and puts the process
 * back afterwards. The constructor saves the current folder and two XDG variables, points them
 * into the temporary folder and resets the installer state; the destructor undoes this in its
 * body, so the process has left the folder before the folder_ member deletes it. All of this is
 * process-wide state, so two worlds must not overlap in time. The free functions below read back
 * what an installation left on disk.
 */
#include "tests/setup/installerworld.h"

#include "platform/core/files.h"
#include "platform/core/localpaths.h"
#include "platform/ui/application.h"
#include "setup/installstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport {

InstallerWorld::InstallerWorld()
    : previousFolder_(QDir::currentPath()),
      previousConfig_(qgetenv("XDG_CONFIG_HOME")),
      previousData_(qgetenv("XDG_DATA_HOME")) {
    // The folder has to exist before setCurrent() below, which fails on a missing one. The config
    // and data folders are merely named here, not made.
    QDir().mkpath(drive());
    qputenv("XDG_CONFIG_HOME", (root() + "config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root() + "data").toLocal8Bit());
    QDir::setCurrent(drive());
    ResetInstallerState();
    platform::Application::ResetTerminated();
}

InstallerWorld::~InstallerWorld() {
    QDir::setCurrent(previousFolder_);
    const auto restore = [](const char* name, const QByteArray& value) {
        // qgetenv() gives an empty array for an unset variable, so empty means unset again here
        // rather than set to "".
        if (value.isEmpty()) qunsetenv(name);
        else qputenv(name, value);
    };
    restore("XDG_CONFIG_HOME", previousConfig_);
    restore("XDG_DATA_HOME", previousData_);
    ResetInstallerState();
    platform::Application::ResetTerminated();
}

QString InstallerWorld::root() const { return QString::fromStdString(folder_.slashed()); }
QString InstallerWorld::drive() const { return root() + "Laufwerk/"; }
QString InstallerWorld::target() const { return root() + "tradomo"; }
QString InstallerWorld::winIni() const { return platform::WinIniPath(WinIniProgram); }

void InstallerWorld::WriteDiskIni(const QStringList& lines) const { platform::WriteTextFile(drive() + "DISK.INI", lines); }

void InstallerWorld::WriteDriveFile(const QString& name, const QByteArray& bytes) const {
    platform::WriteFileAtomically(drive() + name, bytes);
}

void InstallerWorld::WritePackedDriveFile(const QString& packedName, const QByteArray& bytes) const {
    const QString work = root() + "pack/";
    QDir().mkpath(work);
    platform::WriteFileAtomically(work + "file", bytes);
    // mscompress writes its result beside the input, "file" becoming "file_"; a leftover from an
    // earlier call goes first.
    QFile::remove(work + "file_");
    ASSERT_EQ(QProcess::execute("mscompress", {work + "file"}), 0) << "mscompress must be installed";
    // QFile::rename() refuses to overwrite, so a packed file of the same name must go before the
    // new one moves in.
    QFile::remove(drive() + packedName);
    ASSERT_TRUE(QFile::rename(work + "file_", drive() + packedName));
}

void InstallerWorld::EmptyDrive() const {
    // The drive folder stays: it may be the current folder.
    const QDir folder(drive());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A link to a folder is removed as a link, so that what it points to outside the drive
        // keeps its contents.
        if (entry.isDir() && !entry.isSymLink()) QDir(entry.filePath()).removeRecursively();
        else QFile::remove(entry.filePath());
    }
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Exists(const QString& path) { return QFileInfo::exists(path); }

bool DesktopFileValid(const QString& path, QString* output) {
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {path});
    const bool ran = validate.waitForFinished(30000);
    if (output) *output = QString::fromUtf8(validate.readAll());
    // Without this a missing validator would look like an invalid desktop file. The output is
    // handed over before, so the caller can print it in either case.
    EXPECT_TRUE(ran) << "desktop-file-validate (Debian package desktop-file-utils) must be installed";
    return ran && validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0;
}

} // namespace testsupport
