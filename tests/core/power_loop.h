#pragma once

// The power loop exactly as written, to compare the fast form with.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "extended.h"
#include "obliczenia.h"

namespace power_test {

using calc::Extended;

// The loop as written: exponent times, base * accumulator in extended
// precision, rounded to double; nullopt where a rounding overflows.
// Returns the accumulator after every step from `keepFrom` on (element 0 is
// step `keepFrom`), so one run answers every exponent up to `steps`.
inline std::vector<std::optional<double>> literalLoop(std::int32_t base, std::int64_t steps,
                                                      std::int64_t keepFrom = 1) {
    std::vector<std::optional<double>> after;
    double accumulator = 1;
    for (std::int64_t i = 1; i <= steps; ++i) {
        try {
            accumulator =
                (Extended::fromInteger(base) * Extended::fromDouble(accumulator)).toDouble();
        } catch (const calc::EOverflow&) {
            after.resize(static_cast<std::size_t>(steps - keepFrom + 1));
            return after;
        }
        if (i >= keepFrom) after.push_back(accumulator);
    }
    return after;
}

inline std::u16string text(std::int64_t n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

inline std::optional<double> potega(std::int64_t base, std::int64_t exponent) {
    try {
        return calc::Potega(text(base), text(exponent));
    } catch (const calc::EOverflow&) {
        return std::nullopt;
    }
}

// Both overflow, or both give the same bits.
inline bool sameBits(std::optional<double> fast, std::optional<double> loop) {
    return fast.has_value() == loop.has_value() &&
           (!loop || std::bit_cast<std::uint64_t>(*fast) == std::bit_cast<std::uint64_t>(*loop));
}

inline std::string shown(std::optional<double> v) {
    return v ? testing::PrintToString(*v) : std::string("EOverflow");
}

inline void expectSame(std::optional<double> fast, std::optional<double> loop) {
    ASSERT_EQ(fast.has_value(), loop.has_value());
    if (loop) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*fast), std::bit_cast<std::uint64_t>(*loop));
    }
}

}  // namespace power_test
