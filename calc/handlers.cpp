/*
 * Carries a button's command from operand texts to the result shown, and implements the four basic
 * operations over one shared body. runCommand reads the fields the row names, calls its routine,
 * and hands the window either a formatted number with its suffix or the verdict as returned.
 */
#include "handlers.h"

#include <algorithm>

#include "failure_trap.h"
#include "fp_environment.h"
#include "result_text.h"

namespace calc {
namespace {

// Basic arithmetic: convert a, then b (never read when a fails), operate in
// extended precision, round to double; any failure gives +0.
template <typename Operation>
double basic(Text a, Text b, char16_t separator, Operation operation) {
    return trapped(0.0, [&] {
        // Two statements fix the order of conversion; as arguments of one call it would be
        // unspecified.
        const Extended x = textToReal(a, separator);
        const Extended y = textToReal(b, separator);
        return operation(x, y).toDouble();
    });
}

}  // namespace

double Sumuj(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Extended x, Extended y) { return x + y; });
}

double Pomnoz(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Extended x, Extended y) { return x * y; });
}

double Odejmij(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Extended x, Extended y) { return x - y; });
}

double Podziel(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Extended x, Extended y) { return x / y; });
}

void runCommand(const Command& command, CommandWindow& window, char16_t separator) {
    Arguments arguments{{}, separator};
    // Texts beyond the arity stay empty.
    for (std::size_t i = 0; i < command.arity; ++i)
        arguments.texts[i] = window.operandText(command.fields[i]);

    if (const auto* routine = std::get_if<NumericRoutine>(&command.routine)) {
        const double value = (*routine)(arguments);
        clearFloatingPointFlags();
        const ResultText text = formatResult(value, separator);
        // The 8 extra places are for the suffix. The copies below check no bounds, so a longer
        // suffix would need a larger buffer; " GB" takes three.
        char16_t line[kResultTextMax + 8];
        char16_t* end = std::copy_n(text.chars, text.length, line);
        end = std::copy(command.suffix.begin(), command.suffix.end(), end);
        // The view points into a local buffer, so the window must not keep it after the call.
        window.setResultText({line, static_cast<std::size_t>(end - line)});
    } else {
        window.setResultText(std::get<VerdictRoutine>(command.routine)(arguments));
    }
}

}  // namespace calc
