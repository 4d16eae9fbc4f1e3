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
#include "designed_fonts.h"
#include "form_description.h"

namespace kalkulator::win {

// What Form1 needs from the application around it.
struct Form1Settings {
    std::u16string title;                        // caption of the error box
    std::function<char16_t()> decimalSeparator;  // read at creation and on "intl" changes
    std::function<bool()> highContrast = ColourScheme::systemHighContrast;
    bool endsApplication = true;  // closing it ends the message loop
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
    const form::Control* rowOf(HWND control) const;
    char16_t decimalSeparator() const { return separator_; }
    UINT dpi() const { return dpi_; }
    const std::u16string& title() const { return settings_.title; }
    const ColourScheme& colours() const { return *colours_; }

    void Button1Click() { run("Button1"); }
    void Button2Click() { run("Button2"); }
    void Button3Click() { run("Button3"); }
    void Button4Click() { run("Button4"); }
    void Button5Click() { run("Button5"); }
    void Button6Click() { run("Button6"); }
    void Button7Click() { run("Button7"); }
    void Button8Click() { run("Button8"); }
    void Button9Click() { run("Button9"); }
    void Button10Click() { run("Button10"); }
    void Button11Click() { run("Button11"); }
    void Button12Click() { run("Button12"); }
    void Button13Click() { run("Button13"); }
    void Button14Click() { run("Button14"); }
    void Button15Click() { run("Button15"); }
    void Button16Click() { run("Button16"); }
    void Button17Click() { run("Button17"); }
    void Button18Click() { run("Button18"); }
    void Button19Click() { run("Button19"); }
    void Button20Click() { run("Button20"); }
    void Button21Click() { run("Button21"); }
    void Button22Click() { run("Button22"); }
    void Button23Click() { run("Button23"); }
    void Button24Click() { run("Button24"); }
    void Button25Click() { run("Button25"); }
    void Button26Click() { run("Button26"); }
    void SpeedButton1Click() { run("SpeedButton1"); }
    void SpeedButton2Click() { run("SpeedButton2"); }
    void SpeedButton3Click() { run("SpeedButton3"); }
    void SpeedButton4Click() { run("SpeedButton4"); }
    void SpeedButton5Click() { run("SpeedButton5"); }
    void SpeedButton6Click() { run("SpeedButton6"); }
    void SpeedButton7Click() { run("SpeedButton7"); }
    void SpeedButton8Click() { run("SpeedButton8"); }
    void SpeedButton9Click() { run("SpeedButton9"); }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Runs the command of the named button on this window. An error escaping
    // the command leaves here unchanged, before Wynik is touched.
    void run(std::string_view button);
    // The click of a button control: its handler.
    void clicked(HWND button);
    void report(const std::exception_ptr& error);

    void applyDpi(UINT dpi);
    void readSettings();
    LRESULT controlColours(UINT message, WPARAM wParam, LPARAM lParam);
    form::Colour backgroundOf(const form::Control& row) const;
    void rememberFocus();
    void restoreFocus();

    Form1Settings settings_;
    HWND window_ = nullptr;
    std::vector<HWND> controls_;  // parallel to form::controls()
    HWND focus_ = nullptr;        // the control to give the focus back to
    UINT dpi_ = 96;
    char16_t separator_ = u'.';
    std::unique_ptr<DesignedFonts> fonts_;
    std::unique_ptr<ColourScheme> colours_;
    AccessibleAnnotations annotations_;
};

}  // namespace kalkulator::win
