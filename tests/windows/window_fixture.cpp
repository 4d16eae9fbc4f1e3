/*
 * Drives a real Form1 for the tests and reads back what it shows. Each test gets a new form,
 * brought to the foreground before any input is sent, because SendInput delivers to whichever
 * window is active. Input only enters the system's queue; the form sees it when pumpUntil or
 * settle takes the messages out and hands them to deliverMessage, so a check made before that
 * reads the old state. Besides the form, the code samples painted pixels and runs commands on the
 * core without a window, which gives tests a result to compare with.
 */
#include "window_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "command_table.h"
#include "control_builder.h"
#include "errors.h"
#include "field_guard.h"
#include "keyboard_rules.h"
#include "run_command.h"
#include "utf16.h"
#include "wide_text.h"

namespace kalkulator::win::testing {
namespace {

// Typed last after any input: when it arrives, everything before it has
// been delivered. No control reacts to it.
constexpr WORD kSentinelKey = VK_F24;

INPUT keyInput(WORD virtualKey, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = virtualKey;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// One call for the whole batch keeps other input from slipping in between, such as between a
// modifier and its key. A failed assertion leaves only this function; the callers carry on.
void sendInputs(std::vector<INPUT> inputs) {
    const UINT sent = SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    ASSERT_EQ(sent, inputs.size()) << "SendInput refused the input";
}

// Carries no position: the button acts wherever the cursor stands, so cursorTo has to come first.
void mouseButton(bool up) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    sendInputs({in});
}

void cursorTo(HWND window, POINT offset) {
    ClientToScreen(window, &offset);
    ASSERT_TRUE(SetCursorPos(offset.x, offset.y));
}

POINT centre(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return {(r.right - r.left) / 2, (r.bottom - r.top) / 2};
}

// Takes the window's place when a command runs on the core alone. The field's numeric value is the
// index, so it must lie between 0 and 2.
struct Fields final : calc::CommandWindow {
    std::u16string operands[3];
    std::u16string result;
    calc::Text operandText(calc::Field field) const override {
        return operands[static_cast<std::size_t>(field)];
    }
    void setResultText(std::u16string_view text) override { result = text; }
};

}  // namespace

std::string narrow(std::u16string_view text) { return calc::toUtf8(text); }

std::vector<COLORREF> clientPixels(HWND window) {
    // Paints the window and its children before returning, so the copy shows the present state and
    // not one still waiting for WM_PAINT.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r;
    GetClientRect(window, &r);
    const int width = r.right, height = r.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the loop below can walk the whole bitmap as one array.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GDI may hold back drawing calls; without the flush, the bits could be read before BitBlt has
    // filled them.
    GdiFlush();
    std::vector<COLORREF> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    // The bitmap keeps red in the high byte and COLORREF keeps it in the low one, so the bytes are
    // reordered: 0x00FF8000 becomes RGB(255, 128, 0), which is 0x000080FF.
    const auto* p = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i)
        pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    // A bitmap can't be deleted while it is selected into a DC. Deleting it also frees `bits`,
    // which is why the pixels are copied out first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

// Equal counts go to the smaller COLORREF, because the map runs in ascending order and only a
// larger count replaces the best. An empty client area gives CLR_INVALID.
COLORREF dominantColour(HWND window) {
    std::map<COLORREF, int> count;
    for (COLORREF c : clientPixels(window)) ++count[c];
    COLORREF best = CLR_INVALID;
    int most = 0;
    for (auto [c, n] : count)
        if (n > most) best = c, most = n;
    return best;
}

bool paintedIn(HWND window, COLORREF colour) {
    const std::vector<COLORREF> pixels = clientPixels(window);
    return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
}

std::string hex(COLORREF c) {
    // Room for '#', six digits and the closing zero: RGB(255, 128, 0) gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Fixed answers keep the machine's own separator and contrast setting out of the tests. With
// endsApplication false, a test may close its form without ending the message loop.
Form1Settings WindowTest::testSettings() {
    Form1Settings settings;
    settings.title = u"Kalkulator";
    settings.decimalSeparator = [] { return u','; };
    settings.highContrast = [] { return false; };
    settings.endsApplication = false;
    return settings;
}

// Destroying, hiding or moving a shown window under Wine without a window
// manager waits two seconds for the X server to confirm it; a finished
// test's window is kept as it is until the process ends, beneath the next
// test's window, which covers it exactly.
void park(std::unique_ptr<TForm1> form) {
    // Never deleted, so no form is destroyed at exit either. A null form, as on a test's first
    // recreate, is passed over.
    static auto* parked = new std::vector<std::unique_ptr<TForm1>>;
    if (form) parked->push_back(std::move(form));
}

void WindowTest::SetUp() { recreate(testSettings()); }

void WindowTest::recreate(Form1Settings settings) {
    park(std::move(form));
    form = std::make_unique<TForm1>(GetModuleHandleW(nullptr), std::move(settings));
    HWND window = form->handle();
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    form->annotate();
    SetForegroundWindow(window);
    // Windows may grant the foreground only after further messages, and keys typed before a
    // control has the focus would be lost to the test.
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == window && GetFocus() != nullptr; }))
        << "Form1 did not become the active window";
    ASSERT_TRUE(settle());
}

