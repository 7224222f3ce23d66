/*
 * Turns a text of bracketed commands into the files of a freedesktop application menu.
 * ExecuteProgramManagerCommands parses the whole text before it runs anything, so a text that is
 * not well formed writes no file. It then carries the commands out in order and keeps the last
 * created group for the items that follow. A group's menu file and its items refer to each other
 * only through the category, which both derive from the group name; the path functions below
 * follow the same derivation.
 */
#include "platform/core/progman.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/localpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace platform {

namespace {

// The name is kept as written. Without parentheses the parameter list is empty; with "()" it holds
// one empty parameter, so callers test for both.
struct Command {
    QString name;
    QStringList parameters;
};

// The commands of one execute text, or nothing when it is not well formed.
std::optional<std::vector<Command>> ParseCommands(const QString& text) {
    std::vector<Command> commands;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text[i].isSpace()) ++i;
    };
    while (true) {
        skipBlanks();
        // Empty or blank text ends here with no commands, which counts as well formed and makes
        // the run succeed.
        if (i >= text.size()) return commands;
        if (text[i] != u'[') return std::nullopt;
        ++i;
        skipBlanks();
        Command command;
        while (i < text.size() && (text[i].isLetterOrNumber() || text[i] == u'_')) command.name += text[i++];
        if (command.name.isEmpty()) return std::nullopt;
        skipBlanks();
        if (i < text.size() && text[i] == u'(') {
            ++i;
            QString parameter;
            bool closed = false;
            while (i < text.size() && !closed) {
                const QChar c = text[i++];
                // A quoted stretch may start anywhere in a parameter and is added to what was
                // gathered before it. Inside, a comma or bracket is plain text and a doubled quote
                // gives one: "a,""b""" is read as a,"b". A quote that never closes consumes the
                // rest, leaves closed false and so fails the text.
                if (c == u'"') {
                    while (i < text.size()) {
                        if (text[i] == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                            parameter += u'"';
                            i += 2;
                        } else if (text[i] == u'"') {
                            ++i;
                            break;
                        } else {
                            parameter += text[i++];
                        }
                    }
                } else if (c == u',') {
                    command.parameters.append(parameter.trimmed());
                    parameter.clear();
                } else if (c == u')') {
                    // The last parameter is added even when empty: (a,) gives two parameters, the
                    // second one empty.
                    command.parameters.append(parameter.trimmed());
                    closed = true;
                } else {
                    parameter += c;
                }
            }
            if (!closed) return std::nullopt;
            skipBlanks();
        }
        if (i >= text.size() || text[i] != u']') return std::nullopt;
        ++i;
        commands.push_back(command);
    }
}

// A name as it may stand in a file name or a category: lower-case letters, digits and "-".
QString FileNamePart(const QString& name) {
    // Each character outside a-z and 0-9 becomes one "-", a slash included, so a name cannot add a
    // folder level: "Büro 1" gives "b-ro-1". Names that differ only in replaced characters give
    // the same part and therefore the same files.
    QString part;
    for (const QChar c : name.toLower()) part += (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ? c : u'-';
    return part;
}

// CreateGroup includes this category and AddItem assigns it; if the two differed, the group's
// folder would not show its items.
QString Category(const QString& group) { return QStringLiteral("X-Progman-") + FileNamePart(group); }

// A string value of a desktop entry: backslash and line ends escaped.
QString EntryString(const QString& text) {
    QString out;
    // One pass over the source characters, so a backslash added here is not escaped again.
    for (const QChar c : text) {
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\n') out += QStringLiteral("\\n");
        else if (c == u'\r') out += QStringLiteral("\\r");
        else if (c == u'\t') out += QStringLiteral("\\t");
        else out += c;
    }
    return out;
}

// The program as the one argument of an Exec line: quoted, with the characters that stay special
// inside quotes escaped and "%" doubled, so no part of the path becomes a field code or an argument.
QString ExecArgument(const QString& program) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    // Two layers of escaping: the quoting rules of Exec first, then those of any string value. One
    // backslash in the path thus becomes two and then four, and "$" ends as two backslashes and
    // "$".
    return EntryString(quoted + u'"');
}

