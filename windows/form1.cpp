#include "form1.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "command_buttons.h"
#include "command_table.h"
#include "container.h"
#include "control_builder.h"
#include "dpi_scale.h"
#include "error_text.h"
#include "field_guard.h"
#include "run_command.h"
#include "wide_text.h"
#include "windows/error_report.h"

namespace kalkulator::win {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;

// What one command sees of the window. It holds the operand texts it hands
// out, so the views stay valid while the command runs.
class CommandFields final : public calc::CommandWindow {
public:
    CommandFields(std::array<HWND, 3> operands, HWND result)
        : operands_(operands), result_(result) {}

    calc::Text operandText(calc::Field field) const override {
        const auto i = static_cast<std::size_t>(field);
        texts_[i] = windowText(operands_[i]);
        return texts_[i];
    }

    void setResultText(std::u16string_view text) override { writeResult(result_, text); }

private:
    std::array<HWND, 3> operands_;
    HWND result_;
    mutable std::array<std::u16string, 3> texts_;
};

using Handler = void (TForm1::*)();

// Each button's click handler in the order of calc::kCommands: a click
// reaches the handler of its command's place. A handler missing from TForm1
// does not compile.
#define KALKULATOR_HANDLER(button) &TForm1::button##Click,
constexpr Handler kHandlers[] = {KALKULATOR_COMMAND_BUTTONS(KALKULATOR_HANDLER)};
#undef KALKULATOR_HANDLER

// The outer rectangle of a window whose client area has the designed size
// at `dpi`, placed at the designed position.
RECT designedFrame(UINT dpi) {
    const shell::Window& w = shell::kForm1;
    RECT r{0, 0, scaled(w.clientWidth, dpi), scaled(w.clientHeight, dpi)};
    AdjustWindowRectExForDpi(&r, kStyle, FALSE, kExStyle, dpi);
    OffsetRect(&r, scaled(w.left, dpi) - r.left, scaled(w.top, dpi) - r.top);
    return r;
}

}  // namespace

void TForm1::registerClasses(HINSTANCE instance, HICON icon, HICON smallIcon) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.style = CS_HREDRAW | CS_VREDRAW;
    c.lpfnWndProc = windowProc;
    c.hInstance = instance;
    c.hIcon = icon;
    c.hIconSm = smallIcon;
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.lpszClassName = kClassName;
    RegisterClassExW(&c);
    registerPanelClass(instance);
}

TForm1::TForm1(HINSTANCE instance, Form1Settings settings) : settings_(std::move(settings)) {
    readSettings();
    const UINT systemDpi = GetDpiForSystem();
    const RECT frame = designedFrame(systemDpi);
    const std::wstring caption = wide(shell::kForm1.caption);
    window_ = CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, frame.left, frame.top,
                              frame.right - frame.left, frame.bottom - frame.top, settings_.owner,
                              nullptr, instance, this);
    if (!window_) throw std::runtime_error("CreateWindowExW failed for Form1");
    dpi_ = GetDpiForWindow(window_);
    if (dpi_ == 0) dpi_ = systemDpi;
    if (dpi_ != systemDpi) {
        const RECT r = designedFrame(dpi_);
        SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    fonts_ = std::make_unique<DesignedFonts>();
    fonts_->make(dpi_);
    controls_ = buildControls(window_, instance, *fonts_, dpi_);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->font(nullptr)), FALSE);
}

void TForm1::annotate() {
    // Without the annotation service the controls keep the names Windows
    // gives them from their captions; the window works all the same.
    if (annotated_ == E_PENDING && window_) annotated_ = annotations_.annotate(controls_);
}

TForm1::~TForm1() {
    annotations_.clear();
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

HWND TForm1::control(std::string_view name) const {
    const auto rows = shell::controls();
    for (std::size_t i = 0; i < rows.size() && i < controls_.size(); ++i)
        if (rows[i].name == name) return controls_[i];
    return nullptr;
}

const shell::Control* TForm1::rowOf(HWND control) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == control) return &shell::controls()[i];
    return nullptr;
}

void TForm1::run(const calc::Command& command) {
    CommandFields fields({control("Skladnik1"), control("Skladnik2"), control("Skladnik3")},
                         control("Wynik"));
    calc::runCommand(command, fields, separator_);
}

void TForm1::clicked(HWND button) {
    const shell::Control* row = rowOf(button);
    if (!row || !row->command) return;
    (this->*kHandlers[shell::commandPlace(*row)])();
}

void TForm1::report(const std::exception_ptr& error) {
    showErrorReport(window_, settings_.title, shell::errorMessage(error));
}

