#pragma once

#include "conversions.h"
#include "extended.h"
#include "fp_environment.h"

namespace calc {

// Extended arithmetic for the routines that answer 0 for any failure. The
// failures are the checked operations' own (extended.h): a text that is no
// number, an overflow, a division by zero, 0/0, the root of a number below
// zero. The first one marks the value failed and resets the floating-point
// environment, as the checked operation does before it throws; every later
// step on a failed value is skipped, so no text after a failing one is read.
// Nothing is thrown: unwinding costs thousands of instructions, and these
// routines meet many a text that is no number.
class Quiet {
public:
    // The operand text's value, or failed.
    static Quiet read(Text text, char16_t separator) {
        bool ok;
        const Extended v = readReal(text, separator, ok);
        return Quiet(v, ok);
    }
    // The text's value when this one has not failed, to be used in its place
    // where a formula reads its next operand; failed otherwise.
    Quiet then(Text text, char16_t separator) const {
        return ok_ ? read(text, separator) : Quiet();
    }
    static constexpr Quiet of(Extended v) { return Quiet(v); }

    friend Quiet operator+(Quiet a, Quiet b) {
        return a.ok_ && b.ok_ ? finite(addUnchecked(a.value_, b.value_)) : Quiet();
    }
    friend Quiet operator*(Quiet a, Quiet b) {
        return a.ok_ && b.ok_ ? finite(multiplyUnchecked(a.value_, b.value_)) : Quiet();
    }
    friend Quiet operator-(Quiet a, Quiet b) { return a + Quiet(-b.value_, b.ok_); }
    friend Quiet operator/(Quiet a, Quiet b) {
        if (!a.ok_ || !b.ok_) return Quiet();
        if (b.value_ == Extended()) [[unlikely]]
            return failed();
        return finite(divideUnchecked(a.value_, b.value_));
    }
    friend Quiet sqrt(Quiet a) {
        if (!a.ok_) return Quiet();
        if (a.value_ < Extended()) [[unlikely]]
            return failed();
        return Quiet(sqrt(a.value_));
    }

    // Rounded to double, or 0 when a step failed or the value lies beyond the
    // double range.
    double toDouble() const {
        if (!ok_) return 0.0;
        const double d = value_.toDoubleUnchecked();
        if (__builtin_isinf(d)) [[unlikely]] {
            resetFloatingPointEnvironment();
            return 0.0;
        }
        return d;
    }

private:
    constexpr Quiet() = default;
    explicit constexpr Quiet(Extended v, bool ok = true) : value_(v), ok_(ok) {}
    static Quiet failed() {
        resetFloatingPointEnvironment();
        return Quiet();
    }
    static Quiet finite(Extended r) { return r.isInfinite() ? failed() : Quiet(r); }

    Extended value_;
    bool ok_ = false;
};

}  // namespace calc
