#include "platform/core/real48.h"

#include "platform/core/errors.h"

#include <cmath>

namespace platform {

namespace {

constexpr int kMantissaBits = 40; // 39 stored bits and the hidden one
// The stored exponent byte runs from 1 to 255 with a bias of 129; 0 means zero.
constexpr int kMinExponent = 1 - 129;   // smallest magnitude: 2^-128
constexpr int kMaxExponent = 255 - 129; // largest magnitude: just below 2^127

} // namespace

long double Real48::Round(long double value) {
    if (std::isnan(value)) throw PlatformError("Ungültige Gleitkommaoperation");
    if (std::isinf(value)) throw PlatformError("Gleitkommaüberlauf");
    if (value == 0) return 0;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
    // Round to nearest, a tie away from zero: the half unit is added to the magnitude and the
    // rest cut off, as the 6-byte real conversion of the run-time library did.
    const long double scaled = std::floor(std::ldexp(fraction, kMantissaBits) + 0.5L);
    long double magnitude = std::ldexp(scaled, exponent - kMantissaBits);
    if (magnitude >= std::ldexp(1.0L, kMaxExponent + 1)) throw PlatformError("Gleitkommaüberlauf");
    if (magnitude < std::ldexp(1.0L, kMinExponent)) magnitude = 0; // underflow gives zero
    return std::signbit(value) && magnitude != 0 ? -magnitude : magnitude;
}

} // namespace platform
