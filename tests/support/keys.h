#pragma once

#include "platform/ui/dialogs.h"

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace testsupport {

// Shows a window (a form's frame for a form) and waits until it is the active window, so that
// focus and keys behave as for a user. Returns false when it did not become active in time.
bool ShowAndActivate(QWidget* window);

// The widget that has the keyboard focus now.
QWidget* Focused();

// Key events go to the focused widget, as a user's keys do.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types text one key per character (umlauts, ß and € included).
void TypeText(const QString& text);
// Puts the focus on widget first (as a click would, with its focus change), then types.
void TypeInto(QWidget* widget, const QString& text);

// Opens a menu of the menu bar by its Alt letter, as a user does, then takes the entry of that
// menu by its letter. False when no menu opened.
bool ChooseFromMenu(Qt::Key menuLetter, Qt::Key entryLetter);

// Left button at a point of widget (default: its centre); lists, memos and grids take it in
// their viewport, the point given in the widget's own coordinates.
void Click(QWidget* widget, QPoint at = QPoint(-1, -1));
void DoubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));

// A dialog script whose mismatches fail the running test (ADD_FAILURE).
class ScriptedDialogs : public platform::DialogScript {
public:
    ScriptedDialogs();
};

} // namespace testsupport
