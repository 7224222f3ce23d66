/*
 * Draws on a borrowed QPainter while keeping pen, brush and font colours and the pen position
 * itself; the font lives in the painter. Shapes and text read these fields at each call, and
 * ApplyPen carries the pen fields over before an outline is drawn. LineTo and TextOut move the pen
 * position on, so calls can be chained.
 */
#include "platform/ui/canvas.h"

#include <QFontMetrics>
#include <QPainter>

namespace platform {

Canvas::Canvas(QPainter& painter) : painter_(painter) { ApplyPen(); }

void Canvas::ApplyPen() {
    QPen pen(ToQColor(penColor_));
    pen.setWidth(penWidth_);
    painter_.setPen(pen);
}

void Canvas::SetPenColor(TColor color) { penColor_ = color; ApplyPen(); }
void Canvas::SetPenWidth(int width) { penWidth_ = width; ApplyPen(); }
// Choosing a colour also ends clear mode, so SetBrushClear(true) has to follow SetBrushColor, not
// precede it.
void Canvas::SetBrushColor(TColor color) { brushColor_ = color; brushClear_ = false; }
void Canvas::SetBrushClear(bool clear) { brushClear_ = clear; }
QFont Canvas::Font() const { return painter_.font(); }
void Canvas::SetFont(const QFont& font) { painter_.setFont(font); }
void Canvas::SetFontColor(TColor color) { fontColor_ = color; }

void Canvas::MoveTo(int x, int y) { pos_ = QPoint(x, y); }

void Canvas::LineTo(int x, int y) {
    const QPoint end(x, y);
    if (end != pos_) {
        // Stop one pixel short of the end point along the major axis.
        const QPoint d = end - pos_;
        const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
        // From (0,0) to (10,5) there are 10 steps and the line ends at (9,4.5). With one step it
        // would have no length, so a point is drawn instead.
        const QPointF last(pos_.x() + d.x() * double(steps - 1) / steps, pos_.y() + d.y() * double(steps - 1) / steps);
        ApplyPen();
        if (steps == 1) painter_.drawPoint(pos_);
        else painter_.drawLine(QPointF(pos_), last);
    }
    pos_ = end;
}

void Canvas::TextOut(int x, int y, const QString& text) {
    const QFontMetrics metrics(painter_.font());
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (!brushClear_) painter_.fillRect(box, ToQColor(brushColor_));
    painter_.save();
    painter_.setPen(ToQColor(fontColor_));
    // drawText expects the baseline, hence the added ascent.
    painter_.drawText(QPoint(x, y + metrics.ascent()), text);
    painter_.restore();
    pos_ = QPoint(x + box.width(), y);
}

void Canvas::TextRect(const QRect& rect, int x, int y, const QString& text) {
    painter_.save();
    painter_.setClipRect(rect);
    if (!brushClear_) painter_.fillRect(rect, ToQColor(brushColor_));
    const bool clear = brushClear_;
    // The whole rectangle is filled already; clear mode keeps TextOut from filling its own box
    // again.
    brushClear_ = true;
    TextOut(x, y, text);
    brushClear_ = clear;
    painter_.restore();
}

int Canvas::TextWidth(const QString& text) const { return QFontMetrics(painter_.font()).horizontalAdvance(text); }
int Canvas::TextHeight(const QString&) const { return QFontMetrics(painter_.font()).height(); }

// Fills even in clear mode, unlike Rectangle and the text calls.
void Canvas::FillRect(const QRect& rect) { painter_.fillRect(rect, ToQColor(brushColor_)); }

void Canvas::Rectangle(int left, int top, int right, int bottom) {
    const QRect rect(left, top, right - left, bottom - top);
    if (!brushClear_) painter_.fillRect(rect, ToQColor(brushColor_));
    ApplyPen();
    painter_.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the QRect's size, so 0,0,10,10 is drawn as 9 by
    // 9 and covers pixels 0 to 9.
    painter_.drawRect(rect.adjusted(0, 0, -1, -1));
}

void Canvas::Draw(int x, int y, const QPixmap& picture) { painter_.drawPixmap(x, y, picture); }
void Canvas::StretchDraw(const QRect& rect, const QPixmap& picture) { painter_.drawPixmap(rect, picture); }

} // namespace platform
