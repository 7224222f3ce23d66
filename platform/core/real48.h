#pragma once

namespace platform {

// The 6-byte real: a value rounded to a 40-bit mantissa (39 stored bits plus the hidden one) whenever
// it is stored; calculations run in long double.
class Real48 {
public:
    Real48() = default;
    Real48(long double value) : value_(Round(value)) {} // NOLINT: stores like an assignment
    operator long double() const { return value_; }      // NOLINT
    static long double Round(long double value);

private:
    long double value_ = 0;
};

} // namespace platform
