#pragma once

#include <string_view>

#include "command_table.h"
#include "conversions.h"

namespace calc {

// What a command handler may touch of its window: the operand texts and the
// result text. The window implements it; tests and tools use plain structs.
class CommandWindow {
public:
    virtual Text operandText(Field field) const = 0;
    virtual void setResultText(std::u16string_view text) = 0;

protected:
    ~CommandWindow() = default;
};

// Runs one command: reads its operand texts at this moment, calls its
// routine, writes the result text (with the row's suffix) or the verdict into
// the result field. An error escaping the routine (only Potega's) escapes
// here too, before the result field is touched.
void runCommand(const Command& command, CommandWindow& window, char16_t separator);

}  // namespace calc
