/*
 * Loads BMP files through Qt and draws Windows metafiles with libwmf reading the records and a set
 * of callbacks painting them with a QPainter. LoadPicture chooses the route by extension and turns
 * a null image into an error; RenderMetafile opens the bytes in memory, scans them for their
 * bounding box, sizes a white image and then plays them. During playing the callbacks find the
 * painter and its scale through the api's user_data. Coordinates stay in libwmf's device units
 * until the painter's transform maps them, except for text, which is set directly in picture
 * pixels.
 */
#include "platform/ui/picture.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"

#include "platform/core/text.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <cmath>
#include <iterator>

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
    // The memory stream is closed through the api, so that has to happen before the api is
    // destroyed. memoryOpen stays false when opening failed, and then there is nothing to close.
    ~WmfSession() {
        if (!api) return;
        if (memoryOpen) wmf_mem_close(api);
        wmf_api_destroy(api);
    }
};

// libwmf plays the records and keeps the device context (window mapping, pen, brush, font,
// colours); these functions draw what it hands on with Qt, in the metafile's own colours.
// Coordinates come in libwmf's device units, which the painter maps onto the picture.
struct QtDevice {
    QPainter* painter = nullptr;
    // Picture pixels per device unit, kept beside the painter for the pen width and text size
    // decisions.
    double scaleX = 1;
    double scaleY = 1;
};

// Valid only while wmf_play runs: RenderMetafile sets user_data just before it, to a QtDevice on
// its own stack.
QtDevice& Device(wmfAPI* api) { return *static_cast<QtDevice*>(api->user_data); }
QPainter& Painter(wmfAPI* api) { return *Device(api).painter; }

QColor Colour(const wmfRGB* rgb) { return QColor(rgb->r, rgb->g, rgb->b); }
QPointF Point(const wmfD_Coord& c) { return QPointF(c.x, c.y); }
QRectF Rect(const wmfD_Coord& topLeft, const wmfD_Coord& bottomRight) {
    return QRectF(Point(topLeft), Point(bottomRight)).normalized();
}

QPen PenOf(wmfAPI* api, wmfDC* dc) {
    const wmfPen* pen = WMF_DC_PEN(dc);
    if (!pen || WMF_PEN_STYLE(pen) == PS_NULL) return Qt::NoPen;
    QPen result(Colour(WMF_PEN_COLOR(pen)));
    // Lines thinner than a pixel of the picture are drawn one pixel wide, as on the screen.
    const double width = WMF_PEN_WIDTH(pen);
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the scale. At scaleX 0.5 a pen of 2
    // units would be 1 pixel and becomes cosmetic; one of 4 units keeps its width and the painter
    // scales it to 2 pixels.
    result.setWidthF(width * Device(api).scaleX < 1.5 ? 0 : width);
    switch (WMF_PEN_STYLE(pen)) {
    case PS_DASH: result.setStyle(Qt::DashLine); break;
    case PS_DOT: result.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: result.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: result.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    switch (WMF_PEN_ENDCAP(pen)) {
    case PS_ENDCAP_SQUARE: result.setCapStyle(Qt::SquareCap); break;
    case PS_ENDCAP_FLAT: result.setCapStyle(Qt::FlatCap); break;
    default: result.setCapStyle(Qt::RoundCap); break;
    }
    switch (WMF_PEN_JOIN(pen)) {
    case PS_JOIN_BEVEL: result.setJoinStyle(Qt::BevelJoin); break;
    case PS_JOIN_MITER: result.setJoinStyle(Qt::MiterJoin); break;
    default: result.setJoinStyle(Qt::RoundJoin); break;
    }
    return result;
}

QBrush BrushOf(wmfDC* dc) {
    const wmfBrush* brush = WMF_DC_BRUSH(dc);
    if (!brush || WMF_BRUSH_STYLE(brush) == BS_NULL) return Qt::NoBrush;
    const QColor colour = Colour(WMF_BRUSH_COLOR(brush));
    if (WMF_BRUSH_STYLE(brush) != BS_HATCHED) return QBrush(colour);
    // The metafile's hatch number is the position in this table, so the order must stay. A number
    // past its end falls back to a solid fill.
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::BDiagPattern,
                                             Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const unsigned hatch = WMF_BRUSH_HATCH(brush);
    return QBrush(colour, hatch < std::size(hatches) ? hatches[hatch] : Qt::SolidPattern);
}

// Draws with the context's pen and brush; hatches show the background colour behind them when
// the background mode is opaque.
void Draw(wmfAPI* api, wmfDC* dc, const QPainterPath& path, bool filled = true) {
    QPainter& painter = Painter(api);
    if (filled) {
        const QBrush brush = BrushOf(dc);
        if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush && WMF_DC_OPAQUE(dc))
            painter.fillPath(path, Colour(WMF_DC_BACKGROUND(dc)));
        painter.fillPath(path, brush);
    }
    // Stroked after the fill, so that the outline lies on top of it.
    painter.strokePath(path, PenOf(api, dc));
}