QString XmlText(const QString& text) { return text.toHtmlEscaped(); }

void WriteEntry(const QString& path, const QStringList& lines) {
    // mkpath also succeeds when the folder is already there. The exception ends the run with
    // false.
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw InOutError("Ordner kann nicht angelegt werden: " + QFileInfo(path).path().toStdString());
    WriteFileAtomically(path, (lines.join(u'\n') + u'\n').toUtf8());
}

void CreateGroup(const QString& group) {
    WriteEntry(ProgramGroupDirectoryFile(group), {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Directory"),
        QStringLiteral("Name=") + EntryString(group),
    });
    // The outer menu bears the name of the desktop's main menu, so merging puts the group's
    // submenu into that one.
    WriteEntry(ProgramGroupMenuFile(group), {
        QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\""),
        QStringLiteral(" \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">"),
        QStringLiteral("<Menu>"),
        QStringLiteral("  <Name>Applications</Name>"),
        QStringLiteral("  <Menu>"),
        QStringLiteral("    <Name>") + XmlText(group) + QStringLiteral("</Name>"),
        QStringLiteral("    <Directory>") + XmlText(QFileInfo(ProgramGroupDirectoryFile(group)).fileName()) +
            QStringLiteral("</Directory>"),
        QStringLiteral("    <Include><Category>") + Category(group) + QStringLiteral("</Category></Include>"),
        QStringLiteral("  </Menu>"),
        QStringLiteral("</Menu>"),
    });
}

void AddItem(const QString& group, const QString& program, const QString& name) {
    // For a program given without a folder this is ".".
    const QString folder = QFileInfo(program).path();
    WriteEntry(ProgramItemFile(group, name), {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=") + EntryString(name),
        QStringLiteral("Exec=") + ExecArgument(program),
        QStringLiteral("Path=") + EntryString(folder),
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=Office;") + Category(group) + u';',
    });
}

} // namespace

// Writes the quoting that ParseCommands undoes: a,b becomes "a,b", and an inner quote is doubled
// before the outer pair is added.
QString ProgramManagerParameter(const QString& text) {
    static const QString special = QStringLiteral(",()[]\"");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); })) return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString ProgramGroupMenuFile(const QString& group) {
    return UserConfigFolder() + QStringLiteral("/menus/applications-merged/progman-") + FileNamePart(group) +
           QStringLiteral(".menu");
}

QString ProgramGroupDirectoryFile(const QString& group) {
    return UserDataFolder() + QStringLiteral("/desktop-directories/progman-") + FileNamePart(group) +
           QStringLiteral(".directory");
}

QString ProgramItemFile(const QString& group, const QString& item) {
    return UserDataFolder() + QStringLiteral("/applications/progman-") + FileNamePart(group) + u'-' +
           FileNamePart(item) + QStringLiteral(".desktop");
}

bool ExecuteProgramManagerCommands(const QString& text) {
    const auto commands = ParseCommands(text);
    if (!commands) return false;
    // Starts empty with each call, so an ADDITEM needs a CREATEGROUP earlier in the same text.
    QString group;
    try {
        for (const Command& command : *commands) {
            const QString name = command.name.toUpper();
            if (name == QLatin1String("CREATEGROUP")) {
                if (command.parameters.isEmpty() || command.parameters[0].isEmpty()) return false;
                group = command.parameters[0];
                CreateGroup(group);
            } else if (name == QLatin1String("ADDITEM")) {
                // An item goes into the group this conversation created.
                if (group.isEmpty() || command.parameters.isEmpty() || command.parameters[0].isEmpty()) return false;
                const QString program = command.parameters[0];
                // value(1) gives an empty string when there is no second parameter, so a missing
                // and an empty title both fall back to the file name: /opt/x/app.bin is shown as
                // app.bin.
                const QString title = command.parameters.value(1).isEmpty() ? QFileInfo(program).fileName()
                                                                            : command.parameters[1];
                AddItem(group, program, title);
            } else {
                return false;
            }
        }
    } catch (const InOutError&) {
        // Files written by earlier commands of the run stay in place.
        return false;
    }
    return true;
}

} // namespace platform
