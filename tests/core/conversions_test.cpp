#include "conversions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "errors.h"
#include "fp_environment.h"
#include "fp_environment_fixture.h"
#include "long_double_view.h"
#include "utf16.h"

namespace {

using calc::Extended;

struct RealCase {
    std::u16string text;
    char16_t separator;
    std::optional<long double> value;  // nullopt: the conversion fails
};

std::string show(const std::u16string& s) { return calc::toUtf8(s); }

void expectMessage(const std::u16string& text, const calc::EConvertError& e,
                   std::u16string_view tail) {
    EXPECT_EQ(e.message(), u"'" + text + std::u16string(tail));
}

void checkReal(const RealCase& c) {
    SCOPED_TRACE("text '" + show(c.text) + "'");
    try {
        const Extended v = calc::textToReal(c.text, c.separator);
        ASSERT_TRUE(c.value.has_value())
            << "accepted as " << static_cast<double>(testsupport::toLongDouble(v));
        EXPECT_EQ(testsupport::toLongDouble(v), *c.value);
        EXPECT_EQ(v.signBit(), __builtin_signbit(*c.value) != 0);
    } catch (const calc::EConvertError& e) {
        EXPECT_FALSE(c.value.has_value()) << "rejected";
        expectMessage(c.text, e, u"' is not a valid floating point value");
    }
    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
}

std::u16string repeat(char16_t c, std::size_t n) { return std::u16string(n, c); }

using TextToReal = calc_test::InProgramFpEnvironment;
using TextToInteger = calc_test::InProgramFpEnvironment;

TEST_F(TextToReal, AcceptsExactlyTheGrammar) {
    const std::optional<long double> fails;
    const RealCase cases[] = {
        {u"", '.', fails},
        {u"   ", '.', fails},
        {u"+", '.', fails},
        {u"-", '.', fails},
        {u".", '.', 0.0L},
        {u"-.", '.', -0.0L},
        {u"-0", '.', -0.0L},
        {u"5.", '.', 5.0L},
        {u".5", '.', 0.5L},
        {u"1E", '.', 1.0L},
        {u"1e+", '.', 1.0L},
        {u"1E-", '.', 1.0L},
        {u"E5", '.', fails},
        {u"  12  ", '.', 12.0L},
        {u"\t12", '.', fails},
        {u"12\t", '.', fails},
        {u"\u00A012", '.', fails},
        {u"1 2", '.', fails},
        {u"1 E5", '.', fails},
        {u"1E 5", '.', fails},
        {u"+ 5", '.', fails},
        {u"+-5", '.', fails},
        {u"1.5.2", '.', fails},
        {u"1E5.5", '.', fails},
        {u"1,5", '.', fails},
        {u"1,5", ',', 1.5L},
        {u"1.5", ',', fails},
        {u"1,000", '.', fails},
        {u"1 000", '.', fails},
        {u"0x10", '.', fails},
        {u"INF", '.', fails},
        {u"NAN", '.', fails},
        {u"1E4932", '.', 1E4932L},
        {u"1.2E4932", '.', fails},
        {u"1E4999", '.', fails},
        {u"1E5000", '.', fails},
        {u"1E04999", '.', fails},
        {u"1E-0004", '.', 1E-4L},
        {u"0E4999", '.', 0.0L},
        {u"1E-4951", '.', 0.0L},
        {u"-1E-4951", '.', -0.0L},
        {u"+2.5e1", '.', 25.0L},
        {u"2.5E40", '.', 2.5E40L},
        {u"0.001", '.', 0.001L},
        {u"1" + repeat(u'0', 4931) + u"." + repeat(u'0', 300), '.', fails},
        {u"0." + repeat(u'0', 200) + u"1" + repeat(u'0', 4919), '.', 0.0L},
    };
    for (const RealCase& c : cases) checkReal(c);
}

// Built from bits: the nearest extended values, not the compiler's reading.
TEST_F(TextToReal, GivesTheNearestExtendedForShortTexts) {
    const Extended tenth = calc::textToReal(u"0.1", '.');
    EXPECT_EQ(tenth.biasedExponent(), 16379);
    EXPECT_EQ(tenth.significand(), 0xCCCCCCCCCCCCCCCDu);
    // 3333333333333333333 / 10^19, correctly rounded (not the nearest to 1/3).
    const Extended third = calc::textToReal(u"0,3333333333333333333", ',');
    EXPECT_EQ(third.biasedExponent(), 16381);
    EXPECT_EQ(third.significand(), 0xAAAAAAAAAAAAAAA9u);
    // 19 nines fit the integer register exactly; 2^64 - 1 is the largest that does.
    EXPECT_EQ(testsupport::toLongDouble(calc::textToReal(u"9999999999999999999", '.')),
              9999999999999999999.0L);
    EXPECT_EQ(calc::textToReal(u"18446744073709551615", '.').significand(), ~0ull);
    // Past 2^64 the digit steps round: 2^64 + 1 is a tie and goes to the even
    // 2^64, while 2^64 + 4 is held exactly.
    const Extended tie = calc::textToReal(u"18446744073709551617", '.');
    EXPECT_EQ(tie.significand(), 1ull << 63);
    EXPECT_EQ(tie.biasedExponent(), 16383 + 64);
    const Extended held = calc::textToReal(u"18446744073709551620", '.');
    EXPECT_EQ(held.significand(), (1ull << 63) + 2);
    EXPECT_EQ(held.biasedExponent(), 16383 + 64);
}

TEST_F(TextToReal, UnderflowsGraduallyWithoutFailing) {
    const Extended tiny = calc::textToReal(u"1E-4950", '.');
    EXPECT_EQ(tiny.biasedExponent(), 0);
    EXPECT_NE(tiny.significand(), 0u);
    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
}

TEST_F(TextToReal, ReadsEveryDigitOfALongText) {
    // A million digits that overflow as a whole, and a million zeros.
    EXPECT_THROW(calc::textToReal(repeat(u'9', 1000000), '.'), calc::EConvertError);
    EXPECT_EQ(testsupport::toLongDouble(calc::textToReal(u"." + repeat(u'0', 1000000), '.')), 0.0L);
    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
}

struct IntegerCase {
    std::u16string text;
    std::optional<std::int32_t> value;
};

TEST_F(TextToInteger, AcceptsExactlyTheGrammarAndRange) {
    const std::optional<std::int32_t> fails;
    const IntegerCase cases[] = {
        {u"", fails},
        {u"   42", 42},
        {u"42 ", fails},
        {u"+42", 42},
        {u"-42", -42},
        {u"007", 7},
        {u"010", 10},
        {u"2147483647", 2147483647},
        {u"2147483648", fails},
        {u"-2147483648", INT32_MIN},
        {u"-2147483649", fails},
        {u"00000000000000000002147483647", 2147483647},
        {u"99999999999999999999999", fails},
        {u"$1F", 31},
        {u"x1F", 31},
        {u"X1f", 31},
        {u"0x1F", 31},
        {u"0X1f", 31},
        {u"-$10", -16},
        {u"-0x10", -16},
        {u"$FFFFFFFF", -1},
        {u"$80000000", INT32_MIN},
        {u"-$FFFFFFFF", 1},
        {u"-$80000000", INT32_MIN},
        {u"$000000001", 1},
        {u"$00000000000000000000FFFFFFFF", -1},
        {u"$100000000", fails},
        {u"$", fails},
        {u"x", fails},
        {u"0x", fails},
        {u"+", fails},
        {u"-", fails},
        {u"00x1", fails},
        {u"$-1", fails},
        {u"- 1", fails},
        {u"++1", fails},
        {u"$ 1", fails},
        {u"$1G", fails},
        {u"1.0", fails},
        {u"1E3", fails},
        {u"1,5", fails},
        {u"\t1", fails},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE("text '" + show(c.text) + "'");
        try {
            const std::int32_t v = calc::textToInteger(c.text);
            ASSERT_TRUE(c.value.has_value()) << "accepted as " << v;
            EXPECT_EQ(v, *c.value);
        } catch (const calc::EConvertError& e) {
            EXPECT_FALSE(c.value.has_value()) << "rejected";
            expectMessage(c.text, e, u"' is not a valid integer value");
        }
    }
}

}  // namespace
