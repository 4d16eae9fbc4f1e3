// calc::textToReal against an MPFR model of the same rounded steps, on random
// texts of short and long digit strings.
#include <gtest/gtest.h>

#include "conversions.h"
#include "decimal_text_source.h"
#include "errors.h"
#include "fp_environment.h"
#include "mismatch_log.h"
#include "mpfr_format.h"
#include "text_to_real_reference.h"

namespace xcheck {
namespace {

using calc::Extended;

std::string ascii(std::u16string_view s) {
    std::string out;
    for (const char16_t c : s) out += static_cast<char>(c);
    return out;
}

struct Converted {
    std::optional<Extended> value;  // empty when the conversion failed
    std::string problem;
};

// Runs one conversion and gathers what went wrong besides the value: a wrong error message, flags
// left set, or both. An empty problem means neither happened. An EConvertError leaves value empty,
// while other exceptions pass through to the test.
Converted convert(std::u16string_view text, char16_t separator) {
    // Reset first, so that the check of the flags below speaks for this conversion alone.
    calc::resetFloatingPointEnvironment();
    Converted c;
    try {
        c.value = calc::textToReal(text, separator);
    } catch (const calc::EConvertError& e) {
        const std::u16string expected =
            u"'" + std::u16string(text) + u"' is not a valid floating point value";
        if (e.message() != expected) c.problem += "message \"" + std::string(e.what()) + "\"; ";
    }
    if (!calc::floatingPointEnvironmentClean()) c.problem += "flags left set; ";
    return c;
}

std::string describe(const std::optional<Extended>& v) {
    // The qualification matters: a plain describe(*v) would find this very function, wrap the
    // value in an optional again and recurse without end.
    return v ? xcheck::describe(*v) : std::string("EConvertError");
}

// A failure matches only a failure. Presence is compared first, so b holds a value whenever a does
// and both can be dereferenced.
bool same(const std::optional<Extended>& a, const std::optional<Extended>& b) {
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

// The source hands over each text together with its digits and decimal exponent, so the reference
// never parses the text. Mismatches are logged and the loop goes on, so one bad text does not hide
// the later ones.
void crossCheck(std::uint64_t seed, int texts, int minDigits, int maxDigits) {
    DecimalTextSource source(seed);
    MismatchLog log;
    for (int i = 0; i < texts; ++i) {
        const DecimalText t = source.next(minDigits, maxDigits);
        const Converted got = convert(t.text, t.separator);
        const std::optional<Extended> want = referenceTextToReal(t.negative, t.digits, t.n);
        if (!same(got.value, want) || !got.problem.empty()) {
            // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on
            // "literal" + string here.
            std::string line(1, '"');
            line.append(ascii(t.text)).append("\": expected ").append(describe(want));
            line.append(", got ").append(describe(got.value)).append(" ").append(got.problem);
            log.add(line);
        }
    }
    log.expectNone("textToReal");
}

// Up to 19 digits the number stays below 2^64 (10^19 against about 1.8 * 10^19), so gathering the
// digits is exact and only the scaling can round.
TEST(TextToReal, ShortDigitStringsMatchTheMpfrModel) { crossCheck(testSeed() + 30, 200000, 1, 19); }

// From 20 digits on the gathering itself can round too.
TEST(TextToReal, LongDigitStringsMatchTheMpfrModel) { crossCheck(testSeed() + 31, 20000, 20, 400); }

// The class the reference's result must fall in. Finite means normal and not zero; AsModelled
// demands no class, only that both results agree.
enum class Expect { Finite, Fails, Zero, Subnormal, AsModelled };

// digits is the text without its separator and exponent, and n is the written exponent less the
// number of digits after the separator: 1.2E4932 gives "12" and 4932 - 1 = 4931.
struct EdgeText {
    std::string text;
    std::string digits;
    long n;
    Expect expect;
};

// The long rows show that steps decide, not the value. A 1 with 4931 zeros and 300 more after the
// point is worth 1E4931, yet fails because gathering its digits overflows before n = -300 could
// scale it back. With 200 + 1 + 4919 digits after the point n reaches -5120 and the result is
// zero, though the text is worth 1E-201; one zero fewer gives -5119 and a finite value.
std::vector<EdgeText> edgeTexts() {
    const std::string zeros4931(4931, '0');
    const std::string zeros300(300, '0');
    const std::string zeros200(200, '0');
    const std::string zeros4919(4919, '0');
    return {
        {"1E4932", "1", 4932, Expect::Finite},
        {"1.1897314953572317650E4932", "11897314953572317650", 4932 - 19, Expect::Finite},
        {"1.2E4932", "12", 4931, Expect::Fails},
        {"1E4999", "1", 4999, Expect::Fails},
        {"1E-4950", "1", -4950, Expect::Subnormal},
        {"1E-4951", "1", -4951, Expect::Zero},
        {"3.6451995318824746025E-4951", "36451995318824746025", -4951 - 19, Expect::Subnormal},
        {"0E4999", "0", 4999, Expect::Zero},
        {"0.1", "01", -1, Expect::Finite},
        {"1" + zeros4931 + "." + zeros300, "1" + zeros4931 + zeros300, -300, Expect::Fails},
        {"0." + zeros200 + "1" + zeros4919, "0" + zeros200 + "1" + zeros4919, -5120, Expect::Zero},
        {"0." + zeros200 + "1" + zeros4919.substr(1), "0" + zeros200 + "1" + zeros4919.substr(1),
         -5119, Expect::Finite},
        // Around 2^64, where the digits stop fitting an integer register, and
        // |n| = 4900, where the integer scaling hands over to the x87 unit.
        {"18446744073709551615", "18446744073709551615", 0, Expect::Finite},
        {"18446744073709551616", "18446744073709551616", 0, Expect::Finite},
        {"1844674407370955161.7", "18446744073709551617", -1, Expect::Finite},
        {"18446744073709551615E4900", "18446744073709551615", 4900, Expect::Finite},
        {"18446744073709551615E4901", "18446744073709551615", 4901, Expect::Finite},
        {"18446744073709551615E-4900", "18446744073709551615", -4900, Expect::Finite},
        {"1E-4900", "1", -4900, Expect::Finite},
        {"1E-4901", "1", -4901, Expect::Finite},
        {"9.9999999999999999999E-4933", "99999999999999999999", -4952, Expect::AsModelled},
        {"295147905179352825855E-5", "295147905179352825855", -5, Expect::AsModelled},
        {"295147905179352825857E-5", "295147905179352825857", -5, Expect::AsModelled},
    };
}

TEST(TextToReal, EdgeTextsMatchTheMpfrModel) {
    for (const EdgeText& row : edgeTexts()) {
        // Some texts run to thousands of characters, so the trace shows only the start.
        SCOPED_TRACE(row.text.substr(0, 60));
        const std::u16string text(row.text.begin(), row.text.end());
        const std::optional<Extended> want = referenceTextToReal(false, row.digits, row.n);
        // The class is checked on the reference, so a mistake in the model shows up here even if
        // the converter shares it.
        switch (row.expect) {
            case Expect::Fails: EXPECT_FALSE(want); break;
            case Expect::Finite: EXPECT_TRUE(want && want->biasedExponent() != 0); break;
            case Expect::Zero: EXPECT_TRUE(want && want->significand() == 0); break;
            case Expect::Subnormal:
                EXPECT_TRUE(want && want->biasedExponent() == 0 && want->significand() != 0);
                break;
            case Expect::AsModelled: break;
        }
        const Converted got = convert(text, u'.');
        EXPECT_TRUE(same(got.value, want))
            << "expected " << describe(want) << ", got " << describe(got.value);
        EXPECT_EQ(got.problem, "");
    }
}

}  // namespace
}  // namespace xcheck
