#pragma once

#include "conversions.h"

namespace calc {

// Basic arithmetic, each trapping every failure and then returning 0.
// The first operand is always Skladnik1's text: a - b, a / b.
double Sumuj(Text a, Text b, char16_t separator);
double Pomnoz(Text a, Text b, char16_t separator);
double Odejmij(Text a, Text b, char16_t separator);
double Podziel(Text a, Text b, char16_t separator);

}  // namespace calc
