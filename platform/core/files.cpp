/*
 * Finds files whatever the letter case of their names, reads them whole into memory and replaces
 * them by way of a temporary file. A path goes first through ResolvePath, which tries the given
 * spelling and then searches the folders for the parts that differ. Reading runs from ReadBytes
 * through ReadTextLines to TextFileReader; writing runs from WriteTextFile through
 * WriteFileAtomically to AtomicFileWriter, which needs Commit as its last call. Failures to open,
 * read or write raise InOutError with the path as the caller spelled it.
 */
#include "platform/core/files.h"

#include "platform/core/errors.h"
#include "platform/core/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Lines of the system's text files hold at most this many characters.
constexpr qsizetype kMaxLineLength = 255;

// An empty folder gives the bare name, which is relative to the current folder, and "/" with "c"
// gives "/c", not "//c".
QString JoinFolder(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

// An empty path stands for the current folder here, as in JoinFolder; QFileInfo would report it as
// not existing.
bool Exists(const QString& path) {
    return QFileInfo::exists(path.isEmpty() ? QStringLiteral(".") : path);
}

// The entry of folder whose name equals name but for letter case; the exact spelling wins.
QString MatchInFolder(const QString& folder, const QString& name) {
    // Joined with an empty name, the path would be the folder itself and would count as a match.
    if (name.isEmpty()) return {};
    const QString exact = JoinFolder(folder, name);
    if (Exists(exact)) return exact;
    // The listing below leaves these two out, so a search could not find them.
    if (name == QLatin1String(".") || name == QLatin1String("..")) return {};
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Sorting by name makes the choice repeatable when several entries differ only in letter case:
    // the first one wins.
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return JoinFolder(folder, entry);
    }
    return {};
}

// Splits "a/b/c" into "a/b" and "c", "/c" into "/" and "c", "c" into "" and "c".
void SplitLast(const QString& path, QString& folder, QString& name) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        folder.clear();
        name = path;
    } else {
        // left(0) would give an empty folder, which means the current one and not the root.
        folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
        name = path.mid(slash + 1);
    }
}

// The folder with every part looked up case-insensitively, as far as the parts exist.
QString ResolveFolder(const QString& folder) {
    // The recursion climbs until a parent exists or is empty, then matches the parts on the way
    // back down. With "data/sub" on disk, "DATA/Sub" first resolves "DATA" to "data" and then
    // finds "sub" in it.
    if (folder.isEmpty() || Exists(folder)) return folder;
    QString trimmed = folder;
    // With the slash left on, SplitLast would give an empty name and nothing would match. The size
    // check keeps "/" whole.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    QString parent, name;
    SplitLast(trimmed, parent, name);
    const QString found = MatchInFolder(ResolveFolder(parent), name);
    if (found.isEmpty()) return folder;
    // A trailing slash that was cut off above is put back, so "DATA/" becomes "data/".
    return trimmed.size() < folder.size() ? found + QLatin1Char('/') : found;
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The error number comes in as a value because the string work here could change errno. ENOENT is
// possible even after a check that the file exists, since the file can vanish in between.
[[noreturn]] void RaiseOpenError(const QString& path, int error) {
    if (error == ENOENT) throw InOutError(Utf8(QStringLiteral("Datei nicht gefunden: %1").arg(path)));
    throw InOutError(
        Utf8(QStringLiteral("Datei kann nicht geöffnet werden: %1 (%2)").arg(path, SystemErrorText(error))));
}

// Up to limit bytes from the start of the file (all of it for limit < 0).
QByteArray ReadBytes(const QString& path, qint64 limit) {
    const QString resolved = ResolvePath(path);
    const QFileInfo info(resolved);
    // Opening a folder for reading succeeds and opening a pipe can block, so anything but a
    // regular file is refused before open.
    if (!info.isFile()) {
        if (info.exists()) throw InOutError(Utf8(QStringLiteral("Keine Datei: %1").arg(path)));
        throw InOutError(Utf8(QStringLiteral("Datei nicht gefunden: %1").arg(path)));
    }
    const int fd = ::open(QFile::encodeName(resolved).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) RaiseOpenError(path, errno);
    // Closes the descriptor on every way out, including the throw in the loop.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    QByteArray bytes;
    if (limit >= 0) bytes.reserve(static_cast<qsizetype>(limit));
    char chunk[65536];
    while (limit < 0 || bytes.size() < limit) {
        // For a limit of 70000, full reads fetch 65536 bytes and then 4464. A limit of 0 never
        // enters the loop.
        const qint64 wanted = limit < 0 ? qint64(sizeof chunk) : std::min<qint64>(sizeof chunk, limit - bytes.size());
        const ssize_t got = ::read(fd, chunk, static_cast<std::size_t>(wanted));
        // A signal that interrupts the read is no failure; the same read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            throw InOutError(
                Utf8(QStringLiteral("Fehler beim Lesen der Datei: %1 (%2)").arg(path, SystemErrorText(errno))));
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    return bytes;
}

} // namespace

