/*
 * Builds a temporary program folder with the installation's own routines and spreads its files
 * over disk folders. LayOutDisks stages that folder, then takes the listed files one by one: it
 * packs or copies each to a work file, opens a new disk when the current one would overflow, moves
 * the file there and adds its entry to the disk list. The list, the installer and the splash
 * pictures go to disk 1 after the last file, when the list is complete. Errors leave as
 * exceptions, and the disks made up to then stay in place.
 */
#include "installation/disks.h"

#include "formats/settingsfile.h"
#include "installation/installation.h"
#include "installation/installfiles.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/lzcopy.h"
#include "platform/core/process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

namespace installation {

namespace {

const QString DiskListFile = QStringLiteral("DISK.INI");
const QString ProposedFolder = QStringLiteral("~/tradomo");
const QString LogoFile = QStringLiteral("ZOLM.BMP");
const QString CompanyPictureFile = QStringLiteral("FIRMA.BMP");
const QString Packer = QStringLiteral("mscompress");
// mscompress garbles shorter files.
constexpr qint64 PackMinimum = 16;

[[noreturn]] void Fail(const QString& message) { throw platform::InOutError(message.toStdString()); }

// A file of the installed program folder: where it lies now, and its path inside the folder.
struct ListedFile {
    QString source;
    // Relative to the program folder, with "/" between folders; only its last part becomes the
    // name on the disk.
    QString installedName;
    // Whether packing is wanted; files under PackMinimum are copied plain even so.
    bool pack = true;
};

QImage DrawPicture(int width, int height, const QColor& background, const QString& text, int pixelHeight) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRoundedRect(QRectF(4, 4, width - 8, height - 8), 10, 10);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, text);
    return picture;
}

// The program logo of the splash window and the sample company picture.
QImage LogoPicture() { return DrawPicture(260, 100, QColor(0, 0, 64), QStringLiteral("Tradomo"), 56); }
QImage CompanyPicture() { return DrawPicture(240, 90, QColor(96, 0, 0), QStringLiteral("Musterfirma"), 32); }

void SavePicture(const QImage& picture, const QString& path) {
    if (!picture.save(path, "BMP")) Fail(QStringLiteral("Bild kann nicht geschrieben werden: ") + path);
}

// A program folder as the disks install it, made by the installation's own code.
void StageProgramFolder(const QString& stage) {
    // The order matters. INIT.IND comes first, with folders relative to the program folder;
    // MakeProgramFolder then finds it and leaves it, where its own version would hold the picture
    // folder's path inside the temporary stage. It also creates the picture folder that
    // SavePicture writes into.
    TSettingsImage image{};
    WriteSettings(stage, DefaultSettings(DataFolderName + u'/', PictureFolderName), image);
    MakeProgramFolder(stage, DataFolderName + u'/');
    MakeDataFolder(stage + u'/' + DataFolderName + u'/');
    SavePicture(CompanyPicture(), stage + u'/' + PictureFolderName + u'/' + CompanyPictureFile);
}

// The order here is the order on the disks. The program is not in the stage and is appended last,
// under its installed name whatever programFile is called.
std::vector<ListedFile> ListStage(const QString& stage, const DiskSetOptions& options) {
    std::vector<ListedFile> files;
    QStringList names;
    QDirIterator it(stage, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) names.append(QDir(stage).relativeFilePath(it.next()));
    // Program folder first, then Daten/ and Bilder/, each in name order.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const bool aTop = !a.contains(u'/'), bTop = !b.contains(u'/');
        if (aTop != bTop) return aTop;
        return a < b;
    });
    for (const QString& name : names) files.push_back({stage + u'/' + name, name, true});
    files.push_back({options.programFile, ProgramFileName, options.packProgram});
    return files;
}

void CopyFile(const QString& source, const QString& target) {
    // QFile::copy and QFile::rename refuse an existing target, so it has to go first.
    QFile::remove(target);
    if (!QFile::copy(source, target)) Fail(QStringLiteral("Datei kann nicht kopiert werden: %1 → %2").arg(source, target));
}

// Packs source into target through mscompress and checks that it expands to the same bytes.
void Pack(const QString& source, const QString& target, const QString& work) {
    const QString packer = platform::FindProgramOnPath(Packer);
    if (packer.isEmpty()) Fail(QStringLiteral("%1 fehlt (Debian-Paket mscompress)").arg(Packer));
    // mscompress puts its result beside its input, under the same name with "_" behind it, so it
    // works on a copy and the source's folder stays untouched.
    const QString plain = work + QStringLiteral("/file");
    CopyFile(source, plain);
    QProcess process;
    process.setWorkingDirectory(work);
    process.start(packer, {plain});
    // No time limit, since a large program packs slowly; a false result also covers a packer that
    // did not start.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        Fail(QStringLiteral("%1 kann %2 nicht packen").arg(Packer, source));
    const QString packed = plain + u'_';
    const QString check = work + QStringLiteral("/check");
    if (!platform::LzCopy(packed, check) || platform::ReadFileBytes(check) != platform::ReadFileBytes(source))
        Fail(QStringLiteral("%1 packt %2 nicht so, dass es sich wieder entpacken lässt").arg(Packer, source));
    QFile::remove(plain);
    QFile::remove(check);
    QFile::remove(target);
    if (!QFile::rename(packed, target)) Fail(QStringLiteral("Datei kann nicht umbenannt werden: ") + packed);
}

