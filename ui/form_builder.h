#pragma once

class QWidget;

namespace kalkulator {

// Gives `window` its caption, geometry, colour and font, and creates every
// control of the window's description under it, in row order, with its
// object name, class, parent, geometry, caption, colours, font and focus
// order. Binds nothing.
void buildForm(QWidget& window);

}  // namespace kalkulator
