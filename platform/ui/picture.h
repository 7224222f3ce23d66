#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Loads a picture file: the kind follows the file's
// extension in any letter case (BMP, WMF); the last part of the path is found in any letter case.
// An unknown extension, a missing, unreadable or damaged file raise PlatformError with the text
// that the error box shows.
QImage LoadPicture(const QString& path);

// Plays a Windows metafile (placeable or not) into an image of its natural size at screen
// resolution, on white: shapes with their pens and brushes, text in its fonts and colours,
// bitmaps; a null image when the bytes are no metafile that can be played.
QImage RenderMetafile(const QByteArray& bytes);

} // namespace platform
