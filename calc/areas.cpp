#include "failure_trap.h"
#include "obliczenia.h"

namespace calc {
namespace {

constexpr Extended kTwo = Extended::fromInteger(2);

}  // namespace

// Each operand is converted in its own statement: the order of conversion is
// part of the contract (a text after a failing one is never read).

double PoleTrojkata(Text a, Text h, char16_t separator) {
    return trapped(0.0, [&] {
        const Extended base = textToReal(a, separator);
        return (base * textToReal(h, separator) / kTwo).toDouble();
    });
}

double PoleKwadratu(Text a, char16_t separator) {
    return trapped(0.0, [&] {
        const Extended side = textToReal(a, separator);
        return (side * textToReal(a, separator)).toDouble();
    });
}

double PoleProstokata(Text a, Text b, char16_t separator) {
    return trapped(0.0, [&] {
        const Extended first = textToReal(a, separator);
        return (first * textToReal(b, separator)).toDouble();
    });
}

double PoleTrapezu(Text a, Text b, Text h, char16_t separator) {
    return trapped(0.0, [&] {
        const Extended first = textToReal(a, separator);
        const Extended sum = first + textToReal(b, separator);
        return (sum * textToReal(h, separator) / kTwo).toDouble();
    });
}

double PoleRombu(Text d1, Text d2, char16_t separator) {
    return trapped(0.0, [&] {
        const Extended first = textToReal(d1, separator);
        return (first * textToReal(d2, separator) / kTwo).toDouble();
    });
}

double PoleRownolegloboku(Text a, Text h, char16_t separator) {
    return trapped(0.0, [&] {
        const Extended side = textToReal(a, separator);
        return (side * textToReal(h, separator)).toDouble();
    });
}

}  // namespace calc
