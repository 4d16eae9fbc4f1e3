#include "core_outcome.h"

#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "qt_text.h"
#include "report_text.h"
#include "run_command.h"

namespace kalkulator::testing {
namespace {

struct PlainWindow final : calc::CommandWindow {
    std::array<std::u16string, 3> operands;
    std::optional<std::u16string> result;
    calc::Text operandText(calc::Field f) const override {
        // The field's numeric value is the index, so it must lie between 0 and 2.
        return operands[static_cast<std::size_t>(f)];
    }
    void setResultText(std::u16string_view text) override { result = std::u16string(text); }
};

}  // namespace

CoreOutcome coreOutcome(const calc::Command& command, const std::array<QString, 3>& operands,
                        char16_t separator) {
    PlainWindow plain;
    for (std::size_t i = 0; i < 3; ++i) plain.operands[i] = operands[i].toStdU16String();
    try {
        calc::runCommand(command, plain, separator);
    } catch (const calc::Exception& e) {
        // Only calc::Exception becomes a box text; another exception type passes on to the caller.
        return {std::nullopt, toQString(shell::reportText(e.message()))};
    }
    return {plain.result ? std::optional<QString>(toQString(*plain.result)) : std::nullopt, {}};
}

const calc::Command& commandOf(const QString& button) {
    const calc::Command* command = calc::findCommand(button.toStdString());
    if (!command) ADD_FAILURE() << "no command for " << button.toStdString();
    // A reference has to be returned even after the failure is recorded, so the first row serves.
    return command ? *command : calc::kCommands.front();
}

}  // namespace kalkulator::testing
