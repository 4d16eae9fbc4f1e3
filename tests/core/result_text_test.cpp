/*
 * Checks the text written for a double: at most 15 significant digits, no trailing zeros, and an
 * exponent form for very large and very small values. Each row states its text with a comma, and
 * the main test runs all rows with a comma and with a point, deriving the second text from the
 * first. It also checks the length limit and that formatting leaves the floating-point environment
 * clean.
 */
#include "result_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "bit_cast.h"
#include "fp_environment.h"
#include "fp_environment_fixture.h"
#include "utf16.h"

namespace {

// Fixes the exact double where a decimal literal would hide which bits are meant.
double fromBits(std::uint64_t bits) { return calc::bitCast<double>(bits); }

struct FormatCase {
    double value;
    const char* comma;  // the text with a comma separator
};

// The form is chosen after rounding to 15 digits: 999999999999999 stays plain, but
// 999999999999999.9 rounds up to 1E15. At the small end the double just below 0.0001 rounds to
// 0,0001 and stays plain, while 0.00009999 becomes 9,999E-5. Negative zero loses its sign.
const FormatCase kCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1.0, "1"},
    {-2.5, "-2,5"},
    {6.5, "6,5"},
    {0.1 + 0.2, "0,3"},
    {1.0 / 3, "0,333333333333333"},
    {2.0 / 3, "0,666666666666667"},
    {100.0 / 6, "16,6666666666667"},
    {1024, "1024"},
    {1099511627776.0, "1099511627776"},
    {0.125, "0,125"},
    {1.0 / 1024, "0,0009765625"},
    {1.0 / 1048576, "9,5367431640625E-7"},
    {1.0 / 8 / 1024 / 1024, "1,19209289550781E-7"},
    {0.001, "0,001"},
    {0.0001, "0,0001"},
    {std::nextafter(0.0001, 0.0), "0,0001"},
    {0.000123456789012345678, "0,000123456789012346"},
    {0.00009999, "9,999E-5"},
    {0.00001, "1E-5"},
    {-0.00001234, "-1,234E-5"},
    {1.5e-10, "1,5E-10"},
    {-1e-7, "-1E-7"},
    {123456789012345.0, "123456789012345"},
    {1e14, "100000000000000"},
    {99999999999999.99, "100000000000000"},
    {999999999999999.0, "999999999999999"},
    {999999999999999.9, "1E15"},
    {1e15, "1E15"},
    {1000000000000005.0, "1,00000000000001E15"},
    {1234567890123456.0, "1,23456789012346E15"},
    {1e16, "1E16"},
    {9007199254740993.0, "9,00719925474099E15"},
    {123456789012345678.0, "1,23456789012346E17"},
    {9223372036854775808.0, "9,22337203685478E18"},
    {1e22, "1E22"},
    {9.999999999999999e22, "1E23"},
    {1e308, "1E308"},
    {-1e300, "-1E300"},
    {std::numeric_limits<double>::max(), "1,79769313486232E308"},
    {std::numeric_limits<double>::min(), "2,2250738585072E-308"},
    {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
    {std::ldexp(1.0, -877), "9,9241610332961E-265"},
    {9.95e-265, "9,95E-265"},
    {9.999e-206, "9,999E-206"},
    // Digits after the 15th just under one half: the 18-digit integer rounds
    // up first (directly, by the exact half of the product, and by the
    // division by ten respectively).
    {fromBits(0x420F41E94985D412), "16781224240,7286"},
    {fromBits(0x3E2D879F5795B943), "3,43771827383029E-9"},
    {fromBits(0x497E202DCC698469), "1,07492085363622E46"},
    // Longest texts.
    {-std::numeric_limits<double>::denorm_min(), "-4,94065645841247E-324"},
    {-0.000123456789012345, "-0,000123456789012345"},
};

std::string withSeparator(std::string text, char separator) {
    for (char& c : text)
        if (c == ',') c = separator;
    return text;
}

using ResultText = calc_test::InProgramFpEnvironment;

TEST_F(ResultText, WritesEveryRowWithEitherSeparator) {
    for (const char separator : {',', '.'}) {
        for (const FormatCase& c : kCases) {
            SCOPED_TRACE(testing::Message()
                         << "value " << std::hexfloat << c.value << " separator " << separator);
            // MinGW's number printing above works in the x87 unit and flags a
            // subnormal operand: only what the formatting leaves is checked.
            calc::clearFloatingPointFlags();
            const calc::ResultText text =
                calc::formatResult(c.value, static_cast<char16_t>(separator));
            EXPECT_EQ(calc::toUtf8(text.view()), withSeparator(c.comma, separator));
            // The row -4,94065645841247E-324, with 22 characters, presses hardest on this limit.
            EXPECT_LE(text.length, calc::kResultTextMax);
            EXPECT_TRUE(calc::floatingPointEnvironmentClean());
        }
    }
}

TEST_F(ResultText, WritesAnyOneCharacterSeparator) {
    // This separator takes two bytes in UTF-8, which withSeparator cannot put in place of one
    // char, so the text is compared as UTF-16.
    EXPECT_EQ(calc::resultText(-2.5, u'\u066B'), u"-2\u066B5");
}

}  // namespace
