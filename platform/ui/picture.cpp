#include "platform/ui/picture.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"

#include <QFile>
#include <QFileInfo>

#include <libwmf/api.h>
#include <libwmf/gd.h>

namespace platform {

namespace {

// Metafile sizes are given in inches or logical units; pictures show at the screen's 96 dpi.
constexpr double kScreenDpi = 96.0;
// A bound against metafiles whose header asks for an absurd picture.
constexpr unsigned kMaxMetafileSide = 8192;

[[noreturn]] void Fail(const QString& message) { throw PlatformError(message.toStdString()); }

// Frees libwmf's state on every way out.
struct WmfSession {
    wmfAPI* api = nullptr;
    bool memoryOpen = false;
    ~WmfSession() {
        if (!api) return;
        if (memoryOpen) wmf_mem_close(api);
        wmf_api_destroy(api);
    }
};

// libwmf hands its PNG rendering over in pieces. (Its raw-image output leaves an image behind
// that it offers no way to free.)
int CollectPng(void* context, char* buffer, int length) {
    static_cast<QByteArray*>(context)->append(buffer, length);
    return length;
}

} // namespace

QImage RenderMetafile(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    QByteArray data = bytes;   // libwmf reads through a non-const pointer
    WmfSession session;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&session.api, flags, &options) != wmf_E_None) return {};
    wmf_gd_t* device = WMF_GD_GetData(session.api);
    if (!(device->flags & WMF_GD_SUPPORTS_PNG)) return {};
    QByteArray png;
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = CollectPng;
    if (wmf_mem_open(session.api, reinterpret_cast<unsigned char*>(data.data()), data.size()) != wmf_E_None)
        return {};
    session.memoryOpen = true;
    wmfD_Rect bbox{};
    if (wmf_scan(session.api, 0, &bbox) != wmf_E_None) return {};
    unsigned width = 0;
    unsigned height = 0;
    if (wmf_display_size(session.api, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None) return {};
    if (width == 0 || height == 0 || width > kMaxMetafileSide || height > kMaxMetafileSide) return {};
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    if (wmf_play(session.api, 0, &bbox) != wmf_E_None) return {};
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

QImage LoadPicture(const QString& path) {
    const QString file = ResolvePath(path);
    const QString extension = QFileInfo(file).suffix().toUpper();
    const bool bitmap = extension == QLatin1String("BMP");
    const bool metafile = extension == QLatin1String("WMF");
    if (!bitmap && !metafile)
        Fail(QStringLiteral("Die Datei %1 ist kein Bild im Format BMP oder WMF.").arg(file));
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Die Bilddatei %1 kann nicht geöffnet werden.").arg(file));
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        Fail(QStringLiteral("Die Bilddatei %1 kann nicht gelesen werden.").arg(file));
    QImage image;
    if (bitmap) image.loadFromData(bytes, "BMP");
    else image = RenderMetafile(bytes);
    if (image.isNull()) Fail(QStringLiteral("Die Bilddatei %1 ist beschädigt oder kein gültiges Bild.").arg(file));
    return image;
}

} // namespace platform
