// The software extended number against the x87 unit itself, bit for bit and
// failure for failure, on operands aimed at the edges of the format and on
// uniform random bits. KALKULATOR_DIFFERENTIAL_OPS sets the number of
// operations per kind (the long run, labelled long, does ten million);
// KALKULATOR_TEST_SEED picks another sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "edge_operands.h"
#include "errors.h"
#include "extended.h"
#include "long_double_view.h"

namespace softcheck {
namespace {

using calc::Extended;
using testsupport::fromLongDouble;
using testsupport::toLongDouble;

enum class Failure { None, InvalidOp, ZeroDivide, Overflow };

// What one operation gave: a failure, or the bits of its result (an extended
// number's sign, exponent and significand; a double's 64 bits; a truth value).
struct Outcome {
    Failure failure = Failure::None;
    std::uint16_t top = 0;
    std::uint64_t bits = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome of(Extended x) {
    return {Failure::None,
            static_cast<std::uint16_t>((x.signBit() ? 0x8000 : 0) | x.biasedExponent()),
            x.significand()};
}
Outcome of(long double x) { return of(fromLongDouble(x)); }
Outcome of(double d) {
    Outcome o;
    std::memcpy(&o.bits, &d, sizeof d);
    return o;
}
Outcome of(bool b) { return {Failure::None, 0, b}; }
Outcome failed(Failure f) { return {f, 0, 0}; }

// The software side: the failures as the core throws them.
template <class Op>
Outcome soft(Op op) {
    try {
        return of(op());
    } catch (const calc::EInvalidOp&) {
        return failed(Failure::InvalidOp);
    } catch (const calc::EZeroDivide&) {
        return failed(Failure::ZeroDivide);
    } catch (const calc::EOverflow&) {
        return failed(Failure::Overflow);
    }
}

// The hardware side: what the unit computes, and the failure rules read off
// its operands and result.
Outcome finiteOrOverflow(long double r) {
    return std::isinf(r) ? failed(Failure::Overflow) : of(r);
}

struct Operands {
    Operands() = default;
    explicit Operands(Extended x, Extended y = Extended()) : a(x), b(y) {}
    Extended a, b;
    double d = 0;
    std::int64_t n = 0;
};

struct Kind {
    const char* name;
    Operands (*make)(EdgeOperands&);
    Outcome (*soft)(const Operands&);
    Outcome (*hard)(const Operands&);
};

Operands one(EdgeOperands& src) { return Operands(src.extended()); }

// Pairs for a sum: independent, aligned so that the smaller operand's bits
// reach just past the larger one's (ties and near-ties), the same magnitude
// with a few low bits changed (cancellation), both near one end.
Operands forSum(EdgeOperands& src) {
    Operands o(src.extended(), src.extended());
    switch (src.between(0, 6)) {
        case 0:
        case 1: break;
        case 2:
        case 3: {
            const int biased = src.biasedExponent();
            o.a = EdgeOperands::make(src.sign(), biased, src.significand());
            o.b = EdgeOperands::make(src.sign(), biased - src.between(0, 130), src.significand());
            break;
        }
        case 4: {
            // Just past the larger operand's last bit: a half, a half and a
            // little, a little below a half, where only a sticky bit tells.
            static const std::uint64_t kTails[] = {EdgeOperands::kTop, EdgeOperands::kTop | 1,
                                                   ~0ull, EdgeOperands::kTop | 3};
            const int biased = src.biasedExponent();
            o.a = EdgeOperands::make(src.sign(), biased, src.significand());
            o.b = EdgeOperands::make(src.sign(), biased - src.between(63, 66),
                                     kTails[src.between(0, 3)]);
            break;
        }
        case 5: {
            const std::uint64_t s = o.a.significand() ^ (src.bits() >> src.between(40, 63));
            o.b = Extended::fromBits(src.sign(), o.a.biasedExponent(),
                                     o.a.biasedExponent() == 0 ? s >> 1 : s | EdgeOperands::kTop);
            break;
        }
        default: {
            const int biased = src.chance(50) ? src.between(-2, 3) : EdgeOperands::kMaxFinite;
            o.a = EdgeOperands::make(src.sign(), biased, src.significand());
            o.b = EdgeOperands::make(src.sign(), biased - src.between(0, 2), src.significand());
        }
    }
    return o;
}

// Pairs for a product or quotient: independent; odd significands whose exact
// product has 64 to 66 bits (ties and near-ties); exponents that put the
// result near the subnormal range or the overflow threshold; powers of two
// that shift the other operand into the subnormal range; zeros.
Operands forProduct(EdgeOperands& src) {
    Operands o(src.extended(), src.extended());
    const int k = EdgeOperands::kBias;
    switch (src.between(0, 7)) {
        case 0:
        case 1: break;
        case 2: {
            const int wa = src.between(1, 64);
            const int wb = std::max(1, std::min(64, src.between(64, 66) - wa));
            o.a = EdgeOperands::make(src.sign(), k + src.between(-40, 40), src.oddOfWidth(wa));
            o.b = EdgeOperands::make(src.sign(), k + src.between(-40, 40), src.oddOfWidth(wb));
            break;
        }
        case 3: {
            // Product near 2^-16382 or near 2^16384, quotient likewise.
            const int target = src.chance(50) ? src.between(-70, 3) : src.between(-3, 2);
            const int ea = src.between(1, EdgeOperands::kMaxFinite);
            const int base = target < 0 || target > 0 ? 1 : 0;
            const int wanted = base == 1 ? 1 + target : EdgeOperands::kMaxFinite + target;
            // a * b has the biased exponent ea + eb - k (+1); a / b has ea - eb + k.
            int eb = src.chance(50) ? wanted - ea + k : ea - wanted + k;
            eb = std::max(1, std::min(EdgeOperands::kMaxFinite, eb));
            o.a = EdgeOperands::make(src.sign(), ea, src.significand());
            o.b = EdgeOperands::make(src.sign(), eb, src.significand());
            break;
        }
        case 4: o.b = EdgeOperands::make(src.sign(), src.between(1, k), EdgeOperands::kTop); break;
        // A number near the bottom scaled by a small power of two: exact
        // ties of the subnormal rounding.
        case 6:
            o.a = EdgeOperands::make(src.sign(), src.between(1, 70), src.significand());
            o.b = EdgeOperands::make(src.sign(), k + src.between(-70, 70), EdgeOperands::kTop);
            break;
        case 5: o.b = Extended::fromBits(src.sign(), 0, 0); break;
        default: break;
    }
    return o;
}

// Rounding to 53 bits: ties and near-ties at bit 11 and, in the double's
// subnormal range, higher up; the double's overflow threshold.
Operands forDouble(EdgeOperands& src) {
    const int k = EdgeOperands::kBias;
    switch (src.between(0, 3)) {
        case 0: return one(src);
        case 1: {
            const int biased = k - 1022 - src.between(-2, 60);
            const int tail = std::min(63, 11 + std::max(0, k - 1022 - biased));
            return Operands(
                EdgeOperands::make(src.sign(), biased, src.withHalfTail(src.bits(), tail)));
        }
        case 2: {
            const std::uint64_t s = 0xFFFFFFFFFFFFFA00u + (src.bits() >> 54);
            return Operands(EdgeOperands::make(src.sign(), k + 1023 + src.between(0, 1), s));
        }
        default:
            return Operands(EdgeOperands::make(src.sign(), src.biasedExponent(),
                                               src.withHalfTail(src.bits(), src.between(1, 63))));
    }
}

// Rounding to an integer: halves and near-halves at the units bit, from
// below one up to where every value is an integer.
Operands forInteger(EdgeOperands& src) {
    if (src.chance(25)) return one(src);
    const int scale = src.between(-3, 66);
    const int tail = 63 - scale;
    std::uint64_t s = src.significand();
    if (tail >= 1 && tail <= 63) s = src.withHalfTail(s, tail);
    return Operands(EdgeOperands::make(src.sign(), EdgeOperands::kBias + scale, s));
}

// Square roots: anything (the negative ones fail), exact squares, subnormals.
Operands forRoot(EdgeOperands& src) {
    if (src.chance(30)) {
        const std::uint64_t r = src.bits() >> src.between(32, 63) | 1;
        const Extended root = Extended::fromInteger(static_cast<std::int64_t>(r));
        const int shift = 2 * src.between(-8000, 8000);
        Extended square = root * root;
        square =
            Extended::fromBits(false, static_cast<std::uint16_t>(square.biasedExponent() + shift),
                               square.significand());
        return Operands(square);
    }
    return one(src);
}

// Comparisons: equal values, neighbours, both zeros, a pseudo-denormal and
// the normal it stands for, and unrelated pairs.
Operands forComparison(EdgeOperands& src) {
    Operands o(src.extended(), src.extended());
    switch (src.between(0, 4)) {
        case 0: o.b = o.a; break;
        case 1:
            o.b = Extended::fromBits(o.a.signBit() ^ src.chance(30), o.a.biasedExponent(),
                                     o.a.significand() + (src.sign() ? 1 : -1));
            if (o.b.biasedExponent() != 0 && !(o.b.significand() >> 63)) o.b = o.a;
            break;
        case 2:
            o.a = Extended::fromBits(src.sign(), 0, 0);
            o.b = Extended::fromBits(src.sign(), 0, src.chance(50) ? 0 : 1);
            break;
        case 3: {
            const std::uint64_t s = src.significand();
            const bool negative = src.sign();
            o.a = Extended::fromBits(negative, 0, s);
            o.b = Extended::fromBits(negative, 1, s);
            break;
        }
        default: break;
    }
    return o;
}

long double la(const Operands& o) { return toLongDouble(o.a); }
long double lb(const Operands& o) { return toLongDouble(o.b); }

const Kind kKinds[] = {
    {"add", forSum, [](const Operands& o) { return soft([&] { return o.a + o.b; }); },
     [](const Operands& o) { return finiteOrOverflow(la(o) + lb(o)); }},
    {"subtract", forSum, [](const Operands& o) { return soft([&] { return o.a - o.b; }); },
     [](const Operands& o) { return finiteOrOverflow(la(o) - lb(o)); }},
    {"multiply", forProduct, [](const Operands& o) { return soft([&] { return o.a * o.b; }); },
     [](const Operands& o) { return finiteOrOverflow(la(o) * lb(o)); }},
    {"divide", forProduct, [](const Operands& o) { return soft([&] { return o.a / o.b; }); },
     [](const Operands& o) {
         if (lb(o) == 0) return failed(la(o) == 0 ? Failure::InvalidOp : Failure::ZeroDivide);
         return finiteOrOverflow(la(o) / lb(o));
     }},
    {"add unchecked", forSum,
     [](const Operands& o) { return soft([&] { return addUnchecked(o.a, o.b); }); },
     [](const Operands& o) { return of(la(o) + lb(o)); }},
    {"multiply unchecked", forProduct,
     [](const Operands& o) { return soft([&] { return multiplyUnchecked(o.a, o.b); }); },
     [](const Operands& o) { return of(la(o) * lb(o)); }},
    {"divide unchecked", forProduct,
     [](const Operands& o) {
         if (o.b.significand() == 0) return failed(Failure::ZeroDivide);
         return soft([&] { return divideUnchecked(o.a, o.b); });
     },
     [](const Operands& o) {
         if (lb(o) == 0) return failed(Failure::ZeroDivide);
         return of(la(o) / lb(o));
     }},
    {"square root", forRoot, [](const Operands& o) { return soft([&] { return sqrt(o.a); }); },
     [](const Operands& o) {
         if (la(o) < 0) return failed(Failure::InvalidOp);
         return of(__builtin_sqrtl(la(o)));
     }},
    {"to double", forDouble, [](const Operands& o) { return soft([&] { return o.a.toDouble(); }); },
     [](const Operands& o) {
         const double d = static_cast<double>(la(o));
         return std::isinf(d) ? failed(Failure::Overflow) : of(d);
     }},
    {"round to integer", forInteger,
     [](const Operands& o) { return soft([&] { return o.a.roundToInteger(); }); },
     [](const Operands& o) { return of(__builtin_rintl(la(o))); }},
    {"equal", forComparison, [](const Operands& o) { return of(o.a == o.b); },
     [](const Operands& o) { return of(la(o) == lb(o)); }},
    {"less", forComparison, [](const Operands& o) { return of(o.a < o.b); },
     [](const Operands& o) { return of(la(o) < lb(o)); }},
    {"from integer",
     [](EdgeOperands& src) {
         Operands o;
         o.n = src.integer();
         return o;
     },
     [](const Operands& o) { return of(Extended::fromInteger(o.n)); },
     [](const Operands& o) { return of(static_cast<long double>(o.n)); }},
    {"from double",
     [](EdgeOperands& src) {
         Operands o;
         o.d = src.binary64();
         return o;
     },
     [](const Operands& o) { return of(Extended::fromDouble(o.d)); },
     [](const Operands& o) { return of(static_cast<long double>(o.d)); }},
};

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

std::string show(Extended x) {
    char text[48];
    std::snprintf(text, sizeof text, "%c%04X:%016llX", x.signBit() ? '-' : '+', x.biasedExponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

std::string show(const Outcome& o) {
    static const char* const kFailures[] = {"", "EInvalidOp", "EZeroDivide", "EOverflow"};
    if (o.failure != Failure::None) return kFailures[static_cast<int>(o.failure)];
    char text[48];
    std::snprintf(text, sizeof text, "%04X:%016llX", o.top,
                  static_cast<unsigned long long>(o.bits));
    return text;
}

std::string show(const Operands& o) {
    char text[64];
    std::snprintf(text, sizeof text, " double %a integer %lld", o.d, static_cast<long long>(o.n));
    return show(o.a) + " " + show(o.b) + text;
}

// The x87 unit at 64-bit precision, rounding to nearest, everything masked,
// whatever the core's environment does.
void setX87Control() {
    const std::uint16_t control = 0x037F;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
}

class Differential : public testing::TestWithParam<Kind> {};

TEST_P(Differential, SoftwareMatchesTheX87Unit) {
    const Kind& kind = GetParam();
    const std::uint64_t count = envNumber("KALKULATOR_DIFFERENTIAL_OPS", 200000);
    const std::uint64_t seed = envNumber("KALKULATOR_TEST_SEED", 20261221);
    setX87Control();
    EdgeOperands src(seed ^ std::hash<std::string>{}(kind.name));
    std::uint64_t mismatches = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const Operands o = kind.make(src);
        const Outcome s = kind.soft(o);
        const Outcome h = kind.hard(o);
        if (s == h) continue;
        if (++mismatches <= 10)
            ADD_FAILURE() << kind.name << " " << show(o) << ": x87 " << show(h) << ", software "
                          << show(s);
    }
    std::printf("%s: %llu operations, %llu mismatches, seed %llu\n", kind.name,
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(mismatches),
                static_cast<unsigned long long>(seed));
    EXPECT_EQ(mismatches, 0u);
}

std::string kindName(const testing::TestParamInfo<Kind>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, Differential, testing::ValuesIn(kKinds), kindName);

}  // namespace
}  // namespace softcheck
