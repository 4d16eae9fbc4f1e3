// A ten-million-character operand, to show that the conversion's cost grows
// linearly with the text: every digit is read, and a failure quotes it all.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "conversions.h"
#include "errors.h"
#include "keep.h"
#include "long_double_view.h"
#include "registry.h"

namespace bench {
namespace {

constexpr std::size_t kLength = 10'000'000;

// What one conversion gave: the value's bits, or the error's message.
struct Outcome {
    bool failed = false;
    unsigned char bits[10] = {};
    std::size_t messageLength = 0;
    char16_t messageEnd = 0;

    bool operator==(const Outcome& o) const {
        return failed == o.failed && std::memcmp(bits, o.bits, sizeof bits) == 0 &&
               messageLength == o.messageLength && messageEnd == o.messageEnd;
    }
};

Outcome convert(const std::u16string& text) {
    Outcome out;
    const char16_t* p = text.data();
    keep(p);
    try {
        long double v = testsupport::toLongDouble(calc::textToReal({p, text.size()}, u','));
        keep(v);
        std::memcpy(out.bits, &v, sizeof out.bits);
    } catch (const calc::EConvertError& e) {
        out.failed = true;
        out.messageLength = e.message().size();
        out.messageEnd = e.message()[e.message().size() - 2];
    }
    return out;
}

// Digits 0..9 in an order that repeats only every 9973 places.
std::u16string digits() {
    std::u16string s(kLength, u'0');
    for (std::size_t i = 0; i < kLength; ++i)
        s[i] = static_cast<char16_t>(u'0' + (i * 7 + i / 9973) % 10);
    return s;
}

// "0," then zeros and a final 1: valid, every digit read, value zero.
std::u16string zerosThenOne() {
    std::u16string s(kLength, u'0');
    s[1] = u',';
    s.back() = u'1';
    return s;
}

// The digits with a bad last character: a grammar failure.
std::u16string digitsBadEnd() {
    std::u16string s = digits();
    s.back() = u'x';
    return s;
}

// The text is made on the first run, so that listing or filtering the
// benchmarks costs nothing.
void add(const std::string& name, std::u16string (*make)(), bool expectFailure) {
    auto made = std::make_shared<std::u16string>();
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        if (made->empty()) *made = make();
        const std::u16string& text = *made;
        const Outcome reference = convert(text);
        if (reference.failed != expectFailure) mismatch(name + " outside the loop");
        Outcome last = reference;
        for (auto _ : state) last = convert(text);
        if (!(last == reference)) mismatch(name);
        state.counters["s_per_char"] = benchmark::Counter(
            static_cast<double>(text.size()),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    })->Unit(benchmark::kMillisecond);
}

}  // namespace

void registerLongOperandBenchmarks() {
    add("long/zeros_then_1", zerosThenOne, false);
    // Digits whose whole number overflows: read until then, then quoted.
    add("long/digits", digits, true);
    add("long/digits_bad_end", digitsBadEnd, true);
}

}  // namespace bench
