/*
 * Checks the conversions from text to an extended real and to a 32-bit integer, each in two forms:
 * one throws EConvertError, the other reports its verdict through a bool. Table rows pair a text
 * with its expected value, or with nullopt where it must be refused, and both forms run on every
 * row. Reals are compared as printed bit patterns, so one wrong last bit or a wrong sign of zero
 * fails. The fixture installs the program's floating-point environment before each test, and
 * checkReal also demands that both forms leave it clean.
 */
#include "conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "errors.h"
#include "fp_environment.h"
#include "fp_environment_fixture.h"
#include "utf16.h"

namespace {

using calc::Extended;

struct RealCase {
    std::u16string text;
    // Only this character counts as the decimal mark: with ',' the text 1.5 is refused, with '.'
    // the text 1,5 is.
    char16_t separator;
    std::optional<Extended> value;  // nullopt: the conversion fails
};

// Expected values from their bits, the same on every processor.
Extended bits(int biased, std::uint64_t significand) {
    // The exponent bias is 16383 and the significand's top bit is explicit, so bits(16382, 1ull <<
    // 63) is 2^-1, or 0.5.
    return Extended::fromBits(false, static_cast<std::uint16_t>(biased), significand);
}
Extended whole(std::int64_t n) { return Extended::fromInteger(n); }

std::string showBits(Extended x) {
    char text[40];
    // The value 1 prints as +3FFF:8000000000000000, 22 characters and a terminator, which fits the
    // 40.
    std::snprintf(text, sizeof text, "%c%04X:%016llX", x.signBit() ? '-' : '+', x.biasedExponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

std::string show(const std::u16string& s) { return calc::toUtf8(s); }

void expectMessage(const std::u16string& text, const calc::EConvertError& e,
                   std::u16string_view tail) {
    // The tail brings the closing quote. The text is quoted as given, blanks included.
    EXPECT_EQ(e.message(), u"'" + text + std::u16string(tail));
}

void checkReal(const RealCase& c) {
    SCOPED_TRACE("text '" + show(c.text) + "'");
    try {
        const Extended v = calc::textToReal(c.text, c.separator);
        // A failed ASSERT returns from checkReal, so the dereference below needs no check of its
        // own, and the caller's loop still goes on to the next row.
        ASSERT_TRUE(c.value.has_value()) << "accepted as " << showBits(v);
        EXPECT_EQ(showBits(v), showBits(*c.value));
    } catch (const calc::EConvertError& e) {
        EXPECT_FALSE(c.value.has_value()) << "rejected";
        expectMessage(c.text, e, u"' is not a valid floating point value");
    }
    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
    // The form without the exception: the same verdict and bits, +0 for a
    // refused text, the environment clean.
    bool ok = !c.value.has_value();
    // ok starts as the opposite of the expected verdict, so a readReal that left it unwritten
    // would fail the row.
    const Extended v = calc::readReal(c.text, c.separator, ok);
    EXPECT_EQ(ok, c.value.has_value());
    EXPECT_EQ(showBits(v), showBits(c.value.value_or(Extended())));
    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
}

std::u16string repeat(char16_t c, std::size_t n) { return std::u16string(n, c); }

using TextToReal = calc_test::InProgramFpEnvironment;
using TextToInteger = calc_test::InProgramFpEnvironment;

TEST_F(TextToReal, AcceptsExactlyTheGrammar) {
    const std::optional<Extended> fails;
    // Spaces around the number are skipped, tabs and no-break spaces are not. Digits may be absent
    // on both sides of the separator, and an exponent letter without digits counts for nothing.
    // 1E4932 lies below the extended maximum of about 1.19E4932 and 1.2E4932 above it, while
    // 1E-4951 is less than half the smallest subnormal and gives a zero that keeps its sign.
    const RealCase cases[] = {
        {u"", '.', fails},
        {u"   ", '.', fails},
        {u"+", '.', fails},
        {u"-", '.', fails},
        {u".", '.', Extended()},
        {u"-.", '.', -Extended()},
        {u"-0", '.', -Extended()},
        {u"5.", '.', whole(5)},
        {u".5", '.', bits(16382, 1ull << 63)},
        {u"1E", '.', whole(1)},
        {u"1e+", '.', whole(1)},
        {u"1E-", '.', whole(1)},
        {u"E5", '.', fails},
        {u"  12  ", '.', whole(12)},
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
        {u"1,5", ',', bits(16383, 0xC000000000000000u)},
        {u"1.5", ',', fails},
        {u"1,000", '.', fails},
        {u"1 000", '.', fails},
        {u"0x10", '.', fails},
        {u"INF", '.', fails},
        {u"NAN", '.', fails},
        {u"1E4932", '.', bits(32766, 0xD72CB2A95C7EF6CDu)},
        {u"1.2E4932", '.', fails},
        {u"1E4999", '.', fails},
        {u"1E5000", '.', fails},
        {u"1E04999", '.', fails},
        {u"1E-0004", '.', bits(16369, 0xD1B71758E219652Cu)},
        {u"0E4999", '.', Extended()},
        {u"1E-4951", '.', Extended()},
        {u"-1E-4951", '.', -Extended()},
        {u"+2.5e1", '.', whole(25)},
        {u"2.5E40", '.', bits(16517, 0x92EFD1B8D0CF37BEu)},
        {u"0.001", '.', bits(16373, 0x83126E978D4FDF3Bu)},
        {u"1" + repeat(u'0', 4931) + u"." + repeat(u'0', 300), '.', fails},
        {u"0." + repeat(u'0', 200) + u"1" + repeat(u'0', 4919), '.', Extended()},
    };
    for (const RealCase& c : cases) checkReal(c);
}

// Built from bits: the nearest extended values, not the compiler's reading.
TEST_F(TextToReal, GivesTheNearestExtendedForShortTexts) {
    const Extended tenth = calc::textToReal(u"0.1", '.');
    // 0.1 is 1.6 * 2^-4, hence 16383 - 4. The pattern CCCC goes on past the 64th bit by more than
    // one half, so the last digit rounds up to D.
    EXPECT_EQ(tenth.biasedExponent(), 16379);
    EXPECT_EQ(tenth.significand(), 0xCCCCCCCCCCCCCCCDu);
    // 3333333333333333333 / 10^19, correctly rounded (not the nearest to 1/3).
    const Extended third = calc::textToReal(u"0,3333333333333333333", ',');
    EXPECT_EQ(third.biasedExponent(), 16381);
    // 1/3 itself would end in AAAB. The text is smaller by about 1.2 units of the last place,
    // which leads to AAA9.
    EXPECT_EQ(third.significand(), 0xAAAAAAAAAAAAAAA9u);
    // 19 nines fit the integer register exactly; 2^64 - 1 is the largest that does.
    EXPECT_EQ(showBits(calc::textToReal(u"9999999999999999999", '.')),
              showBits(bits(16446, 0x8AC7230489E7FFFFu)));
    EXPECT_EQ(calc::textToReal(u"18446744073709551615", '.').significand(), ~0ull);
    // Past 2^64 the digit steps round: 2^64 + 1 is a tie and goes to the even
    // 2^64, while 2^64 + 4 is held exactly.
    const Extended tie = calc::textToReal(u"18446744073709551617", '.');
    EXPECT_EQ(tie.significand(), 1ull << 63);
    EXPECT_EQ(tie.biasedExponent(), 16383 + 64);
    const Extended held = calc::textToReal(u"18446744073709551620", '.');
    // From 2^64 on the last significand bit is worth 2, so the 4 added to 2^64 shows up as 2 here.
    EXPECT_EQ(held.significand(), (1ull << 63) + 2);
    EXPECT_EQ(held.biasedExponent(), 16383 + 64);
}

TEST_F(TextToReal, UnderflowsGraduallyWithoutFailing) {
    const Extended tiny = calc::textToReal(u"1E-4950", '.');
    // A biased exponent of 0 with a nonzero significand is a subnormal: 1E-4950 is about 2.7 times
    // the smallest one, so it must not collapse to zero.
    EXPECT_EQ(tiny.biasedExponent(), 0);
    EXPECT_NE(tiny.significand(), 0u);
    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
}

TEST_F(TextToReal, ReadsEveryDigitOfALongText) {
    // A million digits that overflow as a whole, and a million zeros.
    EXPECT_THROW(calc::textToReal(repeat(u'9', 1000000), '.'), calc::EConvertError);
    EXPECT_EQ(showBits(calc::textToReal(u"." + repeat(u'0', 1000000), '.')), showBits(Extended()));
    // This covers the refused text as well: the exception must not leave flags behind.
    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
}

struct IntegerCase {
    std::u16string text;
    // Holds nullopt where the text must be refused.
    std::optional<std::int32_t> value;
};

TEST_F(TextToInteger, AcceptsExactlyTheGrammarAndRange) {
    const std::optional<std::int32_t> fails;
    // Leading spaces are skipped but, unlike for reals, trailing ones are refused. Decimal texts
    // must fit the signed range, while hexadecimal ones may fill all 32 bits: $FFFFFFFF is -1, a
    // minus then negates it to 1, and -$80000000 wraps back to INT32_MIN. Leading zeros never
    // count towards the size, and they do not mean octal: 010 is 10.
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
            // Here a failed ASSERT leaves the whole test, so the rows after it are not run.
            ASSERT_TRUE(c.value.has_value()) << "accepted as " << v;
            EXPECT_EQ(v, *c.value);
        } catch (const calc::EConvertError& e) {
            EXPECT_FALSE(c.value.has_value()) << "rejected";
            expectMessage(c.text, e, u"' is not a valid integer value");
        }
        bool ok = !c.value.has_value();
        // This call sets ok, so it has to come before the check of ok below. A refused text must
        // give 0.
        EXPECT_EQ(calc::readInteger(c.text, ok), c.value.value_or(0));
        EXPECT_EQ(ok, c.value.has_value());
    }
}

}  // namespace
