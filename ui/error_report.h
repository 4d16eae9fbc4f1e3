#pragma once

#include <QString>
#include <exception>
#include <string>

namespace kalkulator {

// The default error report: cancels any mouse capture (a held button is
// released), then shows the message (with the closing full stop rule) in an
// application-modal box with the critical icon, one OK button and `title` as
// its caption, over the window that was active. When the box is dismissed
// that window is active again with the focus where it was. The box stays on
// its screen: a message too long for it is shown as its start and end around
// an ellipsis, and Ctrl+C copies the whole message.
void showErrorReport(const QString& title, std::u16string_view message);

// The message an error carries: calc::Exception's own, else what() of a
// standard exception (UTF-8), else empty.
std::u16string errorMessage(const std::exception_ptr& error);

// Errors escaping a click handler are parked here instead of unwinding
// through Qt's signal code (which is not exception-safe); the application's
// event guard reports them when the delivery of the current event ends. The
// first error of a delivery wins.
void parkEscapedError(std::exception_ptr error);
std::exception_ptr takeEscapedError();

}  // namespace kalkulator
