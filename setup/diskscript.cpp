/*
 * Works through the installer's disk list: LoadDiskList reads it, FindSetting picks a line, and
 * CopyFileList runs over the rest, asking for disks on the way. The functions share DiskLines,
 * LineIndex, EntryLine and DiskNumber, so their order of calls matters. SourcePath and TargetPath
 * must end in a slash before AskForDisk or CopyFileList runs, because file names are joined
 * straight to them.
 */
#include "setup/diskscript.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/localpaths.h"
#include "platform/core/lzcopy.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "setup/form2.h"
#include "setup/installstate.h"

#include <QDir>
#include <QFileInfo>

using namespace platform;

namespace {

const QString DiskListFile = QStringLiteral("DISK.INI");
const QString NoDiskDataMessage = QStringLiteral("Keine Daten in Datei DISK.INI!");
const QString DiskMarker = QStringLiteral("DISK.");
const QString DiskChange = QStringLiteral("[NXDISK]");
const QString NotCopiedMessage = QStringLiteral("Diese Dateien konnten nicht kopiert werden:");

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

QString DiskPrompt(int n) {
    return QStringLiteral("Bitte Tradomo Diskette:") + QString::number(n) + QStringLiteral(" in Laufwerk ") +
           SourcePath + QStringLiteral(" legen!");
}

// Section lines and remarks of the list are no file entries; a failure to copy them is no news.
bool IsFileEntry(const QString& line, const QString& sourceWord) {
    const QString trimmed = line.trimmed();
    return !sourceWord.isEmpty() && !trimmed.startsWith(u';') && !trimmed.startsWith(u'[');
}

void ShowProgress(const QString& target) {
    if (!Form2) return;
    Form2->DIR->SetText(target);
    // The copy loop does not return to the event loop between files, so the new text has to be
    // drawn at once. Overwriting the folder field does no harm, as TargetPath was taken from it
    // earlier.
    Form2->DIR->repaint();
}

bool CopyEntry(const QString& source, const QString& target) {
    // The target is not touched when there is nothing to copy.
    if (!QFileInfo(ResolvePath(source)).isFile()) return false;
    // Entries may name a subfolder of the installation folder ("Daten/ADRESSEN.DB").
    QDir().mkpath(QFileInfo(target).path());
    return LzCopy(source, target);
}

} // namespace

void LoadDiskList() {
    DiskLines.clear();
    // SourcePath comes straight from the current folder at this point; BitBtn1Click adds the slash
    // later.
    const QString file = FindFile(WithSlash(SourcePath), DiskListFile);
    if (!file.isEmpty()) {
        try {
            DiskLines = ReadTextLines(file);
        } catch (const InOutError&) {
            // An unreadable list is treated like an empty one and ends in the same message.
            DiskLines.clear();
        }
    }
    if (!DiskLines.isEmpty()) return;
    ShowMessage(NoDiskDataMessage);
    Application::Terminate();
}

QString FindSetting(const QString& key) {
    const QString pattern = AsciiUpperCase(key + u'=');
    for (int i = 0; i < DiskLines.size(); ++i) {
        const QString& line = DiskLines.at(i);
        if (!AsciiUpperCase(line).contains(pattern)) continue;
        LineIndex = i;
        // Cut from the original line, not from the upper-cased copy, so a folder keeps its letter
        // case.
        return line.mid(line.indexOf(u'=') + 1);
    }
    return {};
}

QString NextToken() {
    qsizetype start = 0;
    while (start < EntryLine.size() && EntryLine.at(start) == u' ') ++start;
    EntryLine.remove(0, start);
    const qsizetype blank = EntryLine.indexOf(u' ');
    // A last word without a blank after it is not returned and stays in EntryLine. From "A.EX_
    // A.EXE " two calls give "A.EX_" and "A.EXE".
    if (blank < 0) return {};
    const QString word = EntryLine.left(blank);
    EntryLine.remove(0, blank);
    return word;
}

bool AskForDisk(int n) {
    while (!FileExists(SourcePath + DiskMarker + QString::number(n))) {
        if (MessageDlg(DiskPrompt(n), mtInformation, mbOKCancel) != mrOk) {
            Application::Terminate();
            return false;
        }
    }
    return true;
}

bool CopyFileList() {
    QStringList notCopied;
    {
        const HourglassCursor hourglass;
        // Called for LineIndex alone. A miss leaves it where the last successful search put it,
        // and the loop starts on the line after that.
        FindSetting(QStringLiteral("[FILES]"));
        for (int i = LineIndex + 1; i < DiskLines.size(); ++i) {
            LineIndex = i;
            const QString line = DiskLines.at(i);
            if (line.contains(DiskChange)) {
                // BitBtn1Click starts the count at 1, so the first change line asks for disk 2.
                ++DiskNumber;
                if (!AskForDisk(DiskNumber)) return false;
                continue;
            }
            EntryLine = line;
            // Each call shortens EntryLine, so the three words must be taken in this order:
            // source, name, folder.
            const QString sourceWord = NextToken();
            const QString name = LocalPath(NextToken());
            const QString folder = LocalPath(NextToken());
            const QString source = SourcePath + LocalPath(sourceWord);
            const QString target = (folder.isEmpty() ? TargetPath : folder) + name;
            ShowProgress(target);
            // The copy is tried first, for remarks and section lines too; IsFileEntry merely
            // decides whether a failure is reported. One failed file does not stop the list.
            if (!CopyEntry(source, target) && IsFileEntry(line, sourceWord))
                notCopied.append(name.isEmpty() ? source : target);
        }
    }
    // A broken installation must not pass for a complete one.
    if (!notCopied.isEmpty()) ShowMessage(NotCopiedMessage + u'\n' + notCopied.join(u'\n'));
    // True means that the list was worked through, not that every file arrived.
    return true;
}
