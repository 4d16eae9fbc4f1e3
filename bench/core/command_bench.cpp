// A whole basic command: read two operand texts, convert them, add, write
// the result text; what a click on "Sumuj" costs below the window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

#include "command_table.h"
#include "keep.h"
#include "registry.h"
#include "run_command.h"

namespace bench {
namespace {

// The smallest window a command can run in: fixed operand texts and a
// result buffer that never allocates.
struct TinyWindow final : calc::CommandWindow {
    std::array<calc::Text, 3> operands{};
    std::array<char16_t, 64> result{};
    std::size_t length = 0;

    calc::Text operandText(calc::Field field) const override {
        return operands[static_cast<std::size_t>(field)];
    }
    void setResultText(std::u16string_view text) override {
        length = std::min(text.size(), result.size());
        std::copy_n(text.begin(), length, result.begin());
    }
    std::u16string text() const { return {result.data(), length}; }
};

void addBasic(const std::string& name, calc::Text a, calc::Text b, std::u16string expected) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        const calc::Command& sumuj = *calc::findCommand("Button1");
        TinyWindow window;
        window.operands = {a, b, u""};
        calc::runCommand(sumuj, window, u',');
        const std::u16string reference = window.text();
        if (reference != expected) mismatch(name + " outside the loop");
        for (auto _ : state) {
            window.length = 0;
            calc::runCommand(sumuj, window, u',');
            escape(window);
        }
        if (window.text() != reference) mismatch(name);
    });
}

}  // namespace

void registerCommandBenchmarks() {
    addBasic("command/Sumuj/2.5+4", u"2,5", u"4", u"6,5");
    addBasic("command/Sumuj/0.1+0.2", u"0,1", u"0,2", u"0,3");
}

}  // namespace bench