void MakeDisk(const QString& folder, int n) {
    const QString disk = DiskFolder(folder, n);
    if (!QDir().mkpath(disk)) Fail(QStringLiteral("Ordner kann nicht angelegt werden: ") + disk);
    platform::WriteFileAtomically(disk + QStringLiteral("/DISK.") + QString::number(n), {});
}

void RemoveOldDisks(const QString& folder) {
    // Goes by the prefix alone, so disks with higher numbers than the new set needs disappear too.
    const QStringList old = QDir(folder).entryList({QStringLiteral("DISK*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : old)
        if (!QDir(folder + u'/' + name).removeRecursively())
            Fail(QStringLiteral("Alte Diskette kann nicht entfernt werden: %1/%2").arg(folder, name));
}

} // namespace

QString PackedName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // "tradomo" becomes "tradomo._", and a name that already ends in a dot gets just the "_".
    if (dot < 0 || dot == name.size() - 1) return (dot < 0 ? name + u'.' : name) + u'_';
    return name.chopped(1) + u'_';
}

QString DiskFolder(const QString& folder, int n) { return folder + QStringLiteral("/DISK") + QString::number(n); }

QStringList LayOutDisks(const DiskSetOptions& options) {
    // Checked, like the staging, before RemoveOldDisks, so a missing input leaves the earlier set
    // in place.
    for (const QString& file : {options.programFile, options.installerFile})
        if (!QFileInfo(file).isFile()) Fail(QStringLiteral("Datei fehlt: ") + file);
    // Both folders are deleted on every way out, exceptions included.
    QTemporaryDir stage, work;
    if (!stage.isValid() || !work.isValid()) Fail(QStringLiteral("Kein Arbeitsordner"));
    StageProgramFolder(stage.path());

    const QString folder = QDir(options.folder).absolutePath();
    RemoveOldDisks(folder);
    QStringList laidOut;
    QStringList diskList{QStringLiteral("path=") + ProposedFolder, QStringLiteral("[FILES]=")};
    int disk = 1;
    qint64 used = 0;
    QStringList namesOnDisk;
    MakeDisk(folder, disk);
    const QString ready = work.path() + QStringLiteral("/ready");
    for (const ListedFile& file : ListStage(stage.path(), options)) {
        const bool pack = file.pack && QFileInfo(file.source).size() >= PackMinimum;
        if (pack) Pack(file.source, ready, work.path());
        else CopyFile(file.source, ready);
        const qint64 size = QFileInfo(ready).size();
        // With the default capacity, 1400000 bytes used and 100000 to come make 1500000, more than
        // 1457664, so a new disk starts. The test used > 0 lets a file larger than a disk go onto
        // the empty one instead of leaving that behind without files. Only listed files count, not
        // what disk 1 gets at the end.
        if (used > 0 && used + size > options.capacity) {
            MakeDisk(folder, ++disk);
            used = 0;
            namesOnDisk.clear();
            // Stands before the first entry of the new disk.
            diskList.append(QStringLiteral("[NXDISK]"));
        }
        const QString plainName = QFileInfo(file.installedName).fileName();
        const QString diskName = pack ? PackedName(plainName) : plainName;
        // Packing replaces the last letter, so "A.DB1" and "A.DB2" would both become "A.DB_";
        // names that differ only in case clash as well. The same name on different disks is
        // accepted.
        if (namesOnDisk.contains(diskName, Qt::CaseInsensitive))
            Fail(QStringLiteral("Zwei Dateien heißen auf Diskette %1 %2").arg(disk).arg(diskName));
        namesOnDisk.append(diskName);
        const QString target = DiskFolder(folder, disk) + u'/' + diskName;
        QFile::remove(target);
        if (!QFile::rename(ready, target)) Fail(QStringLiteral("Datei kann nicht angelegt werden: ") + target);
        used += size;
        // Every word of an entry ends with a blank.
        diskList.append(diskName + u' ' + file.installedName + u' ');
        laidOut.append(QStringLiteral("DISK%1/%2 → %3").arg(disk).arg(diskName, file.installedName));
    }
    const QString first = DiskFolder(folder, 1);
    platform::WriteTextFile(first + u'/' + DiskListFile, diskList);
    CopyFile(options.installerFile, first + QStringLiteral("/ladewerk"));
    QFile::setPermissions(first + QStringLiteral("/ladewerk"), QFile::permissions(options.installerFile));
    SavePicture(LogoPicture(), first + u'/' + LogoFile);
    SavePicture(CompanyPicture(), first + u'/' + CompanyPictureFile);
    return laidOut;
}

} // namespace installation
