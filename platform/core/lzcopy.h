#pragma once

#include <QString>

namespace platform {

// Copies source to target (overwriting it): a file in the SZDD compress format is expanded, any
// other file copied byte for byte. Returns false when the source cannot be read or the target not
// written; the target is then not left half-written.
bool LzCopy(const QString& source, const QString& target);

} // namespace platform
