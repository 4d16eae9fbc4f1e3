// Result text: ours beside std::to_chars(general, 15) and snprintf("%.15g")
// on the same doubles.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "keep.h"
#include "operands.h"
#include "registry.h"
#include "result_text.h"

namespace bench {
namespace {

// Each formatter leaves one value's text in its own kind of slot; the timed
// loop runs only that, the texts are compared afterwards.
struct Ours {
    // The text stays in the slot after the timed loop, so it can be compared without adding string
    // building to the measured time.
    calc::ResultText text;
    void format(double v) {
        // Hides the value from the optimizer, which could otherwise work out the text of a
        // constant once instead of on every pass.
        keep(v);
        text = calc::formatResult(v, u',');
        escape(text);
    }
    std::string str() const { return {text.chars, text.chars + text.length}; }
};

struct ToChars {
    std::array<char, 32> chars;
    std::size_t length;
    void format(double v) {
        keep(v);
        // The precision of 15 gives at most 22 characters, as in -4.94065645841247e-324, so 32
        // bytes are enough and the error code needs no check. No terminator is written, which is
        // why the length comes from the returned end pointer.
        const auto result = std::to_chars(chars.data(), chars.data() + chars.size(), v,
                                          std::chars_format::general, 15);
        length = static_cast<std::size_t>(result.ptr - chars.data());
        escape(chars);
    }
    std::string str() const { return {chars.data(), length}; }
};

struct Snprintf {
    std::array<char, 32> chars;
    std::size_t length;
    void format(double v) {
        keep(v);
        // The return value leaves out the terminating null, so it serves directly as the length
        // str() needs.
        length = static_cast<std::size_t>(std::snprintf(chars.data(), chars.size(), "%.15g", v));
        escape(chars);
    }
    std::string str() const { return {chars.data(), length}; }
};

// One iteration formats the whole list, so the time shown for the random set covers 64
// conversions, not one. An untimed pass first fills the slots and records the reference texts. The
// check after the loop therefore sees what the last iteration left behind.
template <typename Slot>
void add(const std::string& name, std::vector<double> values) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        std::vector<Slot> slots(values.size());
        std::vector<std::string> reference;
        for (std::size_t i = 0; i < values.size(); ++i) {
            slots[i].format(values[i]);
            reference.push_back(slots[i].str());
        }
        for (auto _ : state) {
            for (std::size_t i = 0; i < values.size(); ++i) slots[i].format(values[i]);
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (slots[i].str() != reference[i]) mismatch(name);
        }
    });
}

}  // namespace

void registerFormatBenchmarks() {
    // The texts must be the calculator's, or the figures measure something else.
    std::vector<std::pair<std::string, std::vector<double>>> sets;
    // These checks run at registration, before any timing, and a wrong text aborts the program
    // there.
    for (const DoubleCase& c : doubleCases()) {
        if (calc::resultText(c.value, u',') != c.text) mismatch("the text of " + c.name);
        sets.push_back({c.name, {c.value}});
    }
    sets.push_back({"random" + std::to_string(randomDoubles().size()), randomDoubles()});
    for (const auto& [name, values] : sets) {
        // add's lambda captures the name and the values by copy, so sets may go away when this
        // function returns.
        add<Ours>("format/ours/" + name, values);
        add<ToChars>("format/to_chars/" + name, values);
        add<Snprintf>("format/snprintf/" + name, values);
    }
}

}  // namespace bench
