#pragma once

#include <cstdint>
#include <string_view>

#include "command_table.h"

// What one control of the window is, in terms no toolkit owns: every window
// front-end (Qt, the Windows API, the browser) builds the same controls from
// these rows and maps each kind and colour to its own classes.
namespace shell {

enum class Kind : std::uint8_t {
    Label,        // static text
    Button,       // push button: takes the focus, clicked by mouse, Space or Enter
    SpeedButton,  // button clicked by the mouse only; never takes the focus
    Edit,         // one-line edit field
    Panel,        // raised one-pixel bevel, caption painted centred
    GroupBox,     // framed box with its caption in the frame
};

// Colours by their classic system names; Default is the kind's own (for a
// label or a container: its parent's). classic_colours.h gives the values.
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
    std::string_view family;  // the designed family; each front-end picks its substitute
    int pixelSize;            // a height in pixels, not points
    bool bold;
    Colour colour;  // the text colour
};

// Bits of Control::options.
enum Option : std::uint8_t {
    kNone = 0,
    kFixedSize = 1,  // a label that keeps its size; other labels fit their caption
    kWordWrap = 2,   // the caption breaks onto several lines
    kReadOnly = 4,   // an edit field the user cannot type into (still focusable and copyable)
};

// What assistive technology says about a control.
struct Accessible {
    std::u16string_view name;         // never empty
    std::u16string_view description;  // what the control computes or holds; may be empty
    std::string_view buddy;           // labels of fields only: the field's name; else empty
};

struct Control {
    std::string_view name;  // the object name tests and accessibility tools find it by
    Kind kind;
    std::string_view parent;  // a container's name; empty: the window
    int left, top;            // in the parent's client area, pixels at 96 dpi
    int width, height;
    std::u16string_view caption;
    int tab;               // focus order among siblings; -1: takes no focus by Tab
    Colour colour;         // background
    const Font* font;      // nullptr: the parent's
    std::uint8_t options;  // Option bits
    Accessible accessible;
    // Buttons and speed buttons: the command of the same name, which a click
    // runs; otherwise nullptr. The table fills it in from the name: a row
    // never writes it.
    const calc::Command* command = nullptr;
};

struct Window {
    std::string_view name;          // the window's object name
    std::u16string_view caption;    // its own caption; the application title is apart
    int left, top;                  // outer frame, screen pixels
    int clientWidth, clientHeight;  // 696 x 454 outside with a classic frame
    Colour colour;
    const Font* font;  // the font every control without its own inherits
};

}  // namespace shell
