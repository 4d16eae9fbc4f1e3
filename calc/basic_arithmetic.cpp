#include "basic_arithmetic.h"

#include "quiet_arithmetic.h"

namespace calc {
namespace {

// Basic arithmetic: convert a, then b (never read when a fails), operate in
// extended precision, round to double; any failure gives +0.
template <typename Operation>
double basic(Text a, Text b, char16_t separator, Operation operation) {
    const Quiet x = Quiet::read(a, separator);
    const Quiet y = x.then(b, separator);
    return operation(x, y).toDouble();
}

}  // namespace

double Sumuj(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Quiet x, Quiet y) { return x + y; });
}

double Pomnoz(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Quiet x, Quiet y) { return x * y; });
}

double Odejmij(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Quiet x, Quiet y) { return x - y; });
}

double Podziel(Text a, Text b, char16_t separator) {
    return basic(a, b, separator, [](Quiet x, Quiet y) { return x / y; });
}

}  // namespace calc
