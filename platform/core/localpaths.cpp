/*
 * Maps DOS-style paths and the XDG folder variables to paths of this machine by text work alone,
 * without checking that anything exists. The user's folders are built on HomeFolder, and
 * WinIniPath adds the program's name to the configuration folder.
 */
#include "platform/core/localpaths.h"

#include <QDir>

namespace platform {

namespace {

QString HomeFolder() {
    const QString home = QDir::homePath();
    // A home of "/" keeps its only character.
    return home.endsWith(u'/') && home.size() > 1 ? home.chopped(1) : home;
}

// The folder a desktop-standard variable names, or home + fallback when it is unset or relative.
QString StandardFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return HomeFolder() + fallback;
}

bool IsDriveLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

} // namespace

QString LocalPath(const QString& text) {
    QString path = text;
    path.replace(u'\\', u'/');
    // "C:\TRADOMO" becomes "/TRADOMO", and "C:x" and "A:" become "/x" and "/": the letter is
    // dropped, so all drives share one root.
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':') {
        path.remove(0, 2);
        if (!path.startsWith(u'/')) path.prepend(u'/');
    } else if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
        path = HomeFolder() + path.mid(1);
    }
    return path;
}

QString UserConfigFolder() { return StandardFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")); }
QString UserDataFolder() { return StandardFolder("XDG_DATA_HOME", QStringLiteral("/.local/share")); }

QString WinIniPath(const QString& programName) {
    return UserConfigFolder() + u'/' + programName + QStringLiteral("/win.ini");
}

} // namespace platform