Qt::FillRule FillRule(wmfDC* dc) { return WMF_DC_POLYFILL(dc) == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

void QtPixel(wmfAPI* api, wmfDrawPixel_t* pixel) {
    Painter(api).fillRect(QRectF(Point(pixel->pt), QSizeF(pixel->pixel_width, pixel->pixel_height)), Colour(&pixel->color));
}

// libwmf hands an arc's ends on as points on the ellipse relative to its centre, in the order in
// which the arc runs clockwise on the picture.
enum class ArcKind { Open, Chord, Pie };
// Converts the two end points to Qt's angles, in degrees counterclockwise from three o'clock, and
// runs from start to end with a negative, that is clockwise, sweep.
void QtArc(wmfAPI* api, wmfDrawArc_t* arc, ArcKind kind) {
    const QRectF box = Rect(arc->TL, arc->BR);
    // The angles below divide by the width and height of the box.
    if (box.isEmpty()) return;
    const QPointF centre = box.center();
    // Dividing by the box sides turns the ellipse into a circle, which is how Qt measures angles
    // on an ellipse; y is negated because it grows downwards here. In a 100 by 100 box the point
    // (0, -50) gives 90 degrees and (50, 0) gives 0.
    const auto angle = [&](const wmfD_Coord& p) {
        return std::atan2(-p.y / box.height(), p.x / box.width()) * 180 / M_PI;
    };
    const double start = angle(arc->start);
    double sweep = angle(arc->end) - start;
    // From 90 to 0 degrees the sweep is already -90. From 0 to 90 it would be +90, the wrong way
    // round, and becomes -270. Equal ends give -360, the full ellipse.
    if (sweep >= 0) sweep -= 360;
    QPainterPath path;
    // A pie starts at the centre, so arcTo adds the first radius and closing the path the second.
    // The others start on the ellipse, where closing gives the chord.
    if (kind == ArcKind::Pie) path.moveTo(centre);
    else path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    if (kind != ArcKind::Open) path.closeSubpath();
    Draw(api, arc->dc, path, kind != ArcKind::Open);
}
void QtArcOpen(wmfAPI* api, wmfDrawArc_t* arc) { QtArc(api, arc, ArcKind::Open); }
void QtChord(wmfAPI* api, wmfDrawArc_t* arc) { QtArc(api, arc, ArcKind::Chord); }
void QtPie(wmfAPI* api, wmfDrawArc_t* arc) { QtArc(api, arc, ArcKind::Pie); }

void QtEllipse(wmfAPI* api, wmfDrawArc_t* arc) {
    QPainterPath path;
    path.addEllipse(Rect(arc->TL, arc->BR));
    Draw(api, arc->dc, path);
}

void QtLine(wmfAPI* api, wmfDrawLine_t* line) {
    QPainterPath path(Point(line->from));
    path.lineTo(Point(line->to));
    Draw(api, line->dc, path, false);
}

QPolygonF Polygon(const wmfD_Coord* points, int count) {
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) polygon << Point(points[i]);
    return polygon;
}

