#pragma once

#include <cstdint>
#include <string_view>

#include "conversions.h"

// The calculation unit: every routine but the four of basic arithmetic.
// Routines take the operand texts exactly as typed (and the decimal
// separator where they read real numbers) and return a double rounded once
// at the end, or a verdict word. All but Potega trap every failure and then
// return 0 or "Błąd".
namespace calc {

using VerdictText = std::u16string_view;
inline constexpr VerdictText kTak = u"Tak";
inline constexpr VerdictText kNie = u"Nie";
inline constexpr VerdictText kBlad = u"Błąd";

// Power and root.
// base^exponent by repeated multiplication, every partial product rounded to
// double; 1 for exponents of 0 or less. Lets EConvertError (base text first)
// and EOverflow out.
double Potega(Text base, Text exponent);
double Pierwiastek(Text x, char16_t separator);

// Data sizes: steps of 1024 between TB, GB, MB, KB and B, of 8 between B and b.
double TBnaGB(Text x, char16_t separator);
double GBnaMB(Text x, char16_t separator);
double MBnaKB(Text x, char16_t separator);
double KBnaB(Text x, char16_t separator);
double BnaBit(Text x, char16_t separator);
double GBnaTB(Text x, char16_t separator);
double MBnaGB(Text x, char16_t separator);
double KBnaMB(Text x, char16_t separator);
double BnaKB(Text x, char16_t separator);
double BitNaB(Text x, char16_t separator);

// Plane-figure areas, evaluated left to right; each text is converted when
// the formula first needs it.
double PoleTrojkata(Text a, Text h, char16_t separator);         // a * h / 2
double PoleKwadratu(Text a, char16_t separator);                 // a * a
double PoleProstokata(Text a, Text b, char16_t separator);       // a * b
double PoleTrapezu(Text a, Text b, Text h, char16_t separator);  // (a + b) * h / 2
double PoleRombu(Text d1, Text d2, char16_t separator);          // d1 * d2 / 2
double PoleRownolegloboku(Text a, Text h, char16_t separator);   // a * h

// Weight and mass, with g = 10 N/kg on the Earth and a sixth of it on the Moon.
double CiezarNaZiemi(Text x, char16_t separator);     // x * 10
double MasaNaZiemi(Text x, char16_t separator);       // x / 10
double CiezarNaKsiezycu(Text x, char16_t separator);  // x * 10 / 6
double MasaNaKsiezycu(Text x, char16_t separator);    // x / 10 / 6

// Divisibility of a 32-bit whole number: "Tak", "Nie", or "Błąd" for a text
// that is not one.
template <std::int32_t Divisor>
VerdictText PodzielnePrzez(Text x);

inline constexpr VerdictText (&PodzielnePrzez2)(Text) = PodzielnePrzez<2>;
inline constexpr VerdictText (&PodzielnePrzez3)(Text) = PodzielnePrzez<3>;
inline constexpr VerdictText (&PodzielnePrzez4)(Text) = PodzielnePrzez<4>;
inline constexpr VerdictText (&PodzielnePrzez5)(Text) = PodzielnePrzez<5>;
inline constexpr VerdictText (&PodzielnePrzez6)(Text) = PodzielnePrzez<6>;
inline constexpr VerdictText (&PodzielnePrzez7)(Text) = PodzielnePrzez<7>;
inline constexpr VerdictText (&PodzielnePrzez8)(Text) = PodzielnePrzez<8>;
inline constexpr VerdictText (&PodzielnePrzez9)(Text) = PodzielnePrzez<9>;
inline constexpr VerdictText (&PodzielnePrzez10)(Text) = PodzielnePrzez<10>;

}  // namespace calc
