/*
 * Holds the state that the archive window and its selectors share, and converts between the parts
 * of an archive number and their characters. ArchiveValue and FolderValue undo ArchiveChar and
 * FolderChar, with 0 and the blank both standing for a part not chosen.
 */
#include "archiving/archivestate.h"

#include "archiving/archivierung.h"

int ChosenArchive = 0;
int ChosenFolder = 0;
int ChosenTopic = 0;
int ChosenSheet = -1;
bool NewObjectMode = false;
bool NewAddressMode = false;
QString LastObjectNumber;
QString LastObjectLine;
QString ListedPrefix;
TArchivierung* ArchiveWindow = nullptr;

namespace {
constexpr int Archives = 10;
constexpr int Letters = 26;
constexpr int FolderParts = 36;
} // namespace

QChar ArchiveChar(int archive) {
    if (archive == Archives) return QLatin1Char('0');
    if (archive < 1 || archive > Archives) return QLatin1Char(' ');
    return QLatin1Char(static_cast<char>('0' + archive));
}

QChar FolderChar(int value) {
    if (value >= 1 && value <= Letters) return QLatin1Char(static_cast<char>('A' + value - 1));
    // The digits follow the 26 letters, so 27 gives "1", 28 gives "2" and 35 gives "9".
    if (value > Letters && value < FolderParts) return QLatin1Char(static_cast<char>('1' + value - Letters - 1));
    if (value == FolderParts) return QLatin1Char('0');
    return QLatin1Char(' ');
}

int ArchiveValue(QChar c) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    const int digit = c.unicode() - '0';
    // The digit 0 means archive 10, which leaves the value 0 free for "not chosen".
    return digit == 0 ? Archives : digit;
}

int FolderValue(QChar c) {
    const QChar upper = c.toUpper();
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) return upper.unicode() - 'A' + 1;
    if (upper >= QLatin1Char('1') && upper <= QLatin1Char('9')) return upper.unicode() - '1' + Letters + 1;
    if (upper == QLatin1Char('0')) return FolderParts;
    return 0;
}

QString ArchivePrefix(int archive, int folder, int topic) {
    // Archive 10, folder 3 and topic 28 give "0C2"; a part not chosen becomes a blank.
    return QString(ArchiveChar(archive)) + FolderChar(folder) + FolderChar(topic);
}

void CompleteArchiveNumber() {
    // Without a window there is no number to complete, so the call is dropped.
    if (ArchiveWindow) ArchiveWindow->CompleteArchiveNumber();
}

void ResetArchiveState() {
    ChosenArchive = ChosenFolder = ChosenTopic = 0;
    ChosenSheet = -1;
    NewObjectMode = NewAddressMode = false;
    LastObjectNumber.clear();
    LastObjectLine.clear();
    ListedPrefix.clear();
    ArchiveWindow = nullptr;
}
