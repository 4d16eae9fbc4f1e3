/*
 * Compares the program's power function with the plain multiplication loop, bit for bit and
 * overflow for overflow, on small bases.
 */
#include "fp_environment_fixture.h"
#include "power_loop.h"

namespace {

using namespace power_test;
using Potega = calc_test::InProgramFpEnvironment;

TEST_F(Potega, MatchesTheLiteralLoopBitForBit) {
    for (std::int32_t base = -40; base <= 40; ++base) {
        const auto loop = literalLoop(base, 1100, 1);
        for (std::int64_t exponent = -5; exponent <= 1100; ++exponent) {
            SCOPED_TRACE(testing::Message() << base << " ^ " << exponent);
            // Element 0 of loop is the first power, hence exponent - 1. Exponents up to zero must
            // give 1, even for base 0.
            expectSame(potega(base, exponent), exponent <= 0
                                                   ? std::optional<double>(1.0)
                                                   : loop[static_cast<std::size_t>(exponent - 1)]);
        }
    }
}

}  // namespace
