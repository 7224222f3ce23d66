#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A profile (INI) file with the Windows semantics: sections in brackets, key=value lines; section
// and key names not case-sensitive; a missing file reads as empty; writes keep the rest of the file.
class IniFile {
public:
    explicit IniFile(const QString& path);
    QStringList ReadSection(const QString& section) const; // key names in file order
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    void WriteString(const QString& section, const QString& key, const QString& value); // raises InOutError
private:
    QString path_;
};

} // namespace platform
