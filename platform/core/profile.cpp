#include "platform/core/profile.h"

#include "platform/core/files.h"

namespace platform {

namespace {

// A value read from a profile holds at most this many characters, as the class library's buffer.
constexpr qsizetype kMaxValueLength = 255;

QStringList ReadLines(const QString& path) {
    if (!FileExists(path)) return {};
    return ReadTextLines(path);
}

// "[name]" with blanks allowed around it; anything after "]" is ignored.
bool IsSectionLine(const QString& line, QString* name = nullptr) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    if (name) *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool IsComment(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char(';'));
}

// The key of a "key=value" line, or an empty text for any other line.
QString KeyOf(const QString& line) {
    if (IsComment(line) || IsSectionLine(line)) return {};
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) return {};
    return line.left(equals).trimmed();
}

QString ValueOf(const QString& line) {
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A value in matching quotes is given without them.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
    }
    return value.left(kMaxValueLength);
}

// The lines of the first section of that name: [first, end) after its header; first = -1 when absent.
void FindSection(const QStringList& lines, const QString& section, qsizetype& first, qsizetype& end) {
    first = -1;
    end = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (!IsSectionLine(lines.at(i), &name)) continue;
        if (first >= 0) {
            end = i;
            return;
        }
        if (name.compare(section.trimmed(), Qt::CaseInsensitive) == 0) first = i + 1;
    }
    if (first >= 0) end = lines.size();
}

} // namespace

IniFile::IniFile(const QString& path) : path_(path) {}

QStringList IniFile::ReadSection(const QString& section) const {
    const QStringList lines = ReadLines(path_);
    qsizetype first = 0, end = 0;
    FindSection(lines, section, first, end);
    QStringList keys;
    for (qsizetype i = first; first >= 0 && i < end; ++i) {
        const QString key = KeyOf(lines.at(i));
        if (!key.isEmpty()) keys.append(key);
    }
    return keys;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const QStringList lines = ReadLines(path_);
    qsizetype first = 0, end = 0;
    FindSection(lines, section, first, end);
    for (qsizetype i = first; first >= 0 && i < end; ++i) {
        const QString name = KeyOf(lines.at(i));
        if (!name.isEmpty() && name.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return ValueOf(lines.at(i));
    }
    return defaultValue;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    QStringList lines = ReadLines(path_);
    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    qsizetype first = 0, end = 0;
    FindSection(lines, section, first, end);
    if (first < 0) {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty()) lines.append(QString());
        lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        lines.append(entry);
        WriteTextFile(path_, lines);
        return;
    }
    qsizetype insertAt = first; // after the section's last entry, or right after its header
    for (qsizetype i = first; i < end; ++i) {
        const QString name = KeyOf(lines.at(i));
        if (name.isEmpty()) continue;
        if (name.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            lines[i] = name + QLatin1Char('=') + value;
            WriteTextFile(path_, lines);
            return;
        }
        insertAt = i + 1;
    }
    lines.insert(insertAt, entry);
    WriteTextFile(path_, lines);
}

} // namespace platform
