#pragma once

// Shared between the window layer's own files; not for windows.

#include "platform/ui/uitypes.h"

#include <QChar>
#include <Qt>

class QKeyEvent;
class QWidget;

namespace platform {

class Control;
class Form;

namespace detail {

// Set on a form's widget once the form is being destroyed: by then it is no Form any more, and
// its controls must not take the window around it for their form.
inline constexpr const char* kFormDestroyedProperty = "_platform_form_destroyed";

Word VirtualKey(const QKeyEvent* event);
ShiftState KeyShift(Qt::KeyboardModifiers modifiers);
// The accelerator letter of a caption ("S&peichern" gives 'p'); a null QChar when it has none.
QChar Mnemonic(const QString& caption);
QString StripMnemonic(const QString& caption);
// Enter presses the focused button, else the form's default button; Esc its cancel button.
bool FormDialogKey(Form* form, Control* focused, Word key, ShiftState shift);
// Finds (and with execute, runs) the control of form whose caption marks letter.
bool FormAccelerator(Form* form, QChar letter, bool execute);
// True when a key event arriving at receiver was passed up from a focused child.
bool PropagatedFromChild(const QWidget* receiver);
// The modal showing of a form as the dialog service runs it: the script's step, or the real loop.
TModalResult RunModalForm(Form& form);
// Does what a control's accelerator does: clicks a button, toggles a check box, focuses.
void RunAccelerator(Control* control);
// Waits until window is the active window, for a bounded time; false when it did not become it.
bool ActivateAndWait(QWidget* window);

} // namespace detail
} // namespace platform
