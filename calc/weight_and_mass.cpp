#include "obliczenia.h"
#include "quiet_arithmetic.h"

namespace calc {
namespace {

constexpr Quiet kEarthGravity = Quiet::of(Extended::fromInteger(10));  // N/kg
constexpr Quiet kMoonRatio = Quiet::of(Extended::fromInteger(6));

}  // namespace

double CiezarNaZiemi(Text x, char16_t separator) {
    return (Quiet::read(x, separator) * kEarthGravity).toDouble();
}

double MasaNaZiemi(Text x, char16_t separator) {
    return (Quiet::read(x, separator) / kEarthGravity).toDouble();
}

// The Moon routines are the Earth ones followed by a division by 6, on the
// extended intermediate: 1E308 * 10 leaves the double range and comes back.
double CiezarNaKsiezycu(Text x, char16_t separator) {
    return (Quiet::read(x, separator) * kEarthGravity / kMoonRatio).toDouble();
}

double MasaNaKsiezycu(Text x, char16_t separator) {
    return (Quiet::read(x, separator) / kEarthGravity / kMoonRatio).toDouble();
}

}  // namespace calc
