/*
 * Adds a slash to a folder unless it ends in one.
 */
#include "platform/core/paths.h"

namespace platform {

QString WithTrailingSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace platform
