/*
 * Drives the replaceable time source: a function given to SetClock feeds both Now and Today until
 * an empty one puts the system clock back.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, TestsSetTheDayAndAnEmptySourceRestoresTheSystemClock) {
    const QDateTime fixed(QDate(2027, 1, 31), QTime(23, 59, 59));
    platform::SetClock([fixed] { return fixed; });
    EXPECT_EQ(platform::Now(), fixed);
    EXPECT_EQ(platform::Today(), QDate(2027, 1, 31));

    platform::SetClock({});
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = platform::Now();
    // secsTo counts whole seconds, so a tick between the two readings may give 1.
    EXPECT_LE(before.secsTo(now), 1);
    EXPECT_GE(before.secsTo(now), 0);
}

} // namespace
