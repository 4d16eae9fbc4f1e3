#pragma once

#include <span>
#include <string_view>

// What assistive technology says about each control of Form1: a Polish name,
// a description where the caption alone does not tell what a control does,
// and for the labels of the four fields the field they name. One row per
// control, keyed by the control's name in the window's description.
namespace kalkulator::accessible {

struct Text {
    std::string_view control;
    std::u16string_view name;
    std::u16string_view description;  // may be empty
    std::string_view buddy;           // labels only: the field this label names; else empty
};

// All 52 rows, in the order of the window's description.
std::span<const Text> texts();

// The row of a control name, or nullptr.
const Text* findText(std::string_view control);

}  // namespace kalkulator::accessible
