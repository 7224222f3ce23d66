#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// A profile (INI) file with the Windows semantics: sections in brackets, key=value lines; section
// and key names not case-sensitive; a missing file reads as empty; writes keep the rest of the file.
// The file is read once per object, at its first read, and that reading is shared with later
// objects on the same file while the file stays unchanged.
class IniFile {
public:
    explicit IniFile(const QString& path);
    ~IniFile();
    QStringList ReadSection(const QString& section) const; // key names in file order
    // The value of each key of ReadSection, read by its name (a repeated key gives its first value).
    QStringList ReadSectionValues(const QString& section) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    void WriteString(const QString& section, const QString& key, const QString& value); // raises InOutError

    struct Contents;

private:
    const Contents& Read() const;
    QString path_;
    mutable std::shared_ptr<const Contents> contents_;
};

} // namespace platform