void TForm1::readSettings() {
    if (settings_.decimalSeparator) separator_ = settings_.decimalSeparator();
    colours_ = std::make_unique<ColourScheme>(settings_.highContrast && settings_.highContrast());
}

void TForm1::applyDpi(UINT dpi) {
    dpi_ = dpi;
    auto fonts = std::make_unique<DesignedFonts>();
    fonts->make(dpi);
    placeControls(controls_, *fonts, dpi);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->font(nullptr)), FALSE);
    fonts_ = std::move(fonts);  // the old fonts go once nothing uses them
    // A window not yet shown is painted whole when it shows: marking it
    // here would have every control erased at once while it is being
    // shown, before its first paint.
    if (IsWindowVisible(window_))
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

shell::Colour TForm1::backgroundOf(const shell::Control& row) const {
    if (row.colour != shell::Colour::Default) return row.colour;
    if (row.parent.empty()) return shell::kForm1.colour;
    const shell::Control* parent = controlNamed(row.parent);
    return parent ? backgroundOf(*parent) : shell::kForm1.colour;
}

LRESULT TForm1::controlColours(UINT message, WPARAM wParam, LPARAM lParam) {
    const shell::Control* row = rowOf(reinterpret_cast<HWND>(lParam));
    if (colours_->highContrast() || !row) return DefWindowProcW(window_, message, wParam, lParam);
    const auto dc = reinterpret_cast<HDC>(wParam);
    const shell::Font& font = row->font ? *row->font : *shell::kForm1.font;
    const shell::Colour background = backgroundOf(*row);
    SetTextColor(dc, colours_->colour(font.colour));
    SetBkColor(dc, colours_->colour(background));
    return reinterpret_cast<LRESULT>(colours_->brush(background));
}

void TForm1::rememberFocus() {
    HWND focus = GetFocus();
    if (focus && IsChild(window_, focus)) focus_ = focus;
}

void TForm1::restoreFocus() {
    if (!focus_ || !IsWindow(focus_)) focus_ = control("Button1");
    SetFocus(focus_);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // While a modal box has disabled Form1 a press can still arrive
            // from another program (an assistive client's action): refused.
            if (HIWORD(wParam) == BN_CLICKED && lParam && IsWindowEnabled(window_))
                clicked(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: return controlColours(message, wParam, lParam);
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            const shell::Control* row = rowOf(header->hwndFrom);
            if (header->code == NM_CUSTOMDRAW && row && drawsOwnCaption(*row))
                return drawWrappingCaption(*reinterpret_cast<const NMCUSTOMDRAW*>(lParam));
            return DefWindowProcW(window_, message, wParam, lParam);
        }
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(window_, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r,
                     colours_->highContrast() ? GetSysColorBrush(COLOR_BTNFACE)
                                              : colours_->brush(shell::kForm1.colour));
            return 1;
        }
        case WM_ACTIVATE:
            // The focus goes back to the control that had it, at first "Sumuj".
            if (LOWORD(wParam) == WA_INACTIVE) {
                rememberFocus();
            } else if (!HIWORD(wParam)) {
                restoreFocus();
            }
            return 0;
        case WM_SETFOCUS: restoreFocus(); return 0;
        case WM_SYSCOMMAND:
            // Minimizing the main window minimizes the program: its task-bar
            // entry is the application's window, which hides this one.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && settings_.owner) {
                ShowWindow(settings_.owner, SW_MINIMIZE);
                return 0;
            }
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_SETTINGCHANGE:
            if (lParam && std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) == L"intl")
                separator_ = settings_.decimalSeparator ? settings_.decimalSeparator() : u'.';
            if (wParam == SPI_SETHIGHCONTRAST) {
                readSettings();
                RedrawWindow(window_, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_SYSCOLORCHANGE:
            readSettings();
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            applyDpi(HIWORD(wParam));
            return 0;
        }
        case WM_DESTROY:
            annotations_.clear();
            if (settings_.endsApplication) PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            controls_.clear();
            return result;
        }
        default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

LRESULT CALLBACK TForm1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form) return DefWindowProcW(window, message, wParam, lParam);
    // No C++ exception may cross a window procedure: an error escaping a
    // command ends its delivery here and is reported.
    std::exception_ptr error;
    LRESULT result = 0;
    try {
        result = form->handleMessage(message, wParam, lParam);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        try {
            form->report(error);
        } catch (...) {
            // Reporting failed (no memory): the error is dropped, the loop goes on.
        }
    }
    return result;
}

}  // namespace kalkulator::win
