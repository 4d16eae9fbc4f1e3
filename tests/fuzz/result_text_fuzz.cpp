// formatResult on any finite double: the shape of a result text; its digits
// are the exact value's rounded to 15 (half up), or one higher where the
// exact digits after the 15th lie just under one half; and the text reads
// back, by the core's own conversion, to within one unit of the 15th
// significant digit of the double it came from.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "conversions.h"
#include "errors.h"
#include "fp_environment.h"
#include "fuzz_checks.h"
#include "fuzz_text.h"
#include "long_double_view.h"
#include "result_text.h"

namespace {

// The two texts' digits that may stand for |value|: glibc prints a double's
// exact decimal expansion, of which 40 digits decide the rounding.
bool digitsAllowed(double value, const fuzz::ResultDigits& got) {
    char exact[64];
    std::snprintf(exact, sizeof exact, "%.39e", std::fabs(value));
    const std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 39);
    const int exponent = std::atoi(exact + 42);
    const unsigned long long first15 = std::stoull(digits.substr(0, 15));
    const bool halfOrMore = digits[15] >= '5';
    const bool justUnderHalf = !halfOrMore && digits.compare(15, 3, "499") >= 0;
    const unsigned long long rounded = first15 + halfOrMore;
    for (const unsigned long long candidate : {rounded, rounded + justUnderHalf}) {
        std::string s = std::to_string(candidate);
        const int leading = exponent + (s.size() > 15 ? 1 : 0);
        s.erase(s.find_last_not_of('0') + 1);
        if (got.leading == leading && got.digits == std::u16string(s.begin(), s.end())) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    double value;
    std::memcpy(&value, data, 8);
    if (!std::isfinite(value)) return 0;
    const char16_t separator = fuzz::separatorFrom(size > 8 ? data[8] : 0);

    calc::setFloatingPointEnvironment();
    const calc::ResultText result = calc::formatResult(value, separator);
    const std::u16string_view text = result.view();
    fuzz::requireCleanEnvironment("environment after formatting", text);
    fuzz::require(result.length >= 1 && result.length <= calc::kResultTextMax,
                  "length within the buffer", u"");

    const auto digits = fuzz::checkResultShape(text, separator);
    fuzz::require(digits.has_value() == (value != 0), "\"0\" for both zeros only", text);
    if (value == 0) return 0;
    fuzz::require((text.front() == u'-') == std::signbit(value), "the sign", text);
    fuzz::require(digitsAllowed(value, *digits), "15 digits rounded half up", text);

    calc::setFloatingPointEnvironment();
    long double back = 0;
    try {
        back = testsupport::toLongDouble(calc::textToReal(text, separator));
    } catch (const calc::Exception&) {
        fuzz::broken("the result text reads back", text);
    }
    fuzz::requireCleanEnvironment("environment after reading back", text);

    // One unit of the 15th significant digit of the double itself.
    const long double magnitude = std::fabs(static_cast<long double>(value));
    const long double unit = std::pow(10.0L, std::floor(std::log10(magnitude)) - 14);
    fuzz::require(std::fabs(back - static_cast<long double>(value)) <= unit,
                  "within one unit of the 15th digit", text);
    // Rounded to double, too, where that stays finite: only the texts of the
    // few largest doubles read back above the double range.
    try {
        const double rounded = testsupport::fromLongDouble(back).toDouble();
        fuzz::require(std::fabs(static_cast<long double>(rounded) - value) <= unit,
                      "within one unit of the 15th digit, as a double", text);
    } catch (const calc::EOverflow&) {
        fuzz::require(magnitude > 1.797693134862315e308L, "rounds back to a finite double", text);
    }
    // The place of the leading digit that the form was chosen by; the slack
    // covers 10^e computed two ways.
    const long double low = std::pow(10.0L, digits->leading) * (1 - 1e-17L);
    fuzz::require(std::fabs(back) >= low && std::fabs(back) < 10 * low,
                  "the exponent of the leading digit", text);
    return 0;
}
