#pragma once

// What the core says a click gives, for comparing the window with it.

#include <QString>
#include <array>
#include <optional>

#include "command_table.h"

namespace kalkulator::testing {

struct CoreOutcome {
    std::optional<QString> result;  // nullopt: the command failed, Wynik keeps its text
    QString boxText;                // then: what the error box shows
};

// Runs `command` on plain copies of the operand texts, code unit for code unit.
CoreOutcome coreOutcome(const calc::Command& command, const std::array<QString, 3>& operands,
                        char16_t separator = u',');

// The row of a button by its control name; fails the test when there is none.
const calc::Command& commandOf(const QString& button);

}  // namespace kalkulator::testing
