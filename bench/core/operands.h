#pragma once

#include <string>
#include <vector>

namespace bench {

// One operand of the conversion mix: our text with the comma, the same text
// with the full stop for the C library (which reads the "C" locale's point).
struct ParseCase {
    std::string name;  // label, "short/..." for typed operands
    std::u16string comma;
    std::string point;
};

const std::vector<ParseCase>& parseCases();

struct DoubleCase {
    std::string name;
    double value;
    std::u16string text;  // our result text with the comma
};

const std::vector<DoubleCase>& doubleCases();

// Finite doubles from random bit patterns, the same on every run.
const std::vector<double>& randomDoubles();

}  // namespace bench
