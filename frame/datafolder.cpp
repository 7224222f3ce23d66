/*
 * Normalises and checks the global DataFolder, undoing a trial change when the tables are missing.
 */
#include "frame/datafolder.h"

#include "frame/globals.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

using platform::WithTrailingSlash;

QString NormalisedDataFolder(const QString& dataPath) {
    // Cut again after the slash is added: 79 characters become 80 with it, while 80 stay without
    // one.
    return WithTrailingSlash(dataPath.left(MaxFolderLength)).left(MaxFolderLength);
}

void SetDataFolder(const QString& dataPath) {
    DataFolder = NormalisedDataFolder(dataPath);
}

bool TrySetDataFolder(const QString& dataPath) {
    // DataFolderValid tests the global itself, so the new folder is set first.
    const QString previous = DataFolder;
    SetDataFolder(dataPath);
    if (DataFolderValid()) return true;
    DataFolder = previous;
    return false;
}

bool DataFolderValid() {
    // Both tests always run.
    const bool addresses = platform::FileExists(WithTrailingSlash(DataFolder) + QStringLiteral("adressen.db"));
    const bool objects = platform::FileExists(WithTrailingSlash(DataFolder) + QStringLiteral("objekt.db"));
    return addresses && objects;
}
