#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kalkulator::win {

// The default error report: cancels any mouse capture (a held button is
// released), disables every visible and enabled top-level window of the
// application, and shows the message with the closing full stop rule in a
// message box with the stop icon and one OK button, captioned `title` and
// owned by `owner`. A long message is shown as shell::shownReportInLines cuts
// it, so the box fits the screen; Ctrl+C in the box copies the whole message. When
// it is dismissed those windows are enabled again and the window that was
// active is active again with the focus where it was.
void showErrorReport(HWND owner, std::u16string_view title, std::u16string_view message);

}  // namespace kalkulator::win
