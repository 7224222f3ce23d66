#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Starts a program with an argument list, never through a shell. The program is found on PATH
// (a name with "/" is taken as a path). Returns whether it started; does not wait for it.
bool StartProgram(const QString& program, const QStringList& arguments);
QString FindProgramOnPath(const QString& name);

// Opens a document: with program when it is on PATH, otherwise with the desktop's default
// application (xdg-open). Returns whether something started.
bool OpenDocument(const QString& program, const QString& document);

// Tests replace how programs start; an empty function restores the real start.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetProgramStarter(ProgramStarter starter);

} // namespace platform
