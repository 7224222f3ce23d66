#pragma once

#include <QColor>
#include <QString>

namespace testsupport {

// Writes a short uncompressed AVI video (frames of one colour) for the player tests.
void WriteAviFile(const QString& path, int width, int height, int frames, QColor colour);

} // namespace testsupport
