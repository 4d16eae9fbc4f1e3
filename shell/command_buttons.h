#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "command_table.h"

// Every button that runs a command, by name, in the order of calc::kCommands:
// the one list a front-end's click handlers are bound from. A front-end
// expands it with a macro of its own into its handlers in that order,
//
//   #define KALKULATOR_HANDLER(button) &TForm1::button##Click,
//   constexpr Handler kHandlers[] = {KALKULATOR_COMMAND_BUTTONS(KALKULATOR_HANDLER)};
//
// so that a click finds its handler by its command's place, and a window
// that lacks a button's handler does not compile. The handlers themselves
// stay written out, one line each, in every front-end.
// clang-format off
#define KALKULATOR_COMMAND_BUTTONS(X)                                                   \
    X(Button1)  X(Button2)  X(Button3)  X(Button4)  X(Button5)  X(Button6)  X(Button7)  \
    X(Button8)  X(Button9)  X(Button10) X(Button11) X(Button12) X(Button13) X(Button14) \
    X(Button15) X(Button16) X(Button17) X(Button18) X(Button19) X(Button20) X(Button21) \
    X(Button22) X(Button23) X(Button24) X(Button25) X(Button26)                         \
    X(SpeedButton1) X(SpeedButton2) X(SpeedButton3) X(SpeedButton4) X(SpeedButton5)     \
    X(SpeedButton6) X(SpeedButton7) X(SpeedButton8) X(SpeedButton9)
// clang-format on

namespace shell {
namespace detail {

#define KALKULATOR_BUTTON_NAME(button) #button,
inline constexpr std::string_view kCommandButtons[] = {
    KALKULATOR_COMMAND_BUTTONS(KALKULATOR_BUTTON_NAME)};
#undef KALKULATOR_BUTTON_NAME

consteval bool namesEveryCommandInOrder() {
    if (std::size(kCommandButtons) != calc::kCommands.size()) return false;
    for (std::size_t i = 0; i < calc::kCommands.size(); ++i)
        if (kCommandButtons[i] != calc::kCommands[i].button) return false;
    return true;
}

}  // namespace detail

static_assert(detail::namesEveryCommandInOrder(),
              "KALKULATOR_COMMAND_BUTTONS must name the button of every row of calc::kCommands, "
              "in the table's order");

}  // namespace shell
