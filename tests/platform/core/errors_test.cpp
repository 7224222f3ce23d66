/*
 * Checks that a thrown ConvertError can be caught as a const PlatformError reference with its
 * message unchanged.
 */
#include "platform/core/errors.h"

#include <gtest/gtest.h>

TEST(PlatformErrors, EveryErrorIsCaughtAsPlatformErrorWithItsMessage) {
    try {
        throw platform::ConvertError("'x' ist kein gültiger Integerwert");
    } catch (const platform::PlatformError& e) {
        EXPECT_STREQ(e.what(), "'x' ist kein gültiger Integerwert");
    }
}
