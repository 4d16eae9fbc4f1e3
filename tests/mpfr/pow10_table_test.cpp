// The powers-of-ten table, entry by entry, against MPFR's nearest values.
#include "pow10_table.h"

#include <gtest/gtest.h>

#include <span>

#include "mpfr_format.h"

namespace xcheck {
namespace {

struct TablePart {
    const char* name;
    std::span<const calc::Pow10> entries;
    unsigned step;  // entry k holds 10^(step * k)
};

// Normalises each reference power to a 64-bit integer significand times a power of two, the form
// of the table entries, and compares both parts exactly.
TEST(PowersOfTenTable, EveryEntryIsTheNearestExtendedValue) {
    const TablePart parts[] = {
        {"kTenToK", calc::kTenToK, 1},
        {"kTenTo32K", calc::kTenTo32K, 32},
        {"kTenTo512K", calc::kTenTo512K, 512},
    };
    // The sizes are fixed here because the loop below follows the table's own length and would
    // pass over missing entries. The highest power checked is 512 * 9 = 4608.
    const std::size_t sizes[] = {32, 16, 10};
    for (std::size_t part = 0; part < 3; ++part) {
        EXPECT_EQ(parts[part].entries.size(), sizes[part]) << parts[part].name;
        for (std::size_t k = 0; k < parts[part].entries.size(); ++k) {
            const unsigned power = parts[part].step * static_cast<unsigned>(k);
            SCOPED_TRACE(testing::Message() << parts[part].name << "[" << k << "] = 10^" << power);
            Real p(64);
            // A copy is scaled, since the pointer leads to the cached value that later calls
            // return again.
            mpfr_set(p, nearestPowerOfTen(power), MPFR_RNDN);
            // The exponent is read before the scaling changes it. For 10, e is 4, so the
            // significand is 10 * 2^60 and the exponent -60.
            const mpfr_exp_t e = mpfr_get_exp(p);
            mpfr_mul_2si(p, p, 64 - e, MPFR_RNDN);
            EXPECT_EQ(parts[part].entries[k].significand, mpfr_get_uj(p, MPFR_RNDN));
            EXPECT_EQ(parts[part].entries[k].exponent, e - 64);
        }
    }
}

}  // namespace
}  // namespace xcheck
