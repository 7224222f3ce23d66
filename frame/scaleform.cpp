#include "frame/scaleform.h"

#include "frame/globals.h"
#include "frame/kantorex.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The rows kept free above the status strip.
constexpr int StripGap = 5;
// ScaleBy takes the factor as a 16-bit numerator over this denominator.
constexpr int ScaleDenominator = 1000;

} // namespace

int StatusStripHeight() { return MainWindow ? MainWindow->StatusStripHeight() : 0; }

void ScaleForm(platform::Form& form) { ScaleForm(form, StatusStripHeight()); }

void ScaleForm(platform::Form& form, int statusStrip) {
    form.Scaled = true;

    double maxRight = 1.0;
    double maxBottom = 1.0;
    const QList<platform::Control*> controls = form.Controls();
    for (const platform::Control* control : controls) {
        const double bottom = control->Top() + control->Height();
        const double right = control->Left() + control->Width();
        if (bottom > maxBottom) maxBottom = bottom;
        if (right > maxRight) maxRight = right;
    }

    const double freeWidth = form.ClientWidth();
    const double freeHeight = form.ClientHeight() - statusStrip - StripGap;
    if (freeWidth <= 0 || freeHeight <= 0) return;

    const double rx = freeWidth / maxRight;
    const double ry = freeHeight / maxBottom;
    const double s = rx > ry ? ry : rx;
    const double m = std::trunc(s * ScaleDenominator);
    if (m < 1 || m > std::numeric_limits<std::int16_t>::max()) return;

    form.ScaleBy(static_cast<int>(m), ScaleDenominator);

    // Plain list boxes only; the file, directory and data-aware lists are no ListBox and size
    // their lines by their fonts.
    for (platform::Control* control : controls)
        if (auto* list = dynamic_cast<platform::ListBox*>(control))
            list->SetItemHeight(static_cast<int>(std::trunc(list->ItemHeight() * s)));
}
