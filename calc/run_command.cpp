/*
 * Carries one command from the window's operand fields through its routine to the result field,
 * formatting numbers on the stack and passing verdict words on unchanged.
 */
#include "run_command.h"

#include <algorithm>

#include "fp_environment.h"
#include "result_text.h"

namespace calc {

void runCommand(const Command& command, CommandWindow& window, char16_t separator) {
    Arguments arguments{{}, separator};
    for (std::size_t i = 0; i < command.arity; ++i)
        arguments.texts[i] = window.operandText(command.fields[i]);

    if (const auto* routine = std::get_if<NumericRoutine>(&command.routine.call)) {
        const double value = (*routine)(arguments);
        // Clears what the routine raised; formatting sets no flag, so once is enough.
        clearFloatingPointFlags();
        const ResultText text = formatResult(value, separator);
        char16_t line[kResultTextMax + kLongestSuffix];
        char16_t* end = std::copy_n(text.chars, text.length, line);
        end = std::copy(command.suffix.begin(), command.suffix.end(), end);
        // The view is unterminated and points into the local array, so the window must copy what
        // it keeps.
        window.setResultText({line, static_cast<std::size_t>(end - line)});
    } else {
        window.setResultText(std::get<VerdictRoutine>(command.routine.call)(arguments));
    }
}

}  // namespace calc