void QtPolyLine(wmfAPI* api, wmfPolyLine_t* line) {
    if (line->count < 2) return;
    QPainterPath path;
    path.addPolygon(Polygon(line->pt, line->count));
    Draw(api, line->dc, path, false);
}

void QtPolygon(wmfAPI* api, wmfPolyLine_t* line) {
    if (line->count < 3) return;
    QPainterPath path;
    path.setFillRule(FillRule(line->dc));
    path.addPolygon(Polygon(line->pt, line->count));
    // addPolygon leaves the outline open when the last point differs from the first; closing it
    // gives the stroke its final edge.
    path.closeSubpath();
    Draw(api, line->dc, path);
}

// The polygons go into one path, so that the fill rule sees them together and an inner outline can
// cut a hole. Filled one after the other, they would cover it.
void QtPolyPolygon(wmfAPI* api, wmfPolyPoly_t* poly) {
    QPainterPath path;
    path.setFillRule(FillRule(poly->dc));
    for (int i = 0; i < poly->npoly; ++i) {
        if (!poly->pt[i] || poly->count[i] < 3) continue;
        path.addPolygon(Polygon(poly->pt[i], poly->count[i]));
        path.closeSubpath();
    }
    Draw(api, poly->dc, path);
}

void QtRectangle(wmfAPI* api, wmfDrawRectangle_t* rect) {
    QPainterPath path;
    // width and height are taken as the full size of the corner ellipse, so the radii are half of
    // them: a width of 20 gives a horizontal radius of 10.
    if (rect->width > 0 || rect->height > 0)
        path.addRoundedRect(Rect(rect->TL, rect->BR), rect->width / 2, rect->height / 2);
    else
        path.addRect(Rect(rect->TL, rect->BR));
    Draw(api, rect->dc, path);
}

// Pattern blits fill with the brush; the other raster operations are taken as a copy.
void QtRop(wmfAPI* api, wmfROP_Draw_t* rop) {
    const QRectF area = Rect(rop->TL, rop->BR);
    switch (rop->ROP) {
    case 0x00000042: Painter(api).fillRect(area, Qt::black); break;   // BLACKNESS
    case 0x00FF0062: Painter(api).fillRect(area, Qt::white); break;   // WHITENESS
    // With a null brush this leaves the area as it is.
    default: Painter(api).fillRect(area, BrushOf(rop->dc)); break;
    }
}

void QtBitmap(wmfAPI* api, wmfBMP_Draw_t* draw) {
    if (!draw->bmp.data || draw->crop.w == 0 || draw->crop.h == 0) return;
    QImage image(draw->crop.w, draw->crop.h, QImage::Format_RGB32);
    wmfRGB rgb;
    for (unsigned y = 0; y < draw->crop.h; ++y)
        for (unsigned x = 0; x < draw->crop.w; ++x) {
            // libwmf counts bitmap rows from the bottom.
            wmf_ipa_bmp_color(api, &draw->bmp, &rgb, draw->crop.x + x, draw->crop.y + y);
            // With crop.h = 3, y = 0 is written to image row 2 and y = 2 to row 0.
            image.setPixel(int(x), int(draw->crop.h - 1 - y), qRgb(rgb.r, rgb.g, rgb.b));
        }
    // pixel_width and pixel_height give the size of one bitmap pixel in device units, so drawImage
    // stretches the crop to its place in the metafile.
    const QRectF target(Point(draw->pt), QSizeF(draw->pixel_width * draw->crop.w, draw->pixel_height * draw->crop.h));
    Painter(api).drawImage(target, image);
}

