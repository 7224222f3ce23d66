#pragma once

#include "platform/ui/uitypes.h"

#include <QFont>
#include <QPoint>
#include <QRect>

class QPainter;

namespace platform {

// Drawing with pen, brush, font and text positions over a QPainter (a form's OnPaint, a printer page).
// TextOut places the top of the text at y; LineTo leaves out the end point.
class Canvas {
public:
    explicit Canvas(QPainter& painter);

    QPainter& Painter() const { return painter_; }

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color);
    bool BrushClear() const { return brushClear_; }
    void SetBrushClear(bool clear);      // no fill behind text and shapes
    QFont Font() const;
    void SetFont(const QFont& font);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return pos_; }
    void TextOut(int x, int y, const QString& text);
    void TextRect(const QRect& rect, int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    void FillRect(const QRect& rect);    // with the brush, no outline
    void Rectangle(int left, int top, int right, int bottom);   // pen outline, brush fill
    void Draw(int x, int y, const QPixmap& picture);
    void StretchDraw(const QRect& rect, const QPixmap& picture);

private:
    void ApplyPen();
    QPainter& painter_;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    TColor brushColor_ = clWhite;
    bool brushClear_ = false;
    TColor fontColor_ = clBlack;
    QPoint pos_;
};

} // namespace platform
