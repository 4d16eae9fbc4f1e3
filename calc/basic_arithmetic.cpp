#include "basic_arithmetic.h"

#include "failure_trap.h"

namespace calc {
namespace {

// Basic arithmetic: convert a, then b (never read when a fails), operate in
// extended precision, round to double; any failure gives +0.
template <typename Operation>
double basic(Text a, Text b, char16_t separator, Operation operation) {
    return trapped(0.0, [&] {
        const Extended x = textToReal(a, separator);
        const Extended y = textToReal(b, separator);
        return operation(x, y).toDouble();
    });
}

}  // namespace

double Sumuj(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Extended x, Extended y) { return x + y; });
}

double Pomnoz(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Extended x, Extended y) { return x * y; });
}

double Odejmij(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Extended x, Extended y) { return x - y; });
}

double Podziel(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Extended x, Extended y) { return x / y; });
}

}  // namespace calc