// Draws one string with its reference point on the baseline at the left, turned around that point
// by the font's angle.
void QtText(wmfAPI* api, wmfDrawText_t* text) {
    const wmfFont* font = WMF_DC_FONT(text->dc);
    if (!font || !text->str) return;
    const QtDevice& device = Device(api);
    QPainter& painter = Painter(api);
    // Text is set in picture pixels, so that the font's pixel size is not rounded in device units.
    const double pixelHeight = text->font_height * device.scaleY;
    // Text less than a pixel high is left out.
    if (pixelHeight < 1) return;
    QFont qfont(QString::fromLatin1(WMF_FONT_NAME(font) ? WMF_FONT_NAME(font) : "Arial"));
    qfont.setPixelSize(std::max(1, qRound(pixelHeight)));
    // A weight of 0 means that the font leaves it open and is taken as normal, 400; other values
    // are held between 100 and 900.
    qfont.setWeight(QFont::Weight(std::clamp(int(WMF_FONT_WEIGHT(font) ? WMF_FONT_WEIGHT(font) : 400), 100, 900)));
    qfont.setItalic(WMF_FONT_ITALIC(font));
    qfont.setUnderline(WMF_TEXT_UNDERLINE(font));
    qfont.setStrikeOut(WMF_TEXT_STRIKEOUT(font));
    const QString string = FromCp1252(QByteArray(text->str));
    // Mapped while the metafile's transform is still set; after the reset below, the point could
    // no longer be turned into picture pixels.
    const QPointF origin = painter.transform().map(Point(text->pt));
    painter.save();
    painter.resetTransform();
    painter.translate(origin);
    // The angle is in radians and counterclockwise, while Qt turns clockwise in degrees: pi / 2
    // becomes -90, text running upwards.
    painter.rotate(-WMF_TEXT_ANGLE(font) * 180 / M_PI);
    painter.setFont(qfont);
    if (WMF_DC_OPAQUE(text->dc)) {
        const QFontMetricsF metrics(qfont);
        // The origin is on the baseline, so the background starts one ascent above it.
        painter.fillRect(QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(string), metrics.height()),
                         Colour(WMF_DC_BACKGROUND(text->dc)));
    }
    painter.setPen(Colour(WMF_DC_TEXTCOLOR(text->dc)));
    painter.drawText(QPointF(0, 0), string);
    // Brings back the metafile's transform, which the following records are drawn with.
    painter.restore();
}

// A clip region of rectangles; none: the whole picture.
void QtRegionClip(wmfAPI* api, wmfPolyRectangle_t* region) {
    QPainter& painter = Painter(api);
    if (region->count == 0) {
        painter.setClipping(false);
        return;
    }
    QPainterPath clip;
    for (unsigned i = 0; i < region->count; ++i) clip.addRect(Rect(region->TL[i], region->BR[i]));
    // Replaces the clip of an earlier region rather than narrowing it. The path is in device
    // units, mapped by the painter like the shapes.
    painter.setClipPath(clip);
}

void QtRegionPaint(wmfAPI* api, wmfPolyRectangle_t* region) {
    for (unsigned i = 0; i < region->count; ++i)
        Painter(api).fillRect(Rect(region->TL[i], region->BR[i]), BrushOf(region->dc));
}

// The inner rectangle cuts a hole in the outer one by the path's odd-even rule, so the brush fills
// just the border: 10 by 10 with a width and height of 1 leaves a hole from 1 to 9.
void QtRegionFrame(wmfAPI* api, wmfPolyRectangle_t* region) {
    for (unsigned i = 0; i < region->count; ++i) {
        const QRectF outer = Rect(region->TL[i], region->BR[i]);
        QPainterPath frame;
        frame.addRect(outer);
        frame.addRect(outer.adjusted(region->width, region->height, -region->width, -region->height));
        Painter(api).fillPath(frame, BrushOf(region->dc));
    }
}

