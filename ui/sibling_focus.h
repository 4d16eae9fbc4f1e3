#pragma once

class QKeyEvent;
class QWidget;

namespace kalkulator {

// Arrow keys on a control that has no use for them (a push button, a panel,
// a group box): Left and Up move the focus to the previous of its siblings in
// the focus order, Right and Down to the next, wrapping round. Every enabled
// sibling that can hold the focus counts, tab stop or not, so containers are
// reached too. Returns false, leaving the event alone, for any other key.
bool moveFocusByArrow(QWidget& from, const QKeyEvent& event);

}  // namespace kalkulator
