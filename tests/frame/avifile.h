#pragma once

#include <QColor>
#include <QString>

namespace testsupport {

// Writes a short uncompressed AVI video for the player tests: frames of one colour, or with a
// valid bottom colour, of colour above and bottom below the middle.
void WriteAviFile(const QString& path, int width, int height, int frames, QColor colour, QColor bottom = {});

} // namespace testsupport
