#pragma once

#include <functional>

namespace platform {
class Form;
}

// The height of the strip at the bottom of the main window's client area that its status panels
// cover (its ClientHeight − Panel3.Top). The main window installs the measure when it is created
// and removes it when it goes; without one the strip counts as empty.
using StatusStripMeasure = std::function<int()>;
void SetStatusStripMeasure(StatusStripMeasure measure);
int StatusStripHeight();

// Scales a module window once, when it is created, so that its controls fill the main window's
// MDI client area and leave the status strip and 5 pixels above it free. Only the controls placed
// directly on the form are measured, hidden ones too. A layout that cannot be scaled usefully
// (no free client area, or a factor of 32.768 or more) stays at its design size.
void ScaleForm(platform::Form& form);
// The same with the strip given, for windows measured against another frame.
void ScaleForm(platform::Form& form, int statusStrip);