// A name may carry folders of its own: "sub/c" in "a" is looked up as "c" in "a/sub", so that
// letter case is ignored in "sub" as well.
QString FindFile(const QString& folder, const QString& name) {
    if (name.contains(QLatin1Char('/'))) {
        QString subFolder, lastName;
        SplitLast(JoinFolder(folder, name), subFolder, lastName);
        return MatchInFolder(ResolveFolder(subFolder), lastName);
    }
    return MatchInFolder(ResolveFolder(folder), name);
}

// For a new file the folder still gets its spelling on disk: "DATA" and "New.txt" give
// "data/New.txt" when only "data" exists. Creating "DATA/New.txt" would fail there.
QString ResolveFile(const QString& folder, const QString& name) {
    const QString found = FindFile(folder, name);
    if (!found.isEmpty()) return found;
    if (name.contains(QLatin1Char('/'))) {
        QString subFolder, lastName;
        SplitLast(JoinFolder(folder, name), subFolder, lastName);
        return JoinFolder(ResolveFolder(subFolder), lastName);
    }
    return JoinFolder(ResolveFolder(folder), name);
}

QString ResolvePath(const QString& path) {
    if (path.isEmpty() || Exists(path)) return path;
    if (path.endsWith(QLatin1Char('/'))) return ResolveFolder(path);
    QString folder, name;
    SplitLast(path, folder, name);
    return ResolveFile(folder, name);
}

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo(ResolvePath(path)).isFile();
}

TextFileReader::TextFileReader(const QString& path) : path_(path) {
    // The whole file is read here, so later changes on disk do not show in ReadLine.
    lines_ = ReadTextLines(path);
    for (QString& line : lines_) {
        if (line.size() > kMaxLineLength) line.truncate(kMaxLineLength);
    }
}

bool TextFileReader::Eof() const {
    return next_ >= lines_.size();
}

QString TextFileReader::ReadLine() {
    if (Eof()) throw InOutError(Utf8(QStringLiteral("Lesen über das Dateiende hinaus: %1").arg(path_)));
    return lines_.at(next_++);
}

AtomicFileWriter::AtomicFileWriter(const QString& path) : path_(path) {
    target_ = ResolvePath(path);
    const QFileInfo info(target_);
    // The rename in Commit would replace a link by a plain file, so the file it points to becomes
    // the target. A link that leads nowhere has an empty canonical path and stays the target
    // itself.
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty()) target_ = info.canonicalFilePath();
    struct stat existing {};
    const QByteArray targetName = QFile::encodeName(target_);
    const bool replaces = ::stat(targetName.constData(), &existing) == 0;
    if (replaces && !S_ISREG(existing.st_mode)) {
        // Fail builds its text from errno, which the successful stat did not set.
        errno = EISDIR;
        Fail(QStringLiteral("Keine Datei"));
    }
    // O_EXCL makes open fail with EEXIST instead of taking over a file that is already there. Only
    // that error is worth another random name; any other one ends the loop at once.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = target_ + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                         QLatin1Char('0'));
        fd_ =
            ::open(QFile::encodeName(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        // No file was created under this name, so Fail must not delete one that belongs to
        // somebody else.
        temporary_.clear();
        Fail(QStringLiteral("Datei kann nicht angelegt werden"));
    }
    // The mode given to open is narrowed by the umask, while fchmod sets the bits exactly. The
    // mask 07777 drops the file type from st_mode.
    if (replaces) ::fchmod(fd_, existing.st_mode & 07777); // the new file keeps the old one's rights
}

