#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Windows-1252, the character set of the system's files. Characters it cannot hold become "?".
QByteArray ToCp1252(const QString& text);
QString FromCp1252(const QByteArray& bytes);
// Readers accept both: bytes that are valid UTF-8 (and not plain ASCII) read as UTF-8, others as Windows-1252.
QString DecodeSystemText(const QByteArray& bytes);

// Upper-casing with the German letters (ä→Ä; ß stays ß), independent of the process locale.
QString AnsiUpperCase(const QString& text);
// Upper-casing of a..z only.
QString AsciiUpperCase(const QString& text);

} // namespace platform
