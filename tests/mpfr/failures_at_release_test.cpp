// The arithmetic failures, compiled with optimisation (see CMakeLists.txt):
// an optimiser that folds, moves, merges or deletes floating-point
// operations must not change which operations fail. Each case runs with its
// operands from four sources: the text conversion, an asm barrier, a volatile,
// and plain constants that the compiler is free to fold.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "conversions.h"
#include "errors.h"
#include "extended.h"
#include "fp_environment.h"

namespace xcheck {
namespace {

using calc::Extended;

long double barrier(long double v) {
    asm volatile("" : "+t"(v));
    return v;
}

struct FromText {
    static Extended get(long double, std::u16string_view text) {
        return calc::textToReal(text, u'.');
    }
};
struct ThroughBarrier {
    static Extended get(long double v, std::u16string_view) {
        return Extended::fromLongDouble(barrier(v));
    }
};
struct ThroughVolatile {
    static Extended get(long double v, std::u16string_view) {
        volatile long double hidden = v;
        return Extended::fromLongDouble(hidden);
    }
};
struct Constant {
    static Extended get(long double v, std::u16string_view) { return Extended::fromLongDouble(v); }
};

// Keeps a result alive, so that an unused failing operation is still tested.
void keep(Extended x) { barrier(x.value()); }

template <class Source>
class FailureAtRelease : public testing::Test {
protected:
    void SetUp() override { calc::resetFloatingPointEnvironment(); }

    static Extended operand(long double v, std::u16string_view text) {
        return Source::get(v, text);
    }

    // Runs op, which must fail with E and `message`; then the environment
    // must be clean and the next sum must come out right. The environment is
    // dirtied first (1/3 is inexact), so that a missing reset shows even where
    // the failing operation itself was folded away.
    template <class E, class Op>
    void expectFailure(Op op, std::u16string_view message) {
        keep(Extended::fromLongDouble(barrier(1.0L)) / Extended::fromLongDouble(barrier(3.0L)));
        ASSERT_FALSE(calc::floatingPointEnvironmentClean());
        try {
            op();
            ADD_FAILURE() << "no failure";
        } catch (const E& e) {
            EXPECT_EQ(e.message(), message);
        } catch (const calc::Exception& e) {
            ADD_FAILURE() << "failed as " << e.kindName();
        }
        EXPECT_TRUE(calc::floatingPointEnvironmentClean());
        const Extended two = operand(2.0L, u"2");
        EXPECT_EQ((two + two).toDouble(), 4.0);
        EXPECT_TRUE(calc::floatingPointEnvironmentClean());
    }
};

using Sources = testing::Types<FromText, ThroughBarrier, ThroughVolatile, Constant>;
struct SourceNames {
    template <class Source>
    static std::string GetName(int) {
        if constexpr (std::is_same_v<Source, FromText>) return "FromText";
        if constexpr (std::is_same_v<Source, ThroughBarrier>) return "ThroughBarrier";
        if constexpr (std::is_same_v<Source, ThroughVolatile>) return "ThroughVolatile";
        return "Constant";
    }
};
TYPED_TEST_SUITE(FailureAtRelease, Sources, SourceNames);

TYPED_TEST(FailureAtRelease, ProductBeyondTheExtendedRangeOverflows) {
    this->template expectFailure<calc::EOverflow>(
        [&] {
            const Extended a = this->operand(1e4000L, u"1E4000");
            keep(a * a);
        },
        u"Floating point overflow");
    // Unused, the product may be deleted, but its failure may not.
    this->template expectFailure<calc::EOverflow>(
        [&] {
            const Extended a = this->operand(1e4000L, u"1E4000");
            (void)(a * a);
        },
        u"Floating point overflow");
}

TYPED_TEST(FailureAtRelease, ZeroOverZeroIsAnInvalidOperation) {
    this->template expectFailure<calc::EInvalidOp>(
        [&] { keep(this->operand(0.0L, u"0") / this->operand(0.0L, u"0")); },
        u"Invalid floating point operation");
    this->template expectFailure<calc::EInvalidOp>(
        [&] { keep(this->operand(-0.0L, u"-0") / this->operand(0.0L, u"0")); },
        u"Invalid floating point operation");
}

TYPED_TEST(FailureAtRelease, NonZeroOverZeroIsADivisionByZero) {
    this->template expectFailure<calc::EZeroDivide>(
        [&] { keep(this->operand(1.0L, u"1") / this->operand(0.0L, u"0")); },
        u"Floating point division by zero");
    this->template expectFailure<calc::EZeroDivide>(
        [&] { keep(this->operand(-1.0L, u"-1") / this->operand(-0.0L, u"-0")); },
        u"Floating point division by zero");
}

TYPED_TEST(FailureAtRelease, RootOfANegativeNumberIsAnInvalidOperation) {
    this->template expectFailure<calc::EInvalidOp>([&] { keep(sqrt(this->operand(-4.0L, u"-4"))); },
                                                   u"Invalid floating point operation");
    const Extended root = sqrt(this->operand(-0.0L, u"-0"));
    EXPECT_TRUE(root.signBit());
    EXPECT_EQ(root.value(), 0.0L);
}

// 1E308 * 10 / 6: the intermediate 1E309 is beyond the double range but fine
// as an extended number; only rounding it to double would fail.
TYPED_TEST(FailureAtRelease, IntermediateBeyondTheDoubleRangeFailsOnlyWhenRounded) {
    const Extended ten = this->operand(10.0L, u"10");
    const Extended six = this->operand(6.0L, u"6");
    const Extended product = this->operand(1e308L, u"1E308") * ten;
    EXPECT_DOUBLE_EQ((product / six).toDouble(), 1.6666666666666667e308);
    this->template expectFailure<calc::EOverflow>([&] { (void)product.toDouble(); },
                                                  u"Floating point overflow");
    this->template expectFailure<calc::EOverflow>(
        [&] { (void)(this->operand(1.1e308L, u"1.1E308") * ten / six).toDouble(); },
        u"Floating point overflow");
}

// The same failing operation, repeated: a check hoisted out of the loop or a
// result reused from the first round would let later rounds pass.
TYPED_TEST(FailureAtRelease, EveryRepetitionFails) {
    const Extended a = this->operand(1e4000L, u"1E4000");
    const Extended zero = this->operand(0.0L, u"0");
    int overflows = 0;
    int zeroDivides = 0;
    for (int i = 0; i < 3; ++i) {
        try {
            keep(a * a);
        } catch (const calc::EOverflow&) {
            ++overflows;
        }
        try {
            keep(a / zero);
        } catch (const calc::EZeroDivide&) {
            ++zeroDivides;
        }
    }
    EXPECT_EQ(overflows, 3);
    EXPECT_EQ(zeroDivides, 3);
    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
}

}  // namespace
}  // namespace xcheck
