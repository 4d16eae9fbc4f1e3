// The edges of the extended format, one case each, with the expected results
// as raw bits. In the x87 build these rows are checked against the unit
// itself; with the software number they hold it to the same answers on any
// processor, where no unit is there to compare with.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "errors.h"
#include "extended.h"

namespace softcheck {
namespace {

using calc::Extended;

// Unbiased powers of two are written as offsets from this, so kOne - 64 stands for 2^-64 and kOne
// + 63 for 2^63.
constexpr int kOne = 16383;  // the biased exponent of 1
// The explicit integer bit of a 64-bit significand. A value is significand * 2^(biased - 16383 -
// 63), so pos(kOne, kTop) is 1 and pos(kOne, kTop | 1) is the next number up, 1 + 2^-63.
constexpr std::uint64_t kTop = 1ull << 63;

// The cast keeps the low 16 bits and checks nothing, so an exponent expression in a row must stay
// within the 15-bit field; the sign travels apart from it.
Extended x(bool negative, int biased, std::uint64_t significand) {
    return Extended::fromBits(negative, static_cast<std::uint16_t>(biased), significand);
}
Extended pos(int biased, std::uint64_t significand) { return x(false, biased, significand); }
Extended neg(int biased, std::uint64_t significand) { return x(true, biased, significand); }
// Copies the bits instead of converting the number: binary64(1) is the smallest subnormal,
// 2^-1074, and not 1.0.
double binary64(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

enum class Failure { None, InvalidOp, ZeroDivide, Overflow };

// A result's bits (an extended number's sign and exponent in `top`; a
// double's or a truth value's in `bits`), or the failure instead.
struct Outcome {
    // For a failure the other two fields stay zero, both in the constants below and in what
    // computed() returns, so check() can compare all three fields without asking first whether the
    // case failed.
    Failure failure = Failure::None;
    std::uint16_t top = 0;
    std::uint64_t bits = 0;
};

// The sign goes above the 15-bit exponent: -1 gives top 0xBFFF and bits kTop. Expected values pass
// through here as well, so both sides of a comparison are read by the same accessors.
Outcome of(Extended r) {
    return {Failure::None,
            static_cast<std::uint16_t>((r.signBit() ? 0x8000 : 0) | r.biasedExponent()),
            r.significand()};
}
// Bits decide a double result because == cannot tell the zeros apart: 0.0 == -0.0 holds, yet their
// bits are 0 and 0x8000000000000000.
Outcome of(double d) {
    Outcome o;
    std::memcpy(&o.bits, &d, sizeof d);
    return o;
}
Outcome of(bool b) { return {Failure::None, 0, b}; }
const Outcome kInvalidOp{Failure::InvalidOp};
const Outcome kZeroDivide{Failure::ZeroDivide};
const Outcome kOverflow{Failure::Overflow};

// The operation under test is deferred until check() calls `run`, while `expected` is worked out
// as the table is built. A failing operation therefore becomes an outcome of its own case instead
// of ending the test during the table's setup.
struct Case {
    const char* name;
    std::function<Outcome()> run;
    Outcome expected;
};

// T has to be named by the caller, since a lambda does not match std::function<T()> in deduction;
// it also picks the overload of of(). Those overloads must be declared above this template,
// because argument-dependent lookup would not find them for double or bool.
template <class T>
std::function<Outcome()> computed(std::function<T()> op) {
    // The copy of op keeps the callable alive after the temporary in the table row is gone. An
    // exception of a type not caught here leaves run() and ends the whole table, not just its
    // case.
    return [op] {
        try {
            return of(op());
        } catch (const calc::EInvalidOp&) {
            return kInvalidOp;
        } catch (const calc::EZeroDivide&) {
            return kZeroDivide;
        } catch (const calc::EOverflow&) {
            return kOverflow;
        }
    };
}
using E = std::function<Extended()>;
using D = std::function<double()>;
using B = std::function<bool()>;

// Exponent field 0 has the same scale as field 1, so one subnormal unit is 2^(1 - 16383 - 63) =
// 2^-16445.
const Extended kSmallestSubnormal = pos(0, 1);
// 2^63 - 1 units, exactly one unit below the smallest normal's 2^63; the gradual underflow rows
// step across this border both ways.
const Extended kLargestSubnormal = pos(0, kTop - 1);
const Extended kSmallestNormal = pos(1, kTop);
// (2 - 2^-63) * 2^16383. Its last bit is worth 2^16320, and being all ones it is odd, so a tie
// goes upwards and carries out of the finite range.
const Extended kLargest = pos(0x7FFE, ~0ull);
const Extended kHalf = pos(kOne - 1, kTop);

// The EXPECT forms do not stop at a mismatch: the remaining fields and the later cases are still
// checked, and the trace says which case a message belongs to.
void check(const Case& c) {
    SCOPED_TRACE(c.name);
    const Outcome got = c.run();
    EXPECT_EQ(got.failure, c.expected.failure);
    EXPECT_EQ(got.top, c.expected.top) << std::hex << got.top << " " << c.expected.top;
    EXPECT_EQ(got.bits, c.expected.bits) << std::hex << got.bits << " " << c.expected.bits;
}

// The unit of 1 is 2^-63, but just below 1 it is 2^-64. That is why 2^-64 is a tie when added to 1
// and exact when subtracted, and why the tie below 1 needs 2^-65. The 2^-127 row fails if bits
// shifted out during alignment are forgotten instead of being kept as a sign that something
// non-zero lies below.
TEST(ExtendedEdges, SumsRoundOnceToEvenAndUnderflowGradually) {
    const Case cases[] = {
        {"1 + 2^-64 is a tie, to the even 1",
         computed<Extended>(E([] { return pos(kOne, kTop) + pos(kOne - 64, kTop); })),
         of(pos(kOne, kTop))},
        {"1 + 3 * 2^-65 is above the tie", computed<Extended>(E([] {
             // 1.5 * 2^-64 is three quarters of the unit of 1, so the sum goes up by one unit.
             return pos(kOne, kTop) + pos(kOne - 64, 0xC000000000000000u);
         })),
         of(pos(kOne, kTop | 1))},
        {"(1 + 2^-63) + 2^-64 is a tie, to the even neighbour above",
         computed<Extended>(E([] { return pos(kOne, kTop | 1) + pos(kOne - 64, kTop); })),
         of(pos(kOne, kTop | 2))},
        {"a tie decided by a bit far below: 1 + (2^-64 + 2^-127)",
         computed<Extended>(E([] { return pos(kOne, kTop) + pos(kOne - 64, kTop | 1); })),
         of(pos(kOne, kTop | 1))},
        {"1 - 2^-64 is exact, the largest number below 1",
         computed<Extended>(E([] { return pos(kOne, kTop) - pos(kOne - 64, kTop); })),
         of(pos(kOne - 1, ~0ull))},
        {"1 - 2^-65 is a tie below 1, to the even 1",
         computed<Extended>(E([] { return pos(kOne, kTop) - pos(kOne - 65, kTop); })),
         of(pos(kOne, kTop))},
        {"1 - 3 * 2^-66 is past the tie", computed<Extended>(E([] {
             // 1.5 * 2^-65 is three quarters of the unit below 1, so the nearest result is 1 -
             // 2^-64, all ones with the exponent one lower.
             return pos(kOne, kTop) - pos(kOne - 65, 0xC000000000000000u);
         })),
         of(pos(kOne - 1, ~0ull))},
        {"1 - 1 is +0", computed<Extended>(E([] { return pos(kOne, kTop) - pos(kOne, kTop); })),
         of(pos(0, 0))},
        {"-1 + 1 is +0", computed<Extended>(E([] { return neg(kOne, kTop) + pos(kOne, kTop); })),
         of(pos(0, 0))},
        {"-0 + -0 is -0", computed<Extended>(E([] { return neg(0, 0) + neg(0, 0); })),
         of(neg(0, 0))},
        {"-0 - +0 is -0", computed<Extended>(E([] { return neg(0, 0) - pos(0, 0); })),
         of(neg(0, 0))},
        {"largest subnormal + smallest subnormal is the smallest normal",
         computed<Extended>(E([] { return kLargestSubnormal + kSmallestSubnormal; })),
         of(kSmallestNormal)},
        {"smallest normal - smallest subnormal is the largest subnormal",
         computed<Extended>(E([] { return kSmallestNormal - kSmallestSubnormal; })),
         of(kLargestSubnormal)},
        {"largest + largest overflows", computed<Extended>(E([] { return kLargest + kLargest; })),
         kOverflow},
        {"largest + its last unit rounds up and overflows",
         computed<Extended>(E([] { return kLargest + pos(0x7FFE - 64, kTop); })), kOverflow},
        {"largest + less than half its unit stays",
         computed<Extended>(E([] { return kLargest + pos(0x7FFE - 65, ~0ull); })), of(kLargest)},
        {"a pseudo-denormal reads as the smallest normal's exponent",
         computed<Extended>(E([] { return neg(0, kTop | 5) + pos(0, 0); })), of(neg(1, kTop | 5))},
    };
    for (const Case& c : cases) check(c);
}

TEST(ExtendedEdges, ProductsAndQuotientsRoundIntoTheSubnormalRange) {
    const Case cases[] = {
        {"smallest normal * 1/2 is a subnormal, exactly",
         computed<Extended>(E([] { return kSmallestNormal * kHalf; })), of(pos(0, 1ull << 62))},
        {"smallest subnormal * 1/2 is a tie, to +0",
         computed<Extended>(E([] { return kSmallestSubnormal * kHalf; })), of(pos(0, 0))},
        {"-smallest subnormal * 1/2 is a tie, to -0",
         computed<Extended>(E([] { return -kSmallestSubnormal * kHalf; })), of(neg(0, 0))},
        {"3 subnormal units * 1/2 is a tie, to the even 2 units",
         computed<Extended>(E([] { return pos(0, 3) * kHalf; })), of(pos(0, 2))},
        {"5 subnormal units / 2 is a tie, to the even 2 units",
         computed<Extended>(E([] { return pos(0, 5) / pos(kOne + 1, kTop); })), of(pos(0, 2))},
        {"(2 - 2^-63) * (1 + 2^-63) just fits below 2",
         computed<Extended>(E([] { return pos(kOne, ~0ull) * pos(kOne, kTop | 1); })),
         of(pos(kOne + 1, kTop))},
        {"largest * 2 overflows",
         computed<Extended>(E([] { return kLargest * pos(kOne + 1, kTop); })), kOverflow},
        {"largest / (1/2) overflows", computed<Extended>(E([] { return kLargest / kHalf; })),
         kOverflow},
        {"1/3",
         computed<Extended>(E([] { return pos(kOne, kTop) / pos(kOne + 1, 0xC000000000000000u); })),
         of(pos(kOne - 2, 0xAAAAAAAAAAAAAAABu))},
        {"-1 / 3",
         computed<Extended>(E([] { return neg(kOne, kTop) / pos(kOne + 1, 0xC000000000000000u); })),
         of(neg(kOne - 2, 0xAAAAAAAAAAAAAAABu))},
        {"+0 / -5 is -0",
         computed<Extended>(E([] { return pos(0, 0) / neg(kOne + 2, 0xA000000000000000u); })),
         of(neg(0, 0))},
        {"1 / +0 fails", computed<Extended>(E([] { return pos(kOne, kTop) / pos(0, 0); })),
         kZeroDivide},
        {"subnormal / -0 fails",
         computed<Extended>(E([] { return kSmallestSubnormal / neg(0, 0); })), kZeroDivide},
        {"-0 / +0 fails", computed<Extended>(E([] { return neg(0, 0) / pos(0, 0); })), kInvalidOp},
        {"+0 * -largest is -0", computed<Extended>(E([] { return pos(0, 0) * -kLargest; })),
         of(neg(0, 0))},
    };
    for (const Case& c : cases) check(c);
}

// An odd exponent leaves a factor of sqrt 2 in the significand. So 2^1 and 2^-16445 share the same
// root bits, the second with exponent -8223, as -8222.5 = -8223 + 1/2. In the exact row the unit
// is 1, so the significand is the integer (2^32 - 1)^2 itself, and its root is moved up by 32
// bits. The sign bit alone must not decide a failure, since -0 has a root and a negative subnormal
// has none.
TEST(ExtendedEdges, SquareRoots) {
    const Case cases[] = {
        {"sqrt 2", computed<Extended>(E([] { return sqrt(pos(kOne + 1, kTop)); })),
         of(pos(kOne, 0xB504F333F9DE6484u))},
        {"sqrt of (2^32 - 1)^2 is exact",
         computed<Extended>(E([] { return sqrt(pos(kOne + 63, 0xFFFFFFFE00000001u)); })),
         of(pos(kOne + 31, 0xFFFFFFFF00000000u))},
        {"sqrt of the smallest subnormal, 2^-8222.5",
         computed<Extended>(E([] { return sqrt(kSmallestSubnormal); })),
         of(pos(kOne - 8223, 0xB504F333F9DE6484u))},
        {"sqrt -0 is -0", computed<Extended>(E([] { return sqrt(neg(0, 0)); })), of(neg(0, 0))},
        {"sqrt of a negative subnormal fails",
         computed<Extended>(E([] { return sqrt(-kSmallestSubnormal); })), kInvalidOp},
    };
    for (const Case& c : cases) check(c);
}

// A normal double keeps 53 of the 64 bits, so 1 << 10 is half of its unit 1 << 11, and 3 << 10 is
// one and a half. Below 2^-1022 the double's unit stays at 2^-1074 and more bits drop: at 2^-1023
// it is twelve, so the low 0x800 is a tie, and the carry makes the smallest normal. For integers,
// exponent kOne + 62 leaves one fraction bit and kOne + 63 leaves none, so 2^64 - 1 cannot change.
TEST(ExtendedEdges, RoundingToDoubleAndToIntegers) {
    const Case cases[] = {
        {"1 + 2^-53 is a tie, to 1",
         computed<double>(D([] { return pos(kOne, kTop | 1ull << 10).toDouble(); })),
         of(binary64(0x3FF0000000000000u))},
        {"1 + 3 * 2^-53 is a tie, to the even 1 + 2^-51",
         computed<double>(D([] { return pos(kOne, kTop | 3ull << 10).toDouble(); })),
         of(binary64(0x3FF0000000000002u))},
        {"(2 - 2^-53) * 2^1023 overflows",
         computed<double>(D([] { return pos(kOne + 1023, 0xFFFFFFFFFFFFFC00u).toDouble(); })),
         kOverflow},
        {"just below it is the largest double",
         computed<double>(D([] { return neg(kOne + 1023, 0xFFFFFFFFFFFFFBFFu).toDouble(); })),
         of(binary64(0xFFEFFFFFFFFFFFFFu))},
        {"2^-1075 is a tie, to +0",
         computed<double>(D([] { return pos(kOne - 1075, kTop).toDouble(); })), of(binary64(0))},
        {"3 * 2^-1075 is a tie, to the even 2^-1073",
         computed<double>(D([] { return pos(kOne - 1074, 0xC000000000000000u).toDouble(); })),
         of(binary64(2))},
        {"largest double subnormal + half its unit rounds up to the smallest normal",
         computed<double>(D([] { return pos(kOne - 1023, 0xFFFFFFFFFFFFF800u).toDouble(); })),
         of(binary64(0x0010000000000000u))},
        {"an extended subnormal is -0 as a double",
         computed<double>(D([] { return -kLargestSubnormal.toDouble(); })),
         of(binary64(0x8000000000000000u))},
        {"2.5 to 2",
         computed<Extended>(E([] { return pos(kOne + 1, 0xA000000000000000u).roundToInteger(); })),
         of(pos(kOne + 1, kTop))},
        {"3.5 to 4",
         computed<Extended>(E([] { return pos(kOne + 1, 0xE000000000000000u).roundToInteger(); })),
         of(pos(kOne + 2, kTop))},
        {"-0.5 to -0", computed<Extended>(E([] { return -kHalf.roundToInteger(); })),
         of(neg(0, 0))},
        {"just above 1/2 to 1",
         computed<Extended>(E([] { return pos(kOne - 1, kTop | 1).roundToInteger(); })),
         of(pos(kOne, kTop))},
        {"a subnormal to +0",
         computed<Extended>(E([] { return kLargestSubnormal.roundToInteger(); })), of(pos(0, 0))},
        {"2^62 + 1/2 to 2^62",
         computed<Extended>(E([] { return pos(kOne + 62, kTop | 1).roundToInteger(); })),
         of(pos(kOne + 62, kTop))},
        {"2^62 + 3/2 to 2^62 + 2",
         computed<Extended>(E([] { return pos(kOne + 62, kTop | 3).roundToInteger(); })),
         of(pos(kOne + 62, kTop | 4))},
        {"2^64 - 1 stays",
         computed<Extended>(E([] { return pos(kOne + 63, ~0ull).roundToInteger(); })),
         of(pos(kOne + 63, ~0ull))},
    };
    for (const Case& c : cases) check(c);
}

// The magnitude of the smallest integer, 2^63, does not fit in int64_t, so it has to be formed
// unsigned. 2^63 - 1 has 63 bits and moves up by one to set the top bit, which gives the final E.
// The comparison rows rule out comparing raw encodings: zeros of either sign are equal, two
// encodings of one value are equal, and among negatives the larger magnitude is the smaller
// number.
TEST(ExtendedEdges, ConversionsAndComparisons) {
    using Limits = std::numeric_limits<std::int64_t>;
    const Case cases[] = {
        {"-2^63 from an integer",
         computed<Extended>(E([] { return Extended::fromInteger(Limits::min()); })),
         of(neg(kOne + 63, kTop))},
        {"2^63 - 1 from an integer",
         computed<Extended>(E([] { return Extended::fromInteger(Limits::max()); })),
         of(pos(kOne + 62, 0xFFFFFFFFFFFFFFFEu))},
        {"0 from an integer is +0", computed<Extended>(E([] { return Extended::fromInteger(0); })),
         of(pos(0, 0))},
        {"the smallest double subnormal",
         computed<Extended>(E([] { return Extended::fromDouble(binary64(1)); })),
         of(pos(kOne - 1074, kTop))},
        {"-0.0 from a double",
         computed<Extended>(E([] { return Extended::fromDouble(binary64(1ull << 63)); })),
         of(neg(0, 0))},
        {"the largest double",
         computed<Extended>(E([] { return Extended::fromDouble(binary64(0x7FEFFFFFFFFFFFFFu)); })),
         of(pos(kOne + 1023, 0xFFFFFFFFFFFFF800u))},
        {"+0 == -0", computed<bool>(B([] { return pos(0, 0) == neg(0, 0); })), of(true)},
        {"-0 < +0 is false", computed<bool>(B([] { return neg(0, 0) < pos(0, 0); })), of(false)},
        {"a pseudo-denormal == the normal it stands for",
         computed<bool>(B([] { return pos(0, kTop | 9) == pos(1, kTop | 9); })), of(true)},
        {"largest subnormal < smallest normal",
         computed<bool>(B([] { return kLargestSubnormal < kSmallestNormal; })), of(true)},
        {"-smallest subnormal < -0",
         computed<bool>(B([] { return -kSmallestSubnormal < neg(0, 0); })), of(true)},
        {"-1 < -2 is false",
         computed<bool>(B([] { return neg(kOne, kTop) < neg(kOne + 1, kTop); })), of(false)},
    };
    for (const Case& c : cases) check(c);
}

}  // namespace
}  // namespace softcheck
