#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accessible_annotations.h"
#include "colour_scheme.h"
#include "command_table.h"
#include "control_table.h"
#include "designed_fonts.h"

namespace kalkulator::win {

// What Form1 needs from the application around it.
struct Form1Settings {
    std::u16string title;                        // caption of the error box
    std::function<char16_t()> decimalSeparator;  // read at creation and on "intl" changes
    std::function<bool()> highContrast = ColourScheme::systemHighContrast;
    bool endsApplication = true;  // closing it ends the message loop
    // The application's window (ApplicationWindow), which owns Form1 and
    // stands for it in the task bar; null: Form1 stands for itself.
    HWND owner = nullptr;
};

// Form1, the one window, built from the window's description by the
// Windows API. Each button runs its row of calc::kCommands; an error
// escaping a command is caught in the window procedure and reported there.
class TForm1 {
public:
    // Registers the window classes (once per process); `icon` may be null.
    static void registerClasses(HINSTANCE instance, HICON icon, HICON smallIcon);
    static constexpr wchar_t kClassName[] = L"TForm1";

    TForm1(HINSTANCE instance, Form1Settings settings);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return window_; }
    // The control of that name in the window's description, or null.
    HWND control(std::string_view name) const;
    // The description row of one of the window's controls, or null.
    const shell::Control* rowOf(HWND control) const;
    char16_t decimalSeparator() const { return separator_; }
    UINT dpi() const { return dpi_; }
    const std::u16string& title() const { return settings_.title; }
    const ColourScheme& colours() const { return *colours_; }
    // Gives the controls their accessible names and descriptions, once; done
    // when the window has shown itself, since it loads COM.
    void annotate();
    // S_OK when the accessible names and descriptions were given, else why
    // not (E_PENDING: not yet asked to).
    HRESULT accessibleAnnotations() const { return annotated_; }

    void Button1Click() { run(shell::command("Button1")); }
    void Button2Click() { run(shell::command("Button2")); }
    void Button3Click() { run(shell::command("Button3")); }
    void Button4Click() { run(shell::command("Button4")); }
    void Button5Click() { run(shell::command("Button5")); }
    void Button6Click() { run(shell::command("Button6")); }
    void Button7Click() { run(shell::command("Button7")); }
    void Button8Click() { run(shell::command("Button8")); }
    void Button9Click() { run(shell::command("Button9")); }
    void Button10Click() { run(shell::command("Button10")); }
    void Button11Click() { run(shell::command("Button11")); }
    void Button12Click() { run(shell::command("Button12")); }
    void Button13Click() { run(shell::command("Button13")); }
    void Button14Click() { run(shell::command("Button14")); }
    void Button15Click() { run(shell::command("Button15")); }
    void Button16Click() { run(shell::command("Button16")); }
    void Button17Click() { run(shell::command("Button17")); }
    void Button18Click() { run(shell::command("Button18")); }
    void Button19Click() { run(shell::command("Button19")); }
    void Button20Click() { run(shell::command("Button20")); }
    void Button21Click() { run(shell::command("Button21")); }
    void Button22Click() { run(shell::command("Button22")); }
    void Button23Click() { run(shell::command("Button23")); }
    void Button24Click() { run(shell::command("Button24")); }
    void Button25Click() { run(shell::command("Button25")); }
    void Button26Click() { run(shell::command("Button26")); }
    void SpeedButton1Click() { run(shell::command("SpeedButton1")); }
    void SpeedButton2Click() { run(shell::command("SpeedButton2")); }
    void SpeedButton3Click() { run(shell::command("SpeedButton3")); }
    void SpeedButton4Click() { run(shell::command("SpeedButton4")); }
    void SpeedButton5Click() { run(shell::command("SpeedButton5")); }
    void SpeedButton6Click() { run(shell::command("SpeedButton6")); }
    void SpeedButton7Click() { run(shell::command("SpeedButton7")); }
    void SpeedButton8Click() { run(shell::command("SpeedButton8")); }
    void SpeedButton9Click() { run(shell::command("SpeedButton9")); }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Runs a command on this window. An error escaping the command leaves
    // here unchanged, before Wynik is touched.
    void run(const calc::Command& command);
    // The click of a button control: its handler.
    void clicked(HWND button);
    void report(const std::exception_ptr& error);

    void applyDpi(UINT dpi);
    void readSettings();
    LRESULT controlColours(UINT message, WPARAM wParam, LPARAM lParam);
    shell::Colour backgroundOf(const shell::Control& row) const;
    void rememberFocus();
    void restoreFocus();

    Form1Settings settings_;
    HWND window_ = nullptr;
    std::vector<HWND> controls_;  // parallel to shell::controls()
    HWND focus_ = nullptr;        // the control to give the focus back to
    UINT dpi_ = 96;
    char16_t separator_ = u'.';
    std::unique_ptr<DesignedFonts> fonts_;
    std::unique_ptr<ColourScheme> colours_;
    AccessibleAnnotations annotations_;
    HRESULT annotated_ = E_PENDING;
};

}  // namespace kalkulator::win
