/*
 * Converts colours between TColor and QColor, makes fonts by pixel height and scales integers with
 * rounding.
 */
#include "platform/ui/uitypes.h"

#include <QApplication>
#include <QPalette>
#include <cstdlib>

namespace platform {

QColor ToQColor(TColor color) {
    if (color & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (color) {
        case clWindow: return palette.color(QPalette::Base);
        case clWindowText: return palette.color(QPalette::Text);
        case clHighlight: return palette.color(QPalette::Highlight);
        case clHighlightText: return palette.color(QPalette::HighlightedText);
        // clBtnFace and each system colour without a case of its own take the button colour.
        default: return palette.color(QPalette::Button);
        }
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor ToTColor(const QColor& color) {
    return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
           static_cast<TColor>(color.blue()) << 16;
}

QFont MakeFont(const QString& name, int pixelHeight, unsigned styles) {
    QFont font(name);
    // Qt refuses a pixel size of 0 or less, so such a height becomes 1.
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    font.setBold(styles & fsBold);
    font.setItalic(styles & fsItalic);
    font.setUnderline(styles & fsUnderline);
    font.setStrikeOut(styles & fsStrikeOut);
    return font;
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Half the divisor is added to the magnitude and the sign put back afterwards: 7 * 1 / 2 gives
    // (7 + 1) / 2 = 4, and -7 gives -4.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace platform
