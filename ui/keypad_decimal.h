#pragma once

#include <initializer_list>

class QLineEdit;

namespace kalkulator {

class DecimalSeparator;

// The numeric keypad's decimal key types the decimal separator in force in
// the given operand fields, whatever the keyboard layout puts on it. Under
// X11 the key arrives as Qt::Key_Period (KP_Decimal) or Qt::Key_Comma
// (KP_Separator) with Qt::KeypadModifier; with Num Lock off it is
// Qt::Key_Delete and stays Delete. Only typing changes: the conversions
// still read the fields as they are.
void typeSeparatorFromKeypad(std::initializer_list<QLineEdit*> fields,
                             const DecimalSeparator& separator);

}  // namespace kalkulator
