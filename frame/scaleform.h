#pragma once

namespace platform {
class Form;
}

// The height of the strip at the bottom of the main window's client area that its status panels
// cover, as the main window measures it; without a main window the strip counts as empty.
int StatusStripHeight();

// Scales a module window once, when it is created, so that its controls fill the main window's
// MDI client area and leave the status strip and 5 pixels above it free. Only the controls placed
// directly on the form are measured, hidden ones too. A layout that cannot be scaled usefully
// (no free client area, or a factor of 32.768 or more) stays at its design size.
void ScaleForm(platform::Form& form);
// The same with the strip given, for windows measured against another frame.
void ScaleForm(platform::Form& form, int statusStrip);
