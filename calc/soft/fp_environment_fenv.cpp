// The floating-point environment where the extended number is done in
// integers: that arithmetic sets no flag and reads no control word, so what
// remains is the processor's own rounding for doubles, to nearest.
#include <cfenv>

#include "fp_environment.h"

namespace calc {

void setFloatingPointEnvironment() { resetFloatingPointEnvironment(); }

void resetFloatingPointEnvironment() {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
}

void clearFloatingPointFlags() {}

bool floatingPointEnvironmentClean() { return std::fegetround() == FE_TONEAREST; }

}  // namespace calc
