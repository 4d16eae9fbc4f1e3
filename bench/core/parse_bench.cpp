// Text to real: ours beside std::from_chars (double), strtold and strtod on
// the same operands.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "conversions.h"
#include "keep.h"
#include "long_double_view.h"
#include "operands.h"
#include "registry.h"

namespace bench {
namespace {

// An x87 long double holds its value in 10 bytes and the rest is padding with no defined content,
// so only those 10 are compared. Comparing bits also tells -0 from +0, which == would not.
bool sameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

long double ours(const std::u16string& text) {
    const char16_t* p = text.data();
    keep(p);
    long double v = testsupport::toLongDouble(calc::textToReal({p, text.size()}, u','));
    keep(v);
    return v;
}

double fromChars(const std::string& text) {
    const char* p = text.data();
    keep(p);
    // 1E-4950 is too small for a double, so for that case this 0 is the value returned.
    double v = 0;
    std::from_chars(p, p + text.size(), v);  // out of range leaves v as it is
    keep(v);
    return v;
}

long double cStrtold(const std::string& text) {
    const char* p = text.data();
    // strtold takes no length and stops at the terminating null, which std::string's data()
    // guarantees; strtod below relies on the same.
    keep(p);
    long double v = std::strtold(p, nullptr);
    keep(v);
    return v;
}

double cStrtod(const std::string& text) {
    const char* p = text.data();
    keep(p);
    double v = std::strtod(p, nullptr);
    keep(v);
    return v;
}

template <typename Value, typename Text>
void add(const std::string& name, Value (*convert)(const Text&), const Text& text) {
    // The text is captured by reference, so it must outlive the benchmark run; a temporary passed
    // here would dangle. The name is copied because the caller builds it on the spot.
    benchmark::RegisterBenchmark(name.c_str(), [convert, &text, name](benchmark::State& state) {
        const Value reference = convert(text);
        Value last = reference;
        for (auto _ : state) last = convert(text);
        // Only the last result is compared with the untimed reference, which keeps the check out
        // of the measured time.
        if (!sameBits(last, reference)) mismatch(name);
    });
}

}  // namespace

void registerParseBenchmarks() {
    for (const ParseCase& c : parseCases()) {
        add("parse/ours/" + c.name, ours, c.comma);
        add("parse/from_chars/" + c.name, fromChars, c.point);
        add("parse/strtold/" + c.name, cStrtold, c.point);
        add("parse/strtod/" + c.name, cStrtod, c.point);
    }
}

}  // namespace bench
