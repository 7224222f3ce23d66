#pragma once

#include <QString>

namespace platform {

// Drives and Windows folders written in the system's files ("A:\", "C:\TRADOMO", "~\tradomo")
// as folders of this machine: "\" becomes "/", a drive letter names the root of the one file
// system, and a leading "~" the user's home folder. Other texts come back unchanged.
QString LocalPath(const QString& text);

// The user's folders of the desktop standards, without a trailing "/": $XDG_CONFIG_HOME or
// ~/.config, and $XDG_DATA_HOME or ~/.local/share (a relative setting counts as unset).
QString UserConfigFolder();
QString UserDataFolder();

// WIN.INI, the profile that Windows programs share: "win.ini" in the user's configuration folder
// of the program that reads it.
QString WinIniPath(const QString& programName);

} // namespace platform