// Takes libwmf's device for its font and bitmap handling, and draws with the functions above.
void InstallQtDevice(wmfAPI* api) {
    // Has to come first, as it sets up the function table changed below. Entries not replaced here
    // stay those of the svg device.
    wmf_svg_function(api);
    auto* functions = static_cast<wmfFunctionReference*>(api->function_reference);
    functions->draw_pixel = QtPixel;
    functions->draw_pie = QtPie;
    functions->draw_chord = QtChord;
    functions->draw_arc = QtArcOpen;
    functions->draw_ellipse = QtEllipse;
    functions->draw_line = QtLine;
    functions->poly_line = QtPolyLine;
    functions->draw_polygon = QtPolygon;
    functions->draw_polypolygon = QtPolyPolygon;
    functions->draw_rectangle = QtRectangle;
    functions->rop_draw = QtRop;
    functions->bmp_draw = QtBitmap;
    functions->draw_text = QtText;
    functions->region_frame = QtRegionFrame;
    functions->region_paint = QtRegionPaint;
    functions->region_clip = QtRegionClip;
}

} // namespace

// Order matters: the scan gives the bounding box, which sizes the picture and its scale, and
// playing needs both. A failure at one of these steps returns a null image, with the session
// cleaning up.
QImage RenderMetafile(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    QByteArray data = bytes;   // libwmf reads through a non-const pointer
    // Declared after data, so that libwmf is shut down before the bytes it reads are freed.
    WmfSession session;
    wmfAPI_Options options{};
    // libwmf calls this while it creates the api, so the drawing functions are in place before the
    // metafile is opened.
    options.function = InstallQtDevice;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&session.api, flags, &options) != wmf_E_None) return {};
    // The svg device under ours writes nothing without an output stream.
    WMF_SVG_GetData(session.api)->out = nullptr;
    if (wmf_mem_open(session.api, reinterpret_cast<unsigned char*>(data.data()), data.size()) != wmf_E_None)
        return {};
    session.memoryOpen = true;
    wmfD_Rect bbox{};
    if (wmf_scan(session.api, 0, &bbox) != wmf_E_None) return {};
    unsigned width = 0;
    unsigned height = 0;
    if (wmf_display_size(session.api, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None) return {};
    // Also bounds the memory: 8192 by 8192 pixels of 4 bytes are 256 MiB.
    if (width == 0 || height == 0 || width > kMaxMetafileSide || height > kMaxMetafileSide) return {};
    const double deviceWidth = bbox.BR.x - bbox.TL.x;
    const double deviceHeight = bbox.BR.y - bbox.TL.y;
    // Both are divisors in the scale below.
    if (deviceWidth <= 0 || deviceHeight <= 0) return {};

    // What the metafile leaves unpainted shows white, as on a window.
    QImage image(int(width), int(height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A box 2000 units wide shown 500 pixels wide gives a scaleX of 0.25. The two scales are
    // worked out separately, since rounding to whole pixels can make them differ.
    QtDevice device{&painter, width / deviceWidth, height / deviceHeight};
    painter.scale(device.scaleX, device.scaleY);
    // Set after the scale but applied to points before it, so the offset is in device units and
    // the box's top left corner lands on pixel (0, 0).
    painter.translate(-bbox.TL.x, -bbox.TL.y);
    session.api->user_data = &device;
    const bool played = wmf_play(session.api, 0, &bbox) == wmf_E_None;
    // Painting has to be finished before the image is handed out.
    painter.end();
    // A metafile that breaks off while playing gives no picture, rather than the part drawn so
    // far.
    return played ? image : QImage();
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
    // readAll returns what it got even when reading fails part way, so the error is asked for
    // separately.
    if (input.error() != QFileDevice::NoError)
        Fail(QStringLiteral("Die Bilddatei %1 kann nicht gelesen werden.").arg(file));
    QImage image;
    if (bitmap) image.loadFromData(bytes, "BMP");
    else image = RenderMetafile(bytes);
    // Both routes report damage as a null image, and an empty file ends here too.
    if (image.isNull()) Fail(QStringLiteral("Die Bilddatei %1 ist beschädigt oder kein gültiges Bild.").arg(file));
    return image;
}

} // namespace platform
