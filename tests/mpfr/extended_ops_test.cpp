// Every operation of calc::Extended against MPFR at 64 bits with the x87
// exponent range and gradual underflow (53 bits and the double range for
// toDouble), on random operands built from raw bits.
#include <gtest/gtest.h>

#include <bit>
#include <utility>

#include "extended.h"
#include "mismatch_log.h"
#include "mpfr_format.h"
#include "operand_source.h"
#include "outcome.h"

namespace xcheck {
namespace {

using calc::Extended;

// The explicit leading bit of the 64-bit significand. Alone, it stands for 1.0 times the power of
// two that the exponent gives.
constexpr std::uint64_t kTop = 1ull << 63;
// A biased exponent e scales the significand, read as 1.xxx, by 2^(e - 16383).
constexpr int kBias = 16383;

// The numeric order matters: the values 0 to 3 offset the random seed and index the names in
// opName.
enum class BinaryOp { Add, Subtract, Multiply, Divide };

const char* symbol(BinaryOp op) {
    switch (op) {
        case BinaryOp::Add: return "+";
        case BinaryOp::Subtract: return "-";
        case BinaryOp::Multiply: return "*";
        case BinaryOp::Divide: return "/";
    }
    return "?";
}

// The operator runs inside attempt, so a failure comes back as an Outcome that can be compared
// with the reference instead of ending the test.
Outcome<Extended> computed(BinaryOp op, Extended a, Extended b) {
    return attempt([&] {
        switch (op) {
            case BinaryOp::Add: return a + b;
            case BinaryOp::Subtract: return a - b;
            case BinaryOp::Multiply: return a * b;
            case BinaryOp::Divide: return a / b;
        }
        return Extended();
    });
}

// Completes an MPFR result that was rounded to r's precision but not yet held to the format's
// exponent range. The ternary value says on which side of the exact result r lies; rounding r
// again to the fewer bits of a subnormal needs it, or a value could be rounded twice.
Outcome<Extended> fitted(mpfr_ptr r, int ternary) {
    if (!fitToFormat(r, ternary, kExtendedFormat)) return {Failure::Overflow, {}, {}};
    return {Failure::None, extendedOf(r), {}};
}

// The expected outcome for computed. Each case does the operation in MPFR, rounding to nearest
// with ties to even, and passes the result with its ternary value to fitted.
Outcome<Extended> reference(BinaryOp op, Extended a, Extended b) {
    Real x, y, r;
    setExtended(x, a);
    setExtended(y, b);
    switch (op) {
        case BinaryOp::Add: return fitted(r, mpfr_add(r, x, y, MPFR_RNDN));
        case BinaryOp::Subtract: return fitted(r, mpfr_sub(r, x, y, MPFR_RNDN));
        case BinaryOp::Multiply: return fitted(r, mpfr_mul(r, x, y, MPFR_RNDN));
        case BinaryOp::Divide:
            // MPFR would return a NaN or an infinity here, while calc::Extended is expected to
            // report a failure, so a zero divisor is settled first: 0/0 is InvalidOp, anything
            // else over zero is ZeroDivide.
            if (mpfr_zero_p(y))
                return {mpfr_zero_p(x) ? Failure::InvalidOp : Failure::ZeroDivide, {}, {}};
            return fitted(r, mpfr_div(r, x, y, MPFR_RNDN));
    }
    return {};
}

// An odd number of a and b bits whose product fits in 64 bits, normalised.
std::uint64_t normalised(std::uint64_t n) { return n << __builtin_clzll(n); }

// Starts from two random operands and then, for draws 0 to 6, bends them towards a place where
// rounding or range handling is hard; 7 to 9 leave them as drawn. The initial draws are separate
// statements, so their order is fixed and a seed gives the same operands with every compiler.
std::pair<Extended, Extended> operandsFor(BinaryOp op, OperandSource& src) {
    const bool na = src.chance(50);
    const bool nb = src.chance(50);
    int ea = src.biasedExponent();
    std::uint64_t sa = src.significand();
    int eb = src.biasedExponent();
    std::uint64_t sb = src.significand();
    switch (src.between(0, 9)) {
        case 0:
        case 1: {
            // b's bits below a's last place a near half of that place: the
            // ties of + and -.
            const int d = static_cast<int>(src.between(1, 64));
            // With b's exponent d lower, exactly its d lowest bits fall below a's last place, and
            // these are what withHalfTail sets near a half. At d = 64 all of b lies below that
            // place.
            eb = ea - d;
            sb = src.withHalfTail(sb, d);
            break;
        }
        case 2: {
            // Results at the edges of the range.
            const int target = src.chance(50) ? static_cast<int>(src.between(32690, 32770))
                                              : static_cast<int>(src.between(-70, 70));
            if (op == BinaryOp::Multiply) {
                // A product has the biased exponent ea + eb - 16383, give or take the normalising
                // step, and this solves that for eb: ea = 16383 and target 32767 give eb = 32767.
                eb = target - ea + kBias;
            } else if (op == BinaryOp::Divide) {
                // The same for a quotient, whose exponent is ea - eb + 16383: ea = 100 and target
                // 10 give eb = 16473.
                eb = ea - target + kBias;
            } else {
                // A sum stays close to its larger operand, so a itself goes to the edge and b at
                // most three binary places below it, near enough for a carry or borrow to cross
                // the edge.
                ea = target;
                eb = target - static_cast<int>(src.between(0, 3));
            }
            break;
        }
        case 3:
            // Powers of two and small integers: exact halves among subnormal
            // products and quotients.
            sb = src.chance(50) ? kTop : src.oddOfWidth(static_cast<int>(src.between(2, 4)));
            // b stays within 2^70 of 1 in either direction while a sits at the bottom of the
            // range, so products and quotients land among the subnormals or just above them.
            eb = kBias + static_cast<int>(src.between(-70, 70));
            ea = static_cast<int>(src.between(-70, 140));
            break;
        case 4: {
            const int wa = static_cast<int>(src.between(2, 63));
            if (op == BinaryOp::Divide) {
                // An exact quotient.
                const std::uint64_t b = src.oddOfWidth(64 - wa) >> wa;
                // b has 64 - wa bits and q has wa, so b * q fits in 64 bits without wrapping, and
                // dividing that product by b must give q with no remainder.
                const std::uint64_t q = src.oddOfWidth(wa) >> (64 - wa);
                sb = normalised(b);
                sa = normalised(b * q);
            } else if (op == BinaryOp::Multiply) {
                // Odd factors whose product has 65 bits: an exact half.
                const int wb = std::min(64, 65 - wa + static_cast<int>(src.between(0, 1)));
                // Factors of wa and wb bits have a product of wa + wb bits or one less: for wa =
                // 10, wb = 55 gives 64 or 65 bits and wb = 56 gives 65 or 66. In a 65-bit product
                // the last bit, being odd, is exactly half a unit of the 64 that are kept.
                sa = src.oddOfWidth(wa);
                sb = src.oddOfWidth(wb);
            } else {
                // Near cancellation.
                eb = ea;
                // A shift by n leaves the top n bits of both significands equal, so when the signs
                // make the operands cancel, up to 63 leading bits vanish and the result has to be
                // normalised again.
                sb = sa ^ (src.bits() >> src.between(1, 63));
                sb |= kTop;
            }
            break;
        }
        case 5:
            // The two zeros are drawn independently and keep their random signs, so 0/0, x/0, 0/x
            // and sums of zeros with equal or opposite signs all get a chance.
            if (src.chance(50)) sa = 0;
            if (src.chance(60)) sb = 0;
            break;
        case 6:
            // Equal magnitudes give exact zeros from + and -, where the sign of the result is what
            // matters, and quotients of exactly 1 or -1.
            eb = ea;
            sb = sa;
            break;
        default: break;
    }
    return {OperandSource::make(na, ea, sa), OperandSource::make(nb, eb, sb)};
}

// Once the failures agree, the values count only if there was none, since a failed outcome carries
// no meaningful value.
bool same(const Outcome<Extended>& a, const Outcome<Extended>& b) {
    return a.failure == b.failure && (a.failure != Failure::None || sameBits(a.value, b.value));
}

std::string describeOutcome(const Outcome<Extended>& o) {
    return o.failure == Failure::None ? describe(o.value) : name(o.failure);
}

class BinaryOperation : public testing::TestWithParam<BinaryOp> {};

TEST_P(BinaryOperation, MatchesMpfrBitForBit) {
    const BinaryOp op = GetParam();
    // Each operation adds its own number, 0 to 3, and the other random tests here add 10 to 12, so
    // no two of them start from the same seed.
    OperandSource src(testSeed() + static_cast<std::uint64_t>(op));
    MismatchLog log;
    for (int i = 0; i < 300000; ++i) {
        const auto [a, b] = operandsFor(op, src);
        const Outcome<Extended> got = computed(op, a, b);
        const Outcome<Extended> want = reference(op, a, b);
        // A right value is not enough: a problem that attempt noted is logged too. Mismatches are
        // collected, and expectNone judges them after the loop.
        if (!same(got, want) || !got.problem.empty())
            log.add(describe(a) + " " + symbol(op) + " " + describe(b) + ": expected " +
                    describeOutcome(want) + ", got " + describeOutcome(got) + " " + got.problem);
    }
    log.expectNone(symbol(op));
}

std::string opName(const testing::TestParamInfo<BinaryOp>& param) {
    constexpr const char* kNames[] = {"Add", "Subtract", "Multiply", "Divide"};
    // Indexed by the enumerator's value, so the names must stay in the order of BinaryOp.
    return kNames[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Extended, BinaryOperation,
                         testing::Values(BinaryOp::Add, BinaryOp::Subtract, BinaryOp::Multiply,
                                         BinaryOp::Divide),
                         opName);

TEST(ExtendedSqrt, MatchesMpfrBitForBit) {
    OperandSource src(testSeed() + 10);
    MismatchLog log;
    for (int i = 0; i < 200000; ++i) {
        Extended a = src.extended();
        if (src.chance(20)) {
            // A perfect square, whose root is exact.
            const std::uint64_t c = src.oddOfWidth(static_cast<int>(src.between(1, 32))) >> 32;
            // c has at most 32 bits, so c * c can't wrap in 64 bits before it is shifted up to the
            // leading bit.
            a = OperandSource::make(src.chance(10), src.biasedExponent(), normalised(c * c));
        }
        const Outcome<Extended> got = attempt([&] { return sqrt(a); });
        Outcome<Extended> want;
        Real x, r;
        setExtended(x, a);
        // A negative zero has sign 0 here and goes on to mpfr_sqrt, which returns -0. Only values
        // really below zero are expected to fail.
        if (mpfr_sgn(x.get()) < 0) {
            want.failure = Failure::InvalidOp;
        } else {
            want = fitted(r, mpfr_sqrt(r, x, MPFR_RNDN));
        }
        if (!same(got, want) || !got.problem.empty())
            log.add("sqrt " + describe(a) + ": expected " + describeOutcome(want) + ", got " +
                    describeOutcome(got) + " " + got.problem);
    }
    log.expectNone("sqrt");
}

TEST(ExtendedToDouble, MatchesMpfrAt53BitsWithTheDoubleRange) {
    OperandSource src(testSeed() + 11);
    MismatchLog log;
    for (int i = 0; i < 300000; ++i) {
        Extended a = src.extended();
        if (src.chance(50)) {
            // Inside or at the edges of the double range, the bits below the
            // double's last place near a half of it.
            const int e = static_cast<int>(src.chance(30)   ? src.between(15361 - 70, 15361 + 2)
                                           : src.chance(30) ? src.between(17406 - 2, 17407)
                                                            : src.between(15361, 17406));
            // A normal double keeps 53 of the 64 bits and drops 11. Below 15361, the exponent of
            // the smallest normal double 2^-1022, each step drops one more: 15351 drops 21. At the
            // lowest exponent drawn that makes 81, so the next line caps it at the 64 bits there
            // are.
            const int dropped = 11 + std::max(0, 15361 - e);
            a = OperandSource::make(src.chance(50), e,
                                    src.withHalfTail(src.significand(), std::min(dropped, 64)));
        }
        const Outcome<double> got = attempt([&] { return a.toDouble(); });
        Outcome<double> want;
        Real x, r(53);
        setExtended(x, a);
        // mpfr_set rounds to 53 bits first, and its ternary value lets fitToFormat apply the
        // double's range and subnormal steps without rounding twice.
        if (fitToFormat(r, mpfr_set(r, x, MPFR_RNDN), kDoubleFormat)) {
            want.value = mpfr_get_d(r, MPFR_RNDN);
        } else {
            want.failure = Failure::Overflow;
        }
        // The doubles are compared as bit patterns, because == would accept +0 where -0 is
        // expected.
        const bool ok =
            got.failure == want.failure &&
            (got.failure != Failure::None ||
             std::bit_cast<std::uint64_t>(got.value) == std::bit_cast<std::uint64_t>(want.value));
        if (!ok || !got.problem.empty())
            log.add("toDouble " + describe(a) + ": expected " +
                    (want.failure == Failure::None ? describe(want.value) : name(want.failure)) +
                    ", got " +
                    (got.failure == Failure::None ? describe(got.value) : name(got.failure)) + " " +
                    got.problem);
    }
    log.expectNone("toDouble");
}

// The edges of rounding to double, from their definition rather than MPFR:
// magnitudes from (2 - 2^-53) * 2^1023 up overflow, at most half the smallest
// subnormal (2^-1075) become zero with their sign.
TEST(ExtendedToDouble, EdgesOfTheDoubleRange) {
    struct Row {
        const char* what;
        Extended x;
        Failure failure;
        std::uint64_t bits;  // of the double, when there is no failure
    };
    // The ties go to the even neighbour. 17406 is 16383 + 1023, and there the 54 leading ones of
    // ...FC00 lie halfway between the largest double and 2^1024, so they overflow, while one unit
    // less rounds down. 15308 is 16383 - 1075, half the smallest subnormal, which goes to 0; 3 *
    // 2^-1075 is one and a half of them and goes to 2. The last row rounds up from the subnormals
    // into the smallest normal double.
    const Row rows[] = {
        {"(2 - 2^-53) * 2^1023", Extended::fromBits(false, 17406, 0xFFFFFFFFFFFFFC00u),
         Failure::Overflow, 0},
        {"just below it", Extended::fromBits(false, 17406, 0xFFFFFFFFFFFFFBFFu), Failure::None,
         0x7FEFFFFFFFFFFFFFu},
        {"-(2 - 2^-53) * 2^1023", Extended::fromBits(true, 17406, 0xFFFFFFFFFFFFFC00u),
         Failure::Overflow, 0},
        {"2^1024", Extended::fromBits(false, 17407, kTop), Failure::Overflow, 0},
        {"2^-1075", Extended::fromBits(false, 15308, kTop), Failure::None, 0},
        {"-2^-1075", Extended::fromBits(true, 15308, kTop), Failure::None, 0x8000000000000000u},
        {"just above 2^-1075", Extended::fromBits(false, 15308, kTop | 1), Failure::None, 1},
        {"3 * 2^-1075", Extended::fromBits(false, 15309, 0xC000000000000000u), Failure::None, 2},
        {"largest subnormal + half", Extended::fromBits(false, 15360, 0xFFFFFFFFFFFFF800u),
         Failure::None, 0x0010000000000000u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Outcome<double> got = attempt([&] { return row.x.toDouble(); });
        // The names are compared instead of the enumerators, so that a mismatch prints readable
        // words.
        EXPECT_EQ(name(got.failure), name(row.failure));
        EXPECT_EQ(got.problem, "");
        if (row.failure == Failure::None) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value), row.bits);
        }
    }
}

TEST(ExtendedRoundToInteger, MatchesMpfrRoundEven) {
    OperandSource src(testSeed() + 12);
    MismatchLog log;
    for (int i = 0; i < 200000; ++i) {
        Extended a = src.extended();
        if (src.chance(70)) {
            // The fraction a near half: k + 1 integer bits, 63 - k fraction bits.
            const int k = static_cast<int>(src.between(-3, 64));
            // For k = 1 the value lies between 2 and 4 with 62 fraction bits, and an exact half
            // such as 2.5 must go to 2. The clamp covers the ends: k = -3 would ask for 66
            // fraction bits and k = 64 for -1, but the tail has to have 1 to 64.
            a = OperandSource::make(src.chance(50), kBias + k,
                                    src.withHalfTail(src.significand(), std::clamp(63 - k, 1, 64)));
        }
        const Outcome<Extended> got = attempt([&] { return a.roundToInteger(); });
        Real x, r;
        setExtended(x, a);
        // mpfr_roundeven takes no rounding mode: it picks the nearest integer, and the even one on
        // a tie. The result still goes through fitted, so both sides are compared as Outcomes.
        const Outcome<Extended> want = fitted(r, mpfr_roundeven(r, x));
        if (!same(got, want) || !got.problem.empty())
            log.add("roundToInteger " + describe(a) + ": expected " + describeOutcome(want) +
                    ", got " + describeOutcome(got) + " " + got.problem);
    }
    log.expectNone("roundToInteger");
}

}  // namespace
}  // namespace xcheck
