#pragma once

#include <QString>

namespace platform {

// The folder with a "/" at its end, the form in which the system appends file names to folders;
// an empty folder becomes "/".
QString WithTrailingSlash(const QString& folder);

} // namespace platform
