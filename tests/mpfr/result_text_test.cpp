// calc::formatResult against an independent writing of the result-text steps
// with MPFR, on a million doubles weighted towards the hard cases.
#include "result_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "mismatch_log.h"
#include "operand_source.h"
#include "result_text_reference.h"

namespace xcheck {
namespace {

std::string ascii(std::u16string_view s) {
    std::string out;
    for (const char16_t c : s) out += static_cast<char>(c);
    return out;
}

double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }
std::uint64_t bitsOf(double d) { return std::bit_cast<std::uint64_t>(d); }

// d moved by `ulps` representable steps, kept finite and of d's sign.
double stepped(double d, std::int64_t ulps) {
    const std::int64_t b = static_cast<std::int64_t>(bitsOf(std::fabs(d))) + ulps;
    const std::int64_t finite = static_cast<std::int64_t>(0x7FEFFFFFFFFFFFFFu);
    return std::copysign(
        fromBits(static_cast<std::uint64_t>(std::clamp<std::int64_t>(b, 0, finite))), d);
}

double decimal(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

class DoubleSource {
public:
    explicit DoubleSource(std::uint64_t seed) : src_(seed) {}

    // Finite: the formatter never sees infinity, so a decimal that rounds
    // up to it is drawn again.
    double next() {
        double d;
        do d = magnitude();
        while (!std::isfinite(d));
        return src_.chance(30) ? -d : d;
    }

private:
    std::string randomDigits(int count) {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += static_cast<char>('0' + src_.between(i == 0 ? 1 : 0, 9));
        return s;
    }

    double magnitude() {
        switch (src_.between(0, 9)) {
            case 0: return std::fabs(src_.binary64());
            case 1: return fromBits(src_.bits() >> src_.between(12, 63));  // subnormals
            case 2: {
                // Whole numbers, many of them beyond 15 digits.
                const std::uint64_t n = src_.bits() >> src_.between(11, 63);
                return static_cast<double>(n);
            }
            case 3:
                // Next to powers of ten.
                return stepped(decimal("1e" + std::to_string(src_.between(-323, 308))),
                               src_.between(-3, 3));
            case 4: {
                // Around the switches between plain and exponent form.
                constexpr double kEdges[] = {1e15, 999999999999999.5,     99999999999999.995,
                                             1e-4, 9.9999999999999995e-5, 1e-5};
                return stepped(kEdges[src_.between(0, 5)], src_.between(-64, 64));
            }
            case 5:
                // 16 digits ending in 5: halves in the 15th place, and their
                // neighbours.
                return stepped(
                    decimal(randomDigits(15) + "5e" + std::to_string(src_.between(-330, 292))),
                    src_.between(-1, 1));
            case 6:
                return decimal(randomDigits(17) + "e" + std::to_string(src_.between(-340, 292)));
            case 7: {
                // Where the estimate of X is one too high: from 2^-877 up to
                // 10^-264 and from 2^-681 up to 10^-205.
                const double base = std::ldexp(1.0, src_.chance(50) ? -877 : -681);
                return stepped(base, src_.between(-8, std::int64_t{1} << 46));
            }
            default: return std::fabs(src_.binary64());
        }
    }

    OperandSource src_;
};

TEST(ResultText, MatchesTheMpfrWritingOnAMillionDoubles) {
    DoubleSource doubles(testSeed() + 40);
    OperandSource pick(testSeed() + 41);
    MismatchLog log;
    for (int i = 0; i < 1000000; ++i) {
        const double v = doubles.next();
        const char16_t separator = pick.chance(50) ? u',' : u'.';
        std::u16string want;
        try {
            want = referenceResultText(v, separator);
        } catch (const std::logic_error& e) {
            log.add(describe(v) + ": the reference broke an invariant: " + e.what());
            continue;
        }
        const calc::ResultText text = calc::formatResult(v, separator);
        const std::u16string_view got = text.view();
        if (got != want)
            log.add(describe(v) + ": expected \"" + ascii(want) + "\", got \"" + ascii(got) + "\"");
    }
    log.expectNone("formatResult");
}

struct Row {
    std::uint64_t bits;
    const char16_t* text;
};

// Doubles whose exact digits after the 15th lie just under one half: the
// 18-digit N, rounded in extended arithmetic, carries them up. The first goes
// through the division by ten, the second scales to an exact half, the third
// divides to one.
TEST(ResultText, ExtendedRoundingCarriesTheFifteenthDigit) {
    const Row rows[] = {
        {0x420F41E94985D412u, u"16781224240,7286"},
        {0x3E2D879F5795B943u, u"3,43771827383029E-9"},
        {0x497E202DCC698469u, u"1,07492085363622E46"},
    };
    for (const Row& row : rows) {
        const double v = fromBits(row.bits);
        SCOPED_TRACE(describe(v));
        EXPECT_EQ(calc::formatResult(v, u',').view(), std::u16string_view(row.text));
        EXPECT_EQ(referenceResultText(v, u','), row.text);
    }
}

// Rows whose text is known independently of both writings, to keep the
// reference itself honest: form switches, carries and the X-1 retries.
TEST(ResultText, ReferenceAgreesWithKnownTexts) {
    const std::pair<double, const char16_t*> rows[] = {
        {999999999999999.9, u"1E15"},
        {99999999999999.99, u"100000000000000"},
        {1000000000000005.0, u"1,00000000000001E15"},
        {std::nextafter(1e-4, 0.0), u"0,0001"},
        {0.00009999, u"9,999E-5"},
        {std::ldexp(1.0, -877), u"9,9241610332961E-265"},
        {9.95e-265, u"9,95E-265"},
        {9.999e-206, u"9,999E-206"},
        {fromBits(1), u"4,94065645841247E-324"},
        {fromBits(0x7FEFFFFFFFFFFFFFu), u"1,79769313486232E308"},
        {-0.0, u"0"},
    };
    for (const auto& [v, text] : rows) {
        SCOPED_TRACE(describe(v));
        EXPECT_EQ(referenceResultText(v, u','), text);
        EXPECT_EQ(calc::formatResult(v, u',').view(), std::u16string_view(text));
    }
}

}  // namespace
}  // namespace xcheck
