#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form1.h"

namespace kalkulator::win::testing {

using namespace std::chrono_literals;

// How long a condition may take to come true on a busy machine.
constexpr auto kPatience = 20s;

// Keys held while another is typed.
enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };

std::string narrow(std::u16string_view text);

// A fresh Form1, shown, active and in the foreground, reading a comma as the
// decimal separator, the focus where it starts. Input is real: mouse and
// keys go through SendInput, and the messages through the window's own
// message rules.
class WindowTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Makes the window afresh with other settings.
    void recreate(Form1Settings settings);
    static Form1Settings testSettings();
    // The same for a window that ends the message loop when it is closed.
    static Form1Settings testSettingsForStartUp() {
        Form1Settings settings = testSettings();
        settings.endsApplication = true;
        return settings;
    }

    HWND control(std::string_view name) const;
    std::u16string text(std::string_view name) const;
    std::u16string wynik() const { return text("Wynik"); }
    void setText(std::string_view name, std::u16string_view text) const;
    void setOperands(std::u16string_view a, std::u16string_view b = u"",
                     std::u16string_view c = u"") const;
    // The name of the control with the focus, or "<none>"/"<other>".
    std::string focusName() const;

    // Delivers messages until `done` holds; false after kPatience.
    bool pumpUntil(const std::function<bool()>& done) const;
    // Waits until every input sent so far has been delivered.
    bool settle() const;

    // A left click at the control's centre (or at an offset from its top
    // left corner), delivered as the mouse would; then settles.
    void click(std::string_view name) const;
    void pressAt(std::string_view name, POINT offset) const;
    void moveTo(std::string_view name, POINT offset) const;
    void release() const;
    // A key typed to whichever window has the focus, then settles.
    void key(WORD virtualKey, unsigned modifiers = kNoModifier) const;
    // The same, not waiting: for keys that open a modal box.
    void sendKey(WORD virtualKey, unsigned modifiers = kNoModifier) const;
    void focus(std::string_view name) const;

    std::unique_ptr<TForm1> form;
};

// The pixels of a window's client area as painted now, row by row.
std::vector<COLORREF> clientPixels(HWND window);
// The colour most of a window's client area is painted in.
COLORREF dominantColour(HWND window);
// Whether any pixel of the client area has that colour.
bool paintedIn(HWND window, COLORREF colour);
std::string hex(COLORREF colour);

// The core's own result for a command on three operand texts: its result
// text, or the message of the error it lets out (`failed` true).
struct CoreOutcome {
    std::u16string text;
    bool failed;
};
CoreOutcome coreOutcome(std::string_view button, std::u16string_view a, std::u16string_view b,
                        std::u16string_view c, char16_t separator);

}  // namespace kalkulator::win::testing
