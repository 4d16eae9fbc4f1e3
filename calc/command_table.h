#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "conversions.h"

namespace calc {

enum class Field : std::uint8_t { Skladnik1, Skladnik2, Skladnik3 };

enum class Shape : std::uint8_t {
    Numeric,  // a double written as result text, then the suffix
    Verdict,  // "Tak", "Nie" or "Błąd", written as it stands
};

// The operand texts in argument order, and the separator for real operands.
struct Arguments {
    std::array<Text, 3> texts;
    char16_t separator;
};

using NumericRoutine = double (*)(const Arguments&);
using VerdictRoutine = std::u16string_view (*)(const Arguments&);

// What a routine reads its operand texts as: real numbers (it takes the
// decimal separator) or whole numbers (it does not).
enum class Operands : std::uint8_t { Real, Whole };

// A routine adapted to the table's uniform signature, and how it reads.
struct Routine {
    std::variant<NumericRoutine, VerdictRoutine> call;
    Operands operands;
};

// One button's command.
struct Command {
    std::string_view button;       // control name, e.g. "Button20"
    std::u16string_view caption;   // e.g. u"Pole trapezu"
    std::string_view handler;      // button name + "Click"
    std::string_view routineName;  // e.g. "PoleTrapezu"
    std::array<Field, 3> fields;   // read in this order, the first `arity` of them
    std::uint8_t arity;
    Routine routine;
    std::u16string_view suffix;  // numeric commands only; may be empty

    Shape shape() const { return routine.call.index() == 0 ? Shape::Numeric : Shape::Verdict; }
};

// All thirty-five commands, Button1 .. Button26 then SpeedButton1 .. 9.
extern const std::array<Command, 35> kCommands;

// The row of a control name, or nullptr.
const Command* findCommand(std::string_view button);

}  // namespace calc
