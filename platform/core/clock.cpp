/*
 * Routes each reading of the time through one replaceable function, with the system clock as
 * fallback.
 */
#include "platform/core/clock.h"

#include <utility>

namespace platform {

namespace {
ClockSource clockSource;
}

QDateTime Now() { return clockSource ? clockSource() : QDateTime::currentDateTime(); }

QDate Today() { return Now().date(); }

void SetClock(ClockSource source) { clockSource = std::move(source); }

} // namespace platform
