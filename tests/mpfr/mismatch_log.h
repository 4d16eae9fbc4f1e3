#pragma once

#include <cstdint>
#include <string>

#include "extended.h"

namespace xcheck {

// Collects the mismatches of one random sample: the first few are reported
// in full, all are counted, and the test fails when there is any.
class MismatchLog {
public:
    void add(const std::string& description);
    // Fails the current test with the count; call once at the end.
    void expectNone(const char* sample) const;

private:
    int count_ = 0;
};

// "-7FFE:FFFFFFFFFFFFFFFF (1.18973e+4932)": sign, biased exponent and
// significand in hex, then the value.
std::string describe(calc::Extended x);
// The 64 bits of a double in hex, then the value.
std::string describe(double d);

}  // namespace xcheck
