// The page's view of the core, compiled to WebAssembly: the page copies the
// three operand texts and the decimal separator of its language into the
// buffer it asks for (UTF-16 code units, one text after another), runs a
// command row, and reads back the answer: the result text, or the message the
// error report shows for an error escaping the command, whole and as the
// box shows it.
#include <cstdint>
#include <string>

#include "command_table.h"
#include "decimal_separator.h"
#include "errors.h"
#include "fp_environment.h"
#include "report_text.h"
#include "run_command.h"
#include "utf16.h"

namespace {

struct PageFields final : calc::CommandWindow {
    std::u16string buffer;
    std::uint32_t length[4] = {};  // the three operands, then the separator
    std::u16string answer;
    std::u16string shown;  // an error report as its box shows it

    calc::Text operandText(calc::Field field) const override {
        return part(static_cast<std::size_t>(field));
    }
    calc::Text part(std::size_t i) const {
        std::size_t start = 0;
        for (std::size_t k = 0; k < i; ++k) start += length[k];
        return calc::Text(buffer).substr(start, length[i]);
    }
    void setResultText(std::u16string_view text) override { answer.assign(text); }
};

PageFields& fields() {
    static PageFields f;
    return f;
}

}  // namespace

extern "C" {

// Room for the operand texts and the separator text of the given lengths,
// valid until the next call.
__attribute__((used, visibility("default"))) char16_t* kalkulator_operands(std::uint32_t a,
                                                                           std::uint32_t b,
                                                                           std::uint32_t c,
                                                                           std::uint32_t s) {
    PageFields& f = fields();
    f.length[0] = a;
    f.length[1] = b;
    f.length[2] = c;
    f.length[3] = s;
    f.buffer.resize(std::size_t{a} + b + c + s);
    return f.buffer.data();
}

// Runs command row `row` on the operand texts: 0 when the answer is the new
// result text, 1 when it is an error message, 2 for a row that does not exist.
// The separator text counts as the core reads a locale's: a full stop unless
// it is exactly one character.
__attribute__((used, visibility("default"))) int kalkulator_run(std::uint32_t row) {
    static const bool environmentSet = (calc::setFloatingPointEnvironment(), true);
    (void)environmentSet;
    PageFields& f = fields();
    if (row >= calc::kCommands.size()) return 2;
    try {
        const char16_t separator = calc::decimalSeparatorFrom(calc::toUtf8(f.part(3)).c_str());
        calc::runCommand(calc::kCommands[row], f, separator);
        return 0;
    } catch (const calc::Exception& e) {
        f.answer = shell::reportText(e.message());
        f.shown = shell::shownReport(f.answer);
        return 1;
    }
}

__attribute__((used, visibility("default"))) const char16_t* kalkulator_answer() {
    return fields().answer.data();
}

__attribute__((used, visibility("default"))) std::uint32_t kalkulator_answer_length() {
    return static_cast<std::uint32_t>(fields().answer.size());
}

// After an error: the report as the box shows it, a long one cut as every
// front-end cuts it; the whole stays in the answer, for copying.
__attribute__((used, visibility("default"))) const char16_t* kalkulator_shown() {
    return fields().shown.data();
}

__attribute__((used, visibility("default"))) std::uint32_t kalkulator_shown_length() {
    return static_cast<std::uint32_t>(fields().shown.size());
}
}
