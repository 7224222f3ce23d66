#pragma once

#include <QString>

namespace platform {

// Program Manager's execute commands carried out on the desktop's application menu:
//   [CREATEGROUP (name[,groupfile])]   a menu folder: a directory entry and a merged menu file
//   [ADDITEM (commandline,name[,...])] a desktop entry in that group, in the user's applications
//                                      folder; its working folder is the program's folder
// Parameters are separated by commas; one in double quotes may hold commas and brackets ("" is a
// quote in it). Commands run in order; the first one that is unknown, malformed or whose files
// cannot be written ends the run with false.
bool ExecuteProgramManagerCommands(const QString& commands);

// A command-line parameter as a command takes it: quoted when it holds a comma, a bracket or a
// quote, so that it stays one parameter.
QString ProgramManagerParameter(const QString& text);

// Where a group and its items are written.
QString ProgramGroupMenuFile(const QString& group);
QString ProgramGroupDirectoryFile(const QString& group);
QString ProgramItemFile(const QString& group, const QString& item);

} // namespace platform
