#include <algorithm>

#include "failure_trap.h"
#include "obliczenia.h"

namespace calc {

double Potega(Text baseText, Text exponentText) {
    const std::int32_t base = textToInteger(baseText);
    const std::int32_t exponent = textToInteger(exponentText);
    if (exponent <= 0) return 1;
    // For 0, 1 and -1 the accumulator's sequence is known: +0 from the first
    // step on, always 1, or alternating -1 and 1. The loop would run up to
    // 2^31 - 1 times for them.
    switch (base) {
        case 0: return 0.0;
        case 1: return 1.0;
        case -1: return exponent % 2 ? -1.0 : 1.0;
        default: break;
    }
    // Any other base at least doubles the accumulator at each step, so the
    // loop has overflowed by step 1024 whatever the exponent.
    const Extended b = Extended::fromInteger(base);
    double accumulator = 1;
    for (std::int32_t i = std::min<std::int32_t>(exponent, 1024); i > 0; --i)
        accumulator = (b * Extended::fromDouble(accumulator)).toDouble();
    return accumulator;
}

double Pierwiastek(Text x, char16_t separator) {
    return trapped(0.0, [&] { return sqrt(textToReal(x, separator)).toDouble(); });
}

}  // namespace calc
