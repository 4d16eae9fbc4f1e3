// Potega's worst cases: the longest loops, and the overflow that ends one
// with an exception.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "errors.h"
#include "keep.h"
#include "obliczenia.h"
#include "registry.h"

namespace bench {
namespace {

struct PowerCase {
    const char* name;
    calc::Text base;
    calc::Text exponent;
};

// Runs Potega; true with the value, or false when EOverflow left it.
bool power(const PowerCase& c, double& value) {
    // Only the base pointer is hidden from the optimizer; that is enough to stop the call from
    // being treated as one with constant arguments.
    const char16_t* base = c.base.data();
    keep(base);
    try {
        // When Potega throws, the assignment never happens and value keeps what the caller put
        // there.
        value = calc::Potega({base, c.base.size()}, c.exponent);
        keep(value);
        return true;
    } catch (const calc::EOverflow&) {
        return false;
    }
}

void add(const PowerCase& c) {
    benchmark::RegisterBenchmark((std::string("power/") + c.name).c_str(),
                                 [c](benchmark::State& state) {
                                     double reference = 0;
                                     const bool finite = power(c, reference);
                                     // Starting from the reference lets the overflow cases pass
                                     // the final comparison: power() never writes last there, so
                                     // both stay 0.
                                     double last = reference;
                                     bool same = true;
                                     // &= does not short-circuit, so power() still runs in every
                                     // iteration after a difference has been found.
                                     for (auto _ : state) same &= power(c, last) == finite;
                                     if (!same || std::memcmp(&last, &reference, sizeof last) != 0)
                                         mismatch(c.name);
                                 });
}

}  // namespace

void registerPowerBenchmarks() {
    // 2^1023 and 3^646 (about 1.7E308) are the largest powers of 2 and 3 that a double holds, so
    // 2^1024 is the first to overflow. The exponent 2147483647 is the largest 32-bit signed
    // integer.
    static const PowerCase cases[] = {
        {"1^2147483647", u"1", u"2147483647"},
        {"-1^2147483647", u"-1", u"2147483647"},
        {"0^2147483647", u"0", u"2147483647"},
        {"2^1023", u"2", u"1023"},
        {"3^646", u"3", u"646"},
        {"-3^645", u"-3", u"645"},
        {"2^1024_overflow", u"2", u"1024"},
        {"3^2147483647_overflow", u"3", u"2147483647"},
    };
    for (const PowerCase& c : cases) add(c);
}

}  // namespace bench