void WindowTest::TearDown() {
    // A test may end with the button still down; a capture left behind would send the next test's
    // mouse input to the parked window.
    if (GetCapture()) ReleaseCapture();
    park(std::move(form));
}

HWND WindowTest::control(std::string_view name) const {
    HWND w = form->control(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

std::u16string WindowTest::text(std::string_view name) const { return windowText(control(name)); }

void WindowTest::setText(std::string_view name, std::u16string_view text) const {
    // Wynik takes text only the way the commands write it.
    if (name == "Wynik")
        writeResult(control(name), text);
    else
        SetWindowTextW(control(name), wide(text).c_str());
}

void WindowTest::setOperands(std::u16string_view a, std::u16string_view b,
                             std::u16string_view c) const {
    // All three fields are written each time, so operands left out of the call are emptied and
    // don't keep an earlier value.
    setText("Skladnik1", a);
    setText("Skladnik2", b);
    setText("Skladnik3", c);
}

std::string WindowTest::focusName() const {
    HWND focus = GetFocus();
    if (!focus) return "<none>";
    const shell::Control* row = form->rowOf(focus);
    return row ? std::string(row->name) : "<other>";
}

bool WindowTest::pumpUntil(const std::function<bool()>& done) const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            deliverMessage(*form, message);
            // Checked after each message, so a state that lasts only briefly isn't missed, and
            // again once the queue is empty, for conditions that come true without a message.
            if (done()) return true;
        }
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Sleeps until the next message, at most a short slice.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Input arrives in the order it was sent, so the sentinel's key-up proves that all earlier input
// has been delivered. The sentinel is taken out here and never reaches a control. If another
// window has the keyboard, it doesn't arrive and the result is false after kPatience.
bool WindowTest::settle() const {
    sendInputs({keyInput(kSentinelKey, false), keyInput(kSentinelKey, true)});
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_KEYUP && message.wParam == kSentinelKey) return true;
            if (message.message == WM_KEYDOWN && message.wParam == kSentinelKey) continue;
            deliverMessage(*form, message);
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Leaves the button down and doesn't settle, so a test can look at the pressed state or drag with
// moveTo before it calls release.
void WindowTest::pressAt(std::string_view name, POINT offset) const {
    cursorTo(control(name), offset);
    mouseButton(false);
}

void WindowTest::moveTo(std::string_view name, POINT offset) const {
    cursorTo(control(name), offset);
}

void WindowTest::release() const { mouseButton(true); }

void WindowTest::click(std::string_view name) const {
    pressAt(name, centre(control(name)));
    release();
    EXPECT_TRUE(settle());
}

// Modifiers go down before the key and up after it: kShift with kControl makes six inputs.
// Releasing them matters to a later settle, because with Alt held the sentinel would arrive as a
// WM_SYSKEYUP, which settle doesn't look for.
void WindowTest::sendKey(WORD virtualKey, unsigned modifiers) const {
    std::vector<INPUT> inputs;
    const std::pair<unsigned, WORD> held[] = {
        {kShift, VK_SHIFT}, {kControl, VK_CONTROL}, {kAlt, VK_MENU}};
    for (auto [bit, vk] : held)
        if (modifiers & bit) inputs.push_back(keyInput(vk, false));
    inputs.push_back(keyInput(virtualKey, false));
    inputs.push_back(keyInput(virtualKey, true));
    for (auto [bit, vk] : held)
        if (modifiers & bit) inputs.push_back(keyInput(vk, true));
    sendInputs(inputs);
}

void WindowTest::key(WORD virtualKey, unsigned modifiers) const {
    sendKey(virtualKey, modifiers);
    EXPECT_TRUE(settle());
}

void WindowTest::focus(std::string_view name) const {
    SetFocus(control(name));
    ASSERT_EQ(focusName(), name);
}

// Runs the button's command without a window. If a calc::Exception gets out, its message is
// returned and any result already written is dropped; other exceptions pass through to the caller.
CoreOutcome coreOutcome(std::string_view button, std::u16string_view a, std::u16string_view b,
                        std::u16string_view c, char16_t separator) {
    Fields fields;
    fields.operands[0] = a;
    fields.operands[1] = b;
    fields.operands[2] = c;
    try {
        const shell::Control* row = controlNamed(button);
        EXPECT_TRUE(row && row->command) << button;
        // EXPECT_TRUE records the failure but doesn't stop, so this return keeps a null row or
        // command from being used.
        if (!row || !row->command) return {u"<no command>", false};
        calc::runCommand(*row->command, fields, separator);
    } catch (const calc::Exception& e) {
        return {e.message(), true};
    }
    return {fields.result, false};
}

}  // namespace kalkulator::win::testing