// After Commit both members are already reset and nothing happens; without it, the temporary file
// is removed and the target stays as it was.
AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
}

void AtomicFileWriter::Fail(const QString& what) {
    // The reason is taken first because close and unlink can overwrite errno. The cleanup happens
    // here because the constructor also calls Fail, and an object whose constructor throws gets no
    // destructor call.
    const QString reason = SystemErrorText(errno);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
    throw InOutError(Utf8(QStringLiteral("%1: %2 (%3)").arg(what, path_, reason)));
}

void AtomicFileWriter::Write(const QByteArray& bytes) {
    if (fd_ < 0) Fail(QStringLiteral("Fehler beim Schreiben der Datei"));
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // The system may take fewer bytes than offered, so the loop goes on behind the part already
    // written.
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of zero bytes sets no error number; it is reported as a full disk.
            if (written == 0) errno = ENOSPC;
            Fail(QStringLiteral("Fehler beim Schreiben der Datei"));
        }
        data += written;
        left -= written;
    }
}

void AtomicFileWriter::Commit() {
    if (fd_ < 0) Fail(QStringLiteral("Fehler beim Schreiben der Datei"));
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(fd_) != 0) Fail(QStringLiteral("Fehler beim Schreiben der Datei"));
    const int fd = fd_;
    // The member is reset before close, so that Fail and the destructor cannot close the same
    // number twice; it may by then belong to another file.
    fd_ = -1;
    if (::close(fd) != 0) Fail(QStringLiteral("Fehler beim Schließen der Datei"));
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0) {
        Fail(QStringLiteral("Datei kann nicht ersetzt werden"));
    }
    // The temporary name no longer exists after the rename, so the destructor has nothing to
    // delete.
    temporary_.clear();
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    AtomicFileWriter file(path);
    file.Write(bytes);
    file.Commit();
}

void WriteTextFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        // The last line gets its CR LF too, and an empty list writes an empty file.
        bytes += ToCp1252(line);
        bytes += "\r\n";
    }
    WriteFileAtomically(path, bytes);
}

QByteArray ReadFileBytes(const QString& path) { return ReadBytes(path, -1); }

// ReadBytes takes a negative limit as "the whole file", so a negative maxBytes is raised to 0.
QByteArray ReadFileStart(const QString& path, qsizetype maxBytes) { return ReadBytes(path, std::max<qsizetype>(maxBytes, 0)); }

// With the signal ignored, write returns -1 with EFBIG and AtomicFileWriter::Write raises the
// error. The setting holds for the whole process.
void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

QStringList ReadTextLines(const QString& path) {
    const QString text = DecodeSystemText(ReadFileBytes(path));
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const bool lineEnd = end >= 0;
        if (!lineEnd) end = text.size();
        // A CR is dropped only directly before a LF. "a\r\nb" gives "a" and "b", "a\n\nb" has an
        // empty line in the middle, and a LF at the end of the text adds no further line.
        const qsizetype length =
            lineEnd && end > start && text.at(end - 1) == QLatin1Char('\r') ? end - start - 1 : end - start;
        lines.append(text.mid(start, length));
        start = end + 1;
    }
    return lines;
}

QString CurrentFolder() {
    QString folder = QDir::currentPath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

void SetCurrentFolder(const QString& folder) {
    const QString resolved = ResolvePath(folder);
    // The message shows the folder as given, not the resolved spelling.
    if (folder.isEmpty() || !QFileInfo(resolved).isDir() || !QDir::setCurrent(resolved)) {
        throw InOutError(Utf8(QStringLiteral("Verzeichnis nicht gefunden: %1").arg(folder)));
    }
}

} // namespace platform
