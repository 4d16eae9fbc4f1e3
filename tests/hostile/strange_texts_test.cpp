// Texts with characters that are not what they look like: NUL, lone
// surrogates, combining and direction marks, blanks other than the space,
// digits of other scripts, and look-alikes of the minus, '.', ',', 'E', '$'
// and 'x'. Only the ASCII characters of the grammars count, so each such
// text is rejected by both conversions, quoted unit for unit; a plain
// neighbour of each shows that the strange character alone decides.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hostile_support.h"

namespace {

using hostile::kIntegerTail;
using hostile::kRealTail;
using hostile::quotes;
using hostile::show;
using hostile::units;

struct Strange {
    std::u16string text;
    std::optional<long double> point;  // with '.' as separator; nullopt: rejected
    std::optional<long double> comma;  // with ',' as separator
    std::optional<std::int32_t> integer;
};

const std::optional<long double> kNoReal;
const std::optional<std::int32_t> kNoInteger;

// Rejected by everything.
Strange bad(std::u16string text) { return {std::move(text), kNoReal, kNoReal, kNoInteger}; }

const std::vector<Strange>& strangeTexts() {
    static const std::vector<Strange> cases = {
        // Controls: the same shapes in ASCII are numbers.
        {u"15", 15.0L, 15.0L, 15},
        {u"-5", -5.0L, -5.0L, -5},
        {u"1.5", 1.5L, kNoReal, kNoInteger},
        {u"1,5", kNoReal, 1.5L, kNoInteger},
        {u"1E5", 1e5L, 1e5L, kNoInteger},
        {u"$1F", kNoReal, kNoReal, 31},
        {u"0x1F", kNoReal, kNoReal, 31},
        {u"  5", 5.0L, 5.0L, 5},
        {u"5  ", 5.0L, 5.0L, kNoInteger},
        // NUL anywhere.
        bad(units(u"\0")),
        bad(units(u"1\0")),
        bad(units(u"\0"
                  u"1")),
        bad(units(u"1\0"
                  u"2")),
        bad(units(u"1.5\0")),
        // Lone surrogates, and a surrogate pair (U+1D7CF, mathematical bold one).
        bad(u"\xD800"),
        bad(u"1\xDC00"),
        bad(u"\xDBFF"
            u"5"),
        bad(u"1\xD835\xDFCF"),
        // Combining marks and direction marks.
        bad(u"5\u0301"),
        bad(u"\u0301"
            u"5"),
        bad(u"1\u20DD"),
        bad(u"\u200F"
            u"5"),
        bad(u"5\u200F"),
        bad(u"\u200E-5"),
        bad(u"\u202B"
            u"12\u202C"),
        bad(u"\u2066"
            u"12\u2069"),
        // Blanks other than the space, leading, trailing and inside.
        bad(u"\t5"),
        bad(u"5\t"),
        bad(u"\u00A0"
            u"5"),
        bad(u"5\u00A0"),
        bad(u"1\u00A0"
            u"000"),
        bad(u"\u3000"
            u"5"),
        bad(u"\u2009"
            u"5"),
        bad(u"\u202F"
            u"5"),
        bad(u"\uFEFF"
            u"5"),
        bad(u"\r5"),
        bad(u"5\n"),
        bad(u"\u2028"
            u"5"),
        // Digits of other scripts.
        bad(u"\uFF10"),
        bad(u"\uFF11\uFF12"),
        bad(u"1\uFF19"),
        bad(u"\u0660"),
        bad(u"\u0661\u0662"),
        bad(u"\u06F5"),
        bad(u"\u0967"),
        bad(u"\u00B2"),
        bad(u"\u00BD"),
        bad(u"\u2460"),
        // Look-alikes of the signs.
        bad(u"\u2212"
            u"5"),
        bad(u"\u2013"
            u"5"),
        bad(u"\u2010"
            u"5"),
        bad(u"\uFE63"
            u"5"),
        bad(u"\uFF0D"
            u"5"),
        bad(u"\uFF0B"
            u"5"),
        bad(u"1E\u2212"
            u"5"),
        // Look-alikes of '.' and ','.
        bad(u"1\uFF0E"
            u"5"),
        bad(u"1\u00B7"
            u"5"),
        bad(u"1\u2024"
            u"5"),
        bad(u"1\u066B"
            u"5"),
        bad(u"1\u3002"
            u"5"),
        bad(u"1\uFF0C"
            u"5"),
        bad(u"1\u060C"
            u"5"),
        bad(u"1\u201A"
            u"5"),
        bad(u"1\u066C"
            u"5"),
        // Look-alikes of 'E' and 'e'.
        bad(u"1\u0415"
            u"5"),
        bad(u"1\u0435"
            u"5"),
        bad(u"1\u0395"
            u"5"),
        bad(u"1\uFF25"
            u"5"),
        bad(u"1\u212F"
            u"5"),
        bad(u"1\u2107"
            u"5"),
        // Look-alikes of '$' and 'x'.
        bad(u"\uFF04"
            u"1F"),
        bad(u"\uFE69"
            u"1F"),
        bad(u"0\u00D7"
            u"1F"),
        bad(u"\u0445"
            u"1F"),
        bad(u"0\uFF58"
            u"1F"),
        bad(u"0\u2715"
            u"1F"),
        // Look-alikes of the hexadecimal digits.
        bad(u"$1\uFF26"),
        bad(u"$\u0410"
            u"0"),
    };
    return cases;
}

class StrangeTexts : public ::testing::Test {
protected:
    void SetUp() override { calc::setFloatingPointEnvironment(); }
};

TEST_F(StrangeTexts, BothConversionsRejectThemQuotedUnchanged) {
    for (const Strange& c : strangeTexts()) {
        SCOPED_TRACE("text '" + show(c.text) + "'");
        for (const auto& [separator, expected] :
             {std::pair{u'.', c.point}, std::pair{u',', c.comma}}) {
            SCOPED_TRACE(separator == u'.' ? "separator '.'" : "separator ','");
            const auto real = hostile::convertReal(c.text, separator);
            EXPECT_TRUE(calc::floatingPointEnvironmentClean());
            if (expected) {
                EXPECT_EQ(real.value, expected);
            } else {
                EXPECT_FALSE(real.value.has_value()) << "accepted as " << *real.value;
                EXPECT_TRUE(quotes(real.message, c.text, kRealTail));
            }
        }
        const auto integer = hostile::convertInteger(c.text);
        if (c.integer) {
            EXPECT_EQ(integer.value, c.integer);
        } else {
            EXPECT_FALSE(integer.value.has_value()) << "accepted as " << *integer.value;
            EXPECT_TRUE(quotes(integer.message, c.text, kIntegerTail));
        }
    }
}

// With a strange text in every operand field, every trapped command answers
// "0" and its suffix or "Błąd", and Potega lets the conversion error out,
// quoting the first text it reads, without touching the result field.
TEST_F(StrangeTexts, CommandsTrapThemOrLetTheErrorOut) {
    for (const Strange& c : strangeTexts()) {
        if (c.point || c.comma || c.integer) continue;  // the controls
        SCOPED_TRACE("text '" + show(c.text) + "'");
        for (const calc::Command& command : calc::kCommands) {
            SCOPED_TRACE(std::string(command.button));
            for (const char16_t separator : {u'.', u','}) {
                hostile::Window window;
                window.operands = {c.text, c.text, c.text};
                if (!hostile::isPotega(command)) {
                    calc::runCommand(command, window, separator);
                    EXPECT_EQ(window.result, hostile::trappedAnswer(command));
                    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
                    continue;
                }
                for (const bool strangeBase : {true, false}) {
                    window.operands = {strangeBase ? c.text : u"2", strangeBase ? u"2" : c.text,
                                       u""};
                    try {
                        calc::runCommand(command, window, separator);
                        ADD_FAILURE() << "no error escaped";
                    } catch (const calc::EConvertError& e) {
                        EXPECT_TRUE(quotes(e.message(), c.text, kIntegerTail));
                    }
                    EXPECT_EQ(window.result, u"previous");
                    EXPECT_TRUE(calc::floatingPointEnvironmentClean());
                }
            }
        }
    }
}

}  // namespace
