#pragma once

#include <QString>
#include <exception>
#include <string>
#include <string_view>

namespace kalkulator {

// The default error report: cancels any mouse capture (a held button is
// released), then shows the message (with the closing full stop rule) in an
// application-modal box with the critical icon, one OK button and `title` as
// its caption, over the window that was active. When the box is dismissed
// that window is active again with the focus where it was. The box stays on
// its screen: a long message is shown as shell::shownReport cuts it, and
// Ctrl+C copies the whole message.
void showErrorReport(const QString& title, std::u16string_view message);

// Errors escaping a click handler are parked here instead of unwinding
// through Qt's signal code (which is not exception-safe); the application's
// event guard reports them when the delivery of the current event ends. The
// first error of a delivery wins.
void parkEscapedError(std::exception_ptr error);
std::exception_ptr takeEscapedError();

}  // namespace kalkulator
