/*
 * Tests the rounding of long double values to a 40-bit mantissa and the Real48 type that stores
 * them. Round keeps values that fit, takes others to the nearest, turns tiny ones into zero and
 * raises an error above the range. The comparisons are exact, so expected values are built from
 * powers of two and integers, without decimal rounding.
 */
#include "platform/core/errors.h"
#include "platform/core/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::Real48;

TEST(Real48, ValuesThatFitFortyBitsStayAsTheyAre) {
    // The last two rows lie near the ends of the range: 2^-128, where 2^-130 already becomes zero,
    // and the largest 40-bit value below 2^127.
    const long double rows[] = {0,
                                1,
                                -1,
                                0.5L,
                                27,
                                3.5L,
                                -1234567.25L,
                                1e10L,
                                1099511627775.0L, // 2^40 - 1, every mantissa bit set
                                std::ldexp(1.0L, -128),
                                std::ldexp(2.0L - std::ldexp(1.0L, -39), 126)};
    for (long double value : rows) {
        SCOPED_TRACE(static_cast<double>(value));
        EXPECT_EQ(Real48::Round(value), value);
    }
}

TEST(Real48, OtherValuesGoToTheNearestFortyBitMantissa) {
    // Expected values from whole-number arithmetic: the nearest integer to value × 2^k, with k
    // chosen so that the integer has 40 bits.
    const long long tenth = (1LL << 43) / 10 + (((1LL << 43) % 10) * 2 >= 10 ? 1 : 0);
    // Doubling the remainder decides the rounding: 2^41 / 3 leaves 2, and 4 >= 3 adds one. For the
    // price below, the remainder is 32, and 64 < 100 adds nothing.
    const long long third = (1LL << 41) / 3 + (((1LL << 41) % 3) * 2 >= 3 ? 1 : 0);
    const long long price = 1999 * (1LL << 35) / 100 + ((1999 * (1LL << 35) % 100) * 2 >= 100 ? 1 : 0);
    // The row just below a tie needs a long double of at least 63 mantissa bits. A 53-bit double
    // would round its value to the tie itself.
    const struct {
        const char* name;
        long double value;
        long double rounded;
    } rows[] = {
        {"0.1", 0.1L, std::ldexp(static_cast<long double>(tenth), -43)},
        {"-0.1", -0.1L, -std::ldexp(static_cast<long double>(tenth), -43)},
        {"one third", 1.0L / 3, std::ldexp(static_cast<long double>(third), -41)},
        {"19.99", 19.99L, std::ldexp(static_cast<long double>(price), -35)},
        // A tie goes away from zero, as the run-time library's conversion added half a unit.
        {"tie above one", 1 + std::ldexp(1.0L, -40), 1 + std::ldexp(1.0L, -39)},
        {"tie below minus one", -1 - std::ldexp(1.0L, -40), -1 - std::ldexp(1.0L, -39)},
        {"just below a tie", 1 + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -62), 1},
        {"rounding up to the next power of two", 2 - std::ldexp(1.0L, -41), 2},
        {"too small for the exponent", std::ldexp(1.0L, -130), 0},
    };
    // 2^43 is 8796093022208, so a tenth of it is 879609302220.8, which rounds up.
    ASSERT_EQ(tenth, 879609302221LL);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Real48::Round(row.value), row.rounded);
    }
}

TEST(Real48, AValueBeyondTheRangeRaisesAnOverflow) {
    const long double rows[] = {1e39L, -1e39L, std::ldexp(1.0L, 127),
                                std::ldexp(2.0L - std::ldexp(1.0L, -41), 126), // rounds up to 2^127
                                std::numeric_limits<long double>::infinity()};
    for (long double value : rows) {
        SCOPED_TRACE(static_cast<double>(value));
        // The range has to be checked after rounding: the fourth value is below 2^127 and only
        // reaches it through the carry.
        EXPECT_THROW(Real48::Round(value), platform::PlatformError);
    }
}

TEST(Real48, StoringRoundsAndCalculatingRunsInLongDouble) {
    const Real48 quantity = 0.1L;
    EXPECT_EQ(static_cast<long double>(quantity), Real48::Round(0.1L));
    // The product of two stored values is exact in long double until it is stored again.
    const long double product = quantity * quantity;
    EXPECT_EQ(product, Real48::Round(0.1L) * Real48::Round(0.1L));
    // The difference shows that the product still has more than 40 mantissa bits, so multiplying
    // does not round to the stored form.
    EXPECT_NE(product, Real48::Round(product));
    const Real48 stored = product;
    EXPECT_EQ(static_cast<long double>(stored), Real48::Round(product));
}

} // namespace
