#pragma once

// What the benchmarks that drive windows share.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace benchsupport {

// A key pressed and released on target, as the user's key reaches the focused widget.
inline void SendKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace benchsupport
