/*
 * Converts a size between neighbouring units with one multiplication or division. Each routine
 * passes its text to times or over with a fixed factor, 1024 between byte units and 8 between
 * bytes and bits.
 */
#include "obliczenia.h"
#include "quiet_arithmetic.h"

namespace calc {
namespace {

// The factors are powers of two: only the exponent changes, and the rounding
// to double is the one rounding.
constexpr Extended kStep = Extended::fromInteger(1024);
constexpr Extended kBits = Extended::fromInteger(8);

double times(Text x, char16_t separator, Extended factor) {
    // Used towards the smaller unit: 1.5 with kStep gives 1536.
    return (Quiet::read(x, separator) * Quiet::of(factor)).toDouble();
}

double over(Text x, char16_t separator, Extended factor) {
    // The text is the dividend, so 1536 with kStep gives 1.5; the factor is a non-zero constant,
    // so no zero divisor can arise.
    return (Quiet::read(x, separator) / Quiet::of(factor)).toDouble();
}

}  // namespace

double TBnaGB(Text x, char16_t separator) { return times(x, separator, kStep); }
double GBnaMB(Text x, char16_t separator) { return times(x, separator, kStep); }
double MBnaKB(Text x, char16_t separator) { return times(x, separator, kStep); }
double KBnaB(Text x, char16_t separator) { return times(x, separator, kStep); }
double BnaBit(Text x, char16_t separator) { return times(x, separator, kBits); }
double GBnaTB(Text x, char16_t separator) { return over(x, separator, kStep); }
double MBnaGB(Text x, char16_t separator) { return over(x, separator, kStep); }
double KBnaMB(Text x, char16_t separator) { return over(x, separator, kStep); }
double BnaKB(Text x, char16_t separator) { return over(x, separator, kStep); }
double BitNaB(Text x, char16_t separator) { return over(x, separator, kBits); }

}  // namespace calc
