/*
 * Each function resolves the one fixed file name against the folder it is given, then reads the
 * first line or replaces the whole content, keeping no state between calls.
 */
#include "formats/orderfile.h"

#include "platform/core/files.h"

QString ReadLastOrderNumber(const QString& dataFolder) {
    platform::TextFileReader reader(platform::ResolveFile(dataFolder, OrderNumberFileName));
    return reader.Eof() ? QString() : reader.ReadLine();
}

void WriteLastOrderNumber(const QString& dataFolder, const QString& number) {
    platform::WriteTextFile(platform::ResolveFile(dataFolder, OrderNumberFileName), {number});
}

void WriteEmptyOrderNumberFile(const QString& dataFolder) {
    platform::WriteTextFile(platform::ResolveFile(dataFolder, OrderNumberFileName), {});
}
