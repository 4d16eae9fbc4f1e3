#pragma once

#include <windows.h>

// The panels and group boxes hold controls of their own. What those
// controls tell their parent (clicks, colour requests) is the window's
// business, so a container passes it on to the top-level window.
namespace kalkulator::win {

// True when `message` is one a container passes on; `result` is then the
// top-level window's answer.
bool passToWindow(HWND container, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// A container's background: the brush and text colours its window chooses
// for it, as for a label.
HBRUSH containerBrush(HWND container, HDC dc);

// The panel window class: a raised one-pixel bevel and the caption (the
// window text) centred in the panel's font.
constexpr wchar_t kPanelClass[] = L"KalkulatorPanel";
void registerPanelClass(HINSTANCE instance);

// A group box that fills itself with its colour and passes on its
// children's messages.
void makeContainerGroupBox(HWND groupBox);

}  // namespace kalkulator::win
