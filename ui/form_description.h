#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The main window as data: one row per control, in creation order (which is
// also the stacking order among siblings). The window is built by walking
// these rows; nothing is created, moved or restyled afterwards.
namespace kalkulator::form {

enum class Kind : std::uint8_t {
    Label,        // QLabel
    Button,       // push button: PushButton
    SpeedButton,  // QToolButton that never takes the focus
    Edit,         // QLineEdit
    Panel,        // Panel: raised one-pixel bevel, centred caption
    GroupBox,     // GroupBox
};

// Colours by their classic system names; Default is the class's own (for a
// label or a container: its parent's).
enum class Colour : std::uint8_t {
    Default,
    clBackground,
    clWindowText,
    clBtnFace,
    clGradientActiveCaption,
    clGradientInactiveCaption,
    clBlue,
    clWhite,
};

struct Font {
    std::string_view family;  // the designed family; substitutes are registered apart
    int pixelSize;
    bool bold;
    Colour colour;
};

enum Option : std::uint8_t {
    kNone = 0,
    kFixedSize = 1,  // a label that keeps its size; other labels fit their caption
    kWordWrap = 2,   // the caption breaks onto several lines
    kReadOnly = 4,
};

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view parent;  // empty: the window
    int left, top, width, height;
    std::u16string_view caption;
    int tab;           // position in the focus order among siblings; -1: takes no focus
    Colour colour;     // background
    const Font* font;  // nullptr: the parent's
    std::uint8_t options;
};

struct Window {
    std::u16string_view caption;
    int left, top;                  // outer frame, screen pixels
    int clientWidth, clientHeight;  // 696 x 454 outside with a classic frame
    Colour colour;
    const Font* font;
};

extern const Window kForm1;

// All 52 controls of Form1.
std::span<const Control> controls();

// The row of a control name, or nullptr.
const Control* findControl(std::string_view name);

}  // namespace kalkulator::form
