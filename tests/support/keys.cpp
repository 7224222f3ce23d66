/*
 * Drives windows in tests with synthetic keys and mouse clicks. A window is first shown and made
 * active; after that keys go to whatever holds the focus at that moment, looked up anew for each
 * key because a key may move the focus or close a window. Clicks are translated to the widget that
 * really receives them. When no widget can take a key, the running test fails instead of the key
 * getting lost silently.
 */
#include "tests/support/keys.h"

#include "platform/ui/control.h"
#include "platform/ui/form.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// A form is shown inside a host widget, so the window to activate is the host's, not the form's
// own.
QWidget* WindowOf(QWidget* widget) {
    if (auto* form = qobject_cast<platform::Form*>(widget)) return form->Host()->window();
    return widget->window();
}

// Falls back to the active window when no widget has the focus; null when there is neither.
QWidget* Target() {
    QWidget* focus = QApplication::focusWidget();
    if (focus) return focus;
    return QApplication::activeWindow();
}

// Qt's key code for a character typed on a German keyboard, so handlers see the key they expect.
int KeyOf(QChar c) {
    // Qt's codes for A to Z and 0 to 9 equal the ASCII codes of the capitals and digits: "a" and
    // "A" both give 0x41, which is Qt::Key_A.
    const char16_t u = c.toUpper().unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return u;
    switch (c.unicode()) {
    case u' ': return Qt::Key_Space;
    case u'ä': case u'Ä': return Qt::Key_Adiaeresis;
    case u'ö': case u'Ö': return Qt::Key_Odiaeresis;
    case u'ü': case u'Ü': return Qt::Key_Udiaeresis;
    case u'ß': return Qt::Key_ssharp;
    // Other ASCII characters are their own key code, such as "." with 0x2E. The rest, the euro
    // sign for one, has no code here and reaches the widget through the event's text alone.
    default: return c.unicode() < 0x80 ? int(c.unicode()) : int(Qt::Key_unknown);
    }
}

} // namespace

bool ShowAndActivate(QWidget* window) {
    QWidget* top = WindowOf(window);
    if (auto* form = qobject_cast<platform::Form*>(window)) form->Show();
    else top->show();
    top->activateWindow();
    return QTest::qWaitForWindowActive(top, 5000);
}

QWidget* Focused() { return QApplication::focusWidget(); }

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = Target();
    if (!target) {
        ADD_FAILURE() << "No widget has the focus for key " << key;
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

void TypeText(const QString& text) {
    for (QChar c : text) {
        QWidget* target = Target();
        if (!target) {
            ADD_FAILURE() << "No widget has the focus for typing";
            return;
        }
        // Shift goes with capital letters; a sign such as "%" is sent without it, unlike on a real
        // keyboard.
        const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        const int key = KeyOf(c);
        QTest::sendKeyEvent(QTest::Press, target, static_cast<Qt::Key>(key), QString(c), modifiers);
        // The press may have moved the focus or deleted the widget, so the old pointer must not be
        // used for the release. Without a target left, the release is dropped.
        target = Target();
        if (target) QTest::sendKeyEvent(QTest::Release, target, static_cast<Qt::Key>(key), QString(c), modifiers);
    }
}

void TypeInto(QWidget* widget, const QString& text) {
    if (platform::Control* control = platform::Control::Of(widget)) control->SetFocus();
    else widget->setFocus(Qt::OtherFocusReason);
    // Lets what the focus change has posted run before the first character arrives.
    QCoreApplication::processEvents();
    TypeText(text);
}

bool ChooseFromMenu(Qt::Key menuLetter, Qt::Key entryLetter) {
    // Remembered before the menu opens, because the popup may become the active window.
    QWidget* window = QApplication::activeWindow();
    PressKey(menuLetter, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu) return false;
    QTest::keyClick(menu, entryLetter);
    QCoreApplication::processEvents();
    // The offscreen platform leaves the closed menu active; a window manager activates the window
    // again that the menu belongs to.
    if (window && window->isVisible() && QApplication::activeWindow() != window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window, 5000);
    }
    return true;
}

namespace {

// A list, memo or grid takes its clicks in its viewport.
QWidget* MouseTarget(QWidget* widget, QPoint& at) {
    // A negative x asks for the centre, whatever y is: (49, 19) for a widget of 100 by 40. The
    // point is changed in place, so callers must use it after this call.
    if (at.x() < 0) at = widget->rect().center();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        // With a viewport that starts at (2, 2), for example, the point (10, 10) of the widget
        // becomes (8, 8).
        at = area->viewport()->mapFrom(widget, at);
        return area->viewport();
    }
    return widget;
}

} // namespace

void Click(QWidget* widget, QPoint at) {
    QWidget* target = MouseTarget(widget, at);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
}

void DoubleClick(QWidget* widget, QPoint at) {
    QWidget* target = MouseTarget(widget, at);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
}

ScriptedDialogs::ScriptedDialogs()
    : platform::DialogScript([](const QString& message) { ADD_FAILURE() << message.toStdString(); }) {
    // A prompt after the script is gone fails the test the same way.
    SetDefaultFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
}

} // namespace testsupport
