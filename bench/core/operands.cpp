/*
 * Supplies the operands that the parse and format benchmarks share. Each list is built on the
 * first call and kept in a function-local static, so the returned references, and references to
 * its elements, stay valid until the program ends. The parse benchmarks rely on this, as they hold
 * on to the texts by reference.
 */
#include "operands.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace bench {
namespace {

// Derives the comma text from the point text, so both parsers get the same number: "2.5" also
// yields "2,5".
ParseCase makeCase(std::string name, const std::string& point) {
    ParseCase c{std::move(name), {}, point};
    for (const char ch : point) c.comma += ch == '.' ? u',' : static_cast<char16_t>(ch);
    return c;
}

// n digits cycling through 1..9 and 0, the separator after the first half.
std::string longOperand(int n) {
    // For n = 30 the separator goes in before index 15, giving 123456789012345.678901234567890.
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i == n / 2) s += '.';
        s += static_cast<char>('0' + (i + 1) % 10);
    }
    return s;
}

}  // namespace

const std::vector<ParseCase>& parseCases() {
    static const std::vector<ParseCase> cases = {
        makeCase("short/2.5", "2.5"),          makeCase("short/4", "4"),
        makeCase("short/0.1", "0.1"),          makeCase("short/1234.5678", "1234.5678"),
        makeCase("short/1E300", "1E300"),      makeCase("short/-0.000123", "-0.000123"),
        makeCase("30digits", longOperand(30)), makeCase("300digits", longOperand(300)),
        makeCase("1E-4950", "1E-4950"),
    };
    return cases;
}

const std::vector<DoubleCase>& doubleCases() {
    // Computed at run time, as the calculator computes them.
    volatile double one = 1, three = 3, tenth = 0.1, fifth = 0.2;
    static const std::vector<DoubleCase> cases = {
        {"6.5", 6.5, u"6,5"},
        {"1/3", one / three, u"0,333333333333333"},
        {"0.1+0.2", tenth + fifth, u"0,3"},
        {"1E308", 1E308, u"1E308"},
        {"min_subnormal", std::numeric_limits<double>::denorm_min(), u"4,94065645841247E-324"},
        {"123456789012345", 123456789012345.0, u"123456789012345"},
    };
    return cases;
}

const std::vector<double>& randomDoubles() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(20240611);
        std::vector<double> v;
        while (v.size() < 64) {
            // Any 64-bit pattern may come up, so infinities and NaNs are dropped and drawn again
            // until 64 finite values are found.
            const double d = std::bit_cast<double>(random());
            if (std::isfinite(d)) v.push_back(d);
        }
        return v;
    }();
    return values;
}

}  // namespace bench
