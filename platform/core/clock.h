#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

namespace platform {

// The one place the system reads the date and time from: order numbers and stamps are per day,
// and tests set the day they run on.
QDateTime Now();
QDate Today();

// Replaces the system clock; an empty function restores it.
using ClockSource = std::function<QDateTime()>;
void SetClock(ClockSource source);

} // namespace platform
