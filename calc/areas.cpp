#include "obliczenia.h"
#include "quiet_arithmetic.h"

namespace calc {
namespace {

constexpr Quiet kTwo = Quiet::of(Extended::fromInteger(2));

// first * second, halved or not. The order of conversion is part of the
// contract: a text after a failing one is never read.
double product(Text first, Text second, bool halved, char16_t separator) {
    const Quiet x = Quiet::read(first, separator);
    const Quiet p = x * x.then(second, separator);
    return (halved ? p / kTwo : p).toDouble();
}

}  // namespace

double PoleTrojkata(Text a, Text h, char16_t separator) { return product(a, h, true, separator); }

// The side is converted twice, as the formula reads it twice.
double PoleKwadratu(Text a, char16_t separator) { return product(a, a, false, separator); }

double PoleProstokata(Text a, Text b, char16_t separator) {
    return product(a, b, false, separator);
}

// h is read only once a + b is known not to have failed.
double PoleTrapezu(Text a, Text b, Text h, char16_t separator) {
    const Quiet first = Quiet::read(a, separator);
    const Quiet sum = first + first.then(b, separator);
    return (sum * sum.then(h, separator) / kTwo).toDouble();
}

double PoleRombu(Text d1, Text d2, char16_t separator) { return product(d1, d2, true, separator); }

double PoleRownolegloboku(Text a, Text h, char16_t separator) {
    return product(a, h, false, separator);
}

}  // namespace calc
