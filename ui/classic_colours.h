#pragma once

#include <QColor>

#include "form_description.h"

namespace kalkulator {

// The classic values of the system colours the window was designed with;
// Linux has no system colours of these names.
QColor classicColour(form::Colour colour);

}  // namespace kalkulator
