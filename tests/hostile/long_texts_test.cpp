// Operands of ten million characters. Nothing limits an operand's length and
// every digit takes part, so these are converted or rejected like short ones,
// with the whole text in the message. Speed is the benchmarks' business.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "hostile_support.h"
#include "long_double_view.h"

namespace {

using hostile::kIntegerTail;
using hostile::kRealTail;
using hostile::quotes;

// Ten million characters hold 20 MB as UTF-16 units, which is why the tables store functions that
// build their texts and not the texts themselves.
constexpr std::size_t kLong = 10'000'000;

// Without n it gives a run of the full length. The row with spaces on both sides passes 3 for the
// shorter run behind the number.
std::u16string run(char16_t c, std::size_t n = kLong) { return std::u16string(n, c); }

// One row for convertReal: the text, the separator to read it with, and either the exact value or
// an expected rejection that quotes the whole text.
struct LongReal {
    const char* name;
    std::function<std::u16string()> text;  // built when the case runs
    char16_t separator;
    std::optional<long double> value;  // nullopt: rejected
};

// The environment is set before each test, because the tests later check that a conversion or
// command has left it clean.
class LongTexts : public ::testing::Test {
protected:
    void SetUp() override { calc::setFloatingPointEnvironment(); }
};

TEST_F(LongTexts, RealConversionReadsEveryCharacter) {
    // An empty optional, named so that the rejecting rows read as words.
    const std::optional<long double> fails;
    // The expected value comes from the converter itself, so its row checks only that ten million
    // leading zeros change nothing. It doesn't prove that 1E4932 is converted correctly.
    const long double e4932 = testsupport::toLongDouble(calc::textToReal(u"1E4932", u'.'));
    // Integer and fraction digits count as one number, so "1." with ten million zeros is
    // 10^10000000 before scaling and is rejected, while "0." with the same zeros stays 0. A lone 1
    // after the zeros is a small digit value with a huge negative scale, hence 0. The row for
    // -1e-4951 gives -0: the smallest extended subnormal is about 3.6e-4951, and 1e-4951 is less
    // than half of it.
    const LongReal cases[] = {
        {"zeros", [] { return run(u'0'); }, u'.', 0.0L},
        {"zeros, then a bad character", [] { return run(u'0') + u"x"; }, u'.', fails},
        {"zeros, then a NUL", [] { return run(u'0') + std::u16string(1, u'\0'); }, u'.', fails},
        {"nines: the digits overflow", [] { return run(u'9'); }, u'.', fails},
        {"zeros after the separator", [] { return u"0." + run(u'0'); }, u'.', 0.0L},
        {"a one after ten million fraction zeros", [] { return u"." + run(u'0') + u"1"; }, u'.',
         0.0L},
        {"fraction digits that overflow read together", [] { return u"0." + run(u'3'); }, u'.',
         fails},
        {"one and ten million fraction zeros", [] { return u"1." + run(u'0'); }, u'.', fails},
        {"the comma where it is the separator", [] { return u"0," + run(u'0'); }, u',', 0.0L},
        {"the comma where it is not", [] { return u"0," + run(u'0'); }, u'.', fails},
        {"leading zeros, then 1E4932", [] { return run(u'0') + u"1E4932"; }, u'.', e4932},
        {"leading zeros, then 1E4999", [] { return run(u'0') + u"1E4999"; }, u'.', fails},
        {"an exponent of leading zeros", [] { return u"1E" + run(u'0') + u"5"; }, u'.', 1e5L},
        {"an exponent of ten million nines", [] { return u"1E" + run(u'9'); }, u'.', fails},
        {"a negative exponent of zeros and 4951", [] { return u"-1e-" + run(u'0') + u"4951"; },
         u'.', -0.0L},
        {"an exponent of zeros, then a bad character", [] { return u"1E" + run(u'0') + u"+"; },
         u'.', fails},
        {"spaces around a number", [] { return run(u' ') + u"5" + run(u' ', 3); }, u'.', 5.0L},
        {"spaces only", [] { return run(u' '); }, u'.', fails},
        {"spaces inside a number", [] { return u"1" + run(u' ') + u"1"; }, u'.', fails},
    };
    // Each text lives for one pass of the loop, so the long texts of different rows never occupy
    // memory together.
    for (const LongReal& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text = c.text();
        const auto outcome = hostile::convertReal(text, c.separator);
        // Checked for accepted and rejected texts alike, since a conversion that throws must leave
        // the environment as clean as one that returns.
        EXPECT_TRUE(calc::floatingPointEnvironmentClean());
        if (c.value) {
            // ASSERT leaves the test here, so the lines below never dereference an empty optional.
            ASSERT_TRUE(outcome.value.has_value()) << "rejected";
            EXPECT_EQ(*outcome.value, *c.value);
            // -0.0 == 0.0 holds, so the comparison above can't tell them apart. Only the sign bit
            // shows that the row expecting -0.0 kept its minus.
            EXPECT_EQ(std::signbit(*outcome.value), std::signbit(*c.value));
        } else {
            ASSERT_FALSE(outcome.value.has_value()) << "accepted as " << *outcome.value;
            // The comparison goes through quotes because a plain EXPECT_EQ would print both
            // ten-million-unit strings on a mismatch.
            EXPECT_TRUE(quotes(outcome.message, text, kRealTail));
        }
    }
}

// The integer counterpart of LongReal. It has no separator, because textToInteger takes none.
struct LongInteger {
    const char* name;
    std::function<std::u16string()> text;
    std::optional<std::int32_t> value;
};

TEST_F(LongTexts, IntegerConversionReadsEveryCharacter) {
    const std::optional<std::int32_t> fails;
    // The limits are tested from both sides: 2147483648 is accepted after a minus as INT32_MIN,
    // but without it is one more than the largest value, 2147483647. Hexadecimal digits fill the
    // 32-bit pattern, so FFFFFFFF is -1, while 100000000 needs a 33rd bit and fails. Spaces may
    // lead but not follow, unlike in the real conversion.
    const LongInteger cases[] = {
        {"zeros", [] { return run(u'0'); }, 0},
        {"zeros, then 7", [] { return run(u'0') + u"7"; }, 7},
        {"a minus, zeros, then 2147483648", [] { return u"-" + run(u'0') + u"2147483648"; },
         INT32_MIN},
        {"zeros, then 2147483648", [] { return run(u'0') + u"2147483648"; }, fails},
        {"$, zeros, then FFFFFFFF", [] { return u"$" + run(u'0') + u"FFFFFFFF"; }, -1},
        {"0x, zeros, then nine digits", [] { return u"0x" + run(u'0') + u"100000000"; }, fails},
        {"spaces, then -42", [] { return run(u' ') + u"-42"; }, -42},
        {"ones", [] { return run(u'1'); }, fails},
        {"zeros, then a space", [] { return run(u'0') + u" "; }, fails},
        {"zeros, then a lone surrogate", [] { return run(u'0') + u"\xD800"; }, fails},
        {"zeros, then a separator", [] { return run(u'0') + u".0"; }, fails},
    };
    for (const LongInteger& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text = c.text();
        const auto outcome = hostile::convertInteger(text);
        if (c.value) {
            ASSERT_TRUE(outcome.value.has_value()) << "rejected";
            EXPECT_EQ(*outcome.value, *c.value);
        } else {
            ASSERT_FALSE(outcome.value.has_value()) << "accepted as " << *outcome.value;
            EXPECT_TRUE(quotes(outcome.message, text, kIntegerTail));
        }
    }
}

// One button press: the texts of the three operand fields, the separator, and what the result
// field must show. The button must be a name that findCommand knows, because the test dereferences
// the returned pointer.
struct LongCommand {
    const char* button;
    std::function<std::array<std::u16string, 3>()> operands;
    char16_t separator;
    std::u16string_view result;
};

TEST_F(LongTexts, CommandsAnswerAsForShortTexts) {
    // Three rows compute a value through the long zeros: 2,5 and 4 give 6,5; 2 and +10 give 1024;
    // $A gives "Tak". The other three hold a text that can't be converted and expect the trapped
    // answer, which is "0" with the command's suffix, or "Błąd".
    const LongCommand cases[] = {
        {"Button1",
         [] {
             return std::array{run(u'0') + u"2,5", std::u16string(u"4"), std::u16string()};
         },
         u',', u"6,5"},
        {"Button16",
         [] {
             return std::array{u"0." + run(u'3'), std::u16string(), std::u16string()};
         },
         u'.', u"0"},
        {"Button5",
         [] {
             return std::array{run(u'9') + u"E", std::u16string(), std::u16string()};
         },
         u'.', u"0 GB"},
        {"Button15",
         [] {
             return std::array{run(u'0') + u"2", u"+" + run(u'0') + u"10", std::u16string()};
         },
         u'.', u"1024"},
        {"SpeedButton9",
         [] {
             return std::array{u"$" + run(u'0') + u"A", std::u16string(), std::u16string()};
         },
         u'.', u"Tak"},
        {"SpeedButton1",
         [] {
             return std::array{run(u'1'), std::u16string(), std::u16string()};
         },
         u'.', u"Błąd"},
    };
    for (const LongCommand& c : cases) {
        SCOPED_TRACE(c.button);
        hostile::Window window;
        window.operands = c.operands();
        calc::runCommand(*calc::findCommand(c.button), window, c.separator);
        // The texts are compared as a condition and printed through show, which cuts them at 40
        // units, so even a wrong, very long result gives a short failure message.
        EXPECT_TRUE(window.result == c.result) << hostile::show(window.result);
        EXPECT_TRUE(calc::floatingPointEnvironmentClean());
    }
}

// Potega lets the conversion error out, quoting all ten million digits of
// the first text it cannot read; the result field keeps its text.
TEST_F(LongTexts, PotegaLetsTheWholeTextOut) {
    const calc::Command& potega = *calc::findCommand("Button15");
    // The table below holds views into this string and the next one, so both must be declared
    // before it and outlive the loop.
    const std::u16string nines = run(u'9');
    const std::u16string zerosThenSpace = run(u'0') + u" ";
    // The first row fails on the base. In the second the base 2 is readable, so the error has to
    // come from the exponent, whose trailing space the integer conversion rejects.
    const struct {
        std::u16string_view base, exponent, quoted;
    } cases[] = {{nines, u"2", nines}, {u"2", zerosThenSpace, zerosThenSpace}};
    for (const auto& c : cases) {
        SCOPED_TRACE(hostile::show(c.quoted));
        hostile::Window window;
        window.operands = {std::u16string(c.base), std::u16string(c.exponent), {}};
        try {
            calc::runCommand(potega, window, u'.');
            // Reached only when runCommand returns normally, which would mean that the error had
            // been trapped.
            ADD_FAILURE() << "no error escaped";
        } catch (const calc::EConvertError& e) {
            EXPECT_TRUE(quotes(e.message(), c.quoted, kIntegerTail));
        }
        // "previous" is the text a new Window starts with, so finding it here shows that nothing
        // was written before the error escaped.
        EXPECT_EQ(window.result, u"previous");
        EXPECT_TRUE(calc::floatingPointEnvironmentClean());
    }
}

}  // namespace
