/*
 * Counts the differences a random sample turns up, fails the test in detail for the early ones and
 * by total at the end, and formats operands bit for bit.
 */
#include "mismatch_log.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>

#include "long_double_view.h"
#include "operand_source.h"

namespace xcheck {

namespace {
constexpr int kReported = 12;
}  // namespace

void MismatchLog::add(const std::string& description) {
    // The count goes up before the comparison, so the 12th mismatch is still reported and the 13th
    // is only counted.
    if (++count_ <= kReported) ADD_FAILURE() << description;
}

void MismatchLog::expectNone(const char* sample) const {
    EXPECT_EQ(count_, 0) << sample << ": mismatches (first " << kReported << " shown above), seed "
                         << testSeed();
}

std::string describe(calc::Extended x) {
    char text[80];
    // 21 significant digits are enough to tell any two 64-bit significands apart.
    std::snprintf(text, sizeof text, "%c%04X:%016llX (%.21Lg)", x.signBit() ? '-' : '+',
                  x.biasedExponent(), static_cast<unsigned long long>(x.significand()),
                  testsupport::toLongDouble(x));
    return text;
}

std::string describe(double d) {
    char text[64];
    std::snprintf(text, sizeof text, "%016llX (%.17g)",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(d)), d);
    return text;
}

}  // namespace xcheck
