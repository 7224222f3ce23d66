#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// File names of the system are not case-sensitive. FindFile returns the path of an existing file
// (or folder) of that name in folder whatever its letter case, or an empty string.
// ResolveFile returns that path, or folder + name with the given spelling when none exists
// (for files the system creates). folder may end with "/" or not; an empty folder is the current one.
QString FindFile(const QString& folder, const QString& name);
QString ResolveFile(const QString& folder, const QString& name);
// A path whose last part is looked up case-insensitively in its folder.
QString ResolvePath(const QString& path);
bool FileExists(const QString& path);   // case-insensitive on the last part; regular files only

// The system's text files: read by lines of at most 255 characters (the rest of a longer line is
// skipped), CR LF or LF, Windows-1252 or UTF-8. Errors raise InOutError.
class TextFileReader {
public:
    explicit TextFileReader(const QString& path); // opens or raises InOutError
    bool Eof() const;
    QString ReadLine();                            // raises InOutError at the end
private:
    QStringList lines_;
    int next_ = 0;
    QString path_;
};

// A file written beside its target under a temporary name and renamed over the target by Commit,
// so that readers see either the old file or the whole new one. Dropped unless committed.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path); // raises InOutError
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    void Write(const QByteArray& bytes); // raises InOutError on any short write
    void Commit();                       // raises InOutError; the old file then stays
private:
    void Fail(const QString& what);
    QString path_;
    QString target_;
    QString temporary_;
    int fd_ = -1;
};

// Whole-file writes go to a temporary file beside the target and are renamed over it, so a failed
// or short write leaves the old file whole; failures raise InOutError.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);
// Lines in Windows-1252 with CR LF.
void WriteTextFile(const QString& path, const QStringList& lines);
QByteArray ReadFileBytes(const QString& path); // raises InOutError
// At most maxBytes from the start of the file, however long it is; raises InOutError.
QByteArray ReadFileStart(const QString& path, qsizetype maxBytes);
// A write beyond the process's file-size limit (ulimit -f) then fails like a full disk, with
// InOutError, instead of ending the program by SIGXFSZ. For the program's start.
void IgnoreFileSizeLimitSignal();
// Every line of a text file whole (CR LF or LF, Windows-1252 or UTF-8); raises InOutError.
QStringList ReadTextLines(const QString& path);

QString CurrentFolder();                         // with a trailing "/"
void SetCurrentFolder(const QString& folder);    // raises InOutError

} // namespace platform
