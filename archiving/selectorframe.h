#pragma once

// What the three selectors share: each lies inside the archive window as a child window, which
// has no frame of its own, so it draws its caption strip above its client area itself.

#include <QString>

class QWidget;

namespace platform {
class Form;
class Table;
} // namespace platform

inline constexpr int SelectorTitleHeight = 20;

// Sizes the selector to its design client size plus the caption strip, places the strip, and
// returns the client area in which the selector's controls lie at their design positions.
QWidget* PlaceSelectorClient(platform::Form& selector, const QString& caption, int width, int height);

// Centres the selector in the window that holds it (the screen centre of a child window).
void CentreInParent(platform::Form& selector);

// Posts the selector's caption table when an edit of a caption is in progress.
void PostIfEditing(platform::Table& table);
