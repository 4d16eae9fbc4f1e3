// textToReal on any text: a finite number where the grammar accepts (the
// nearest extended value where that is exactly defined), EConvertError with
// the exact message where it does not or where the value overflows, and a
// clean floating-point environment either way; readReal gives the same bits
// or reports the same refusal.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "conversions.h"
#include "errors.h"
#include "fp_environment.h"
#include "fuzz_checks.h"
#include "fuzz_text.h"
#include "long_double_view.h"
#include "reference_grammar.h"

namespace {

// Overflow needs a whole-number value of at least about 10^4932 after the
// digits or after the scaling; with k digits from the first non-zero one the
// value lies in [10^(k-1+n), 10^(k+n)). Between the two bounds either outcome
// is possible.
bool mustOverflow(const fuzz::RealReading& r) {
    const long long k = static_cast<long long>(r.k());
    return k >= 4934 || (k > 0 && r.n > 0 && k - 1 + r.n >= 4933);
}
bool mayOverflow(const fuzz::RealReading& r) {
    const long long k = static_cast<long long>(r.k());
    return k >= 4932 || (k > 0 && r.n > 0 && k + r.n >= 4932);
}

// Texts with at most 19 digits from the first non-zero one and |n| <= 27
// yield the extended value nearest to what they denote, as glibc's correctly
// rounded strtold gives it.
void checkNearest(const fuzz::RealReading& r, long double value, std::u16string_view text) {
    if (r.k() > 19 || r.n < -27 || r.n > 27) return;
    std::string plain = r.negative ? "-" : "";
    plain += r.digits.substr(r.digits.size() - r.k());
    if (r.k() == 0) plain += "0";
    plain += "e" + std::to_string(r.n);
    const long double expected = std::strtold(plain.c_str(), nullptr);
    fuzz::require(value == expected, "the nearest extended value", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    const char16_t separator = fuzz::separatorFrom(bytes.next());
    const std::u16string text = bytes.text();
    const auto reading = fuzz::readReal(text, separator);

    calc::setFloatingPointEnvironment();
    std::optional<calc::Extended> thrown;  // the value, or nothing for a refusal
    try {
        const calc::Extended v = calc::textToReal(text, separator);
        thrown = v;
        fuzz::requireCleanEnvironment("environment after an accepted text", text);
        fuzz::require(reading.has_value(), "rejects what the grammar rejects", text);
        fuzz::require(std::isfinite(testsupport::toLongDouble(v)), "a finite value", text);
        fuzz::require(v.signBit() == reading->negative, "the sign of the text", text);
        fuzz::require(reading->k() != 0 || testsupport::toLongDouble(v) == 0,
                      "zero digits give zero", text);
        fuzz::require(!mustOverflow(*reading), "fails on overflow", text);
        checkNearest(*reading, testsupport::toLongDouble(v), text);
    } catch (const calc::EConvertError& e) {
        fuzz::requireCleanEnvironment("environment after a rejected text", text);
        fuzz::require(e.message() == fuzz::convertMessage(text, fuzz::kRealTail),
                      "the message quotes the whole text", text);
        fuzz::require(!reading || mayOverflow(*reading), "accepts what the grammar accepts", text);
    }
    // The checks above (strtold among them) leave flags of their own.
    calc::resetFloatingPointEnvironment();
    bool ok = false;
    const calc::Extended quiet = calc::readReal(text, separator, ok);
    fuzz::requireCleanEnvironment("environment after readReal", text);
    fuzz::require(ok == thrown.has_value(), "readReal refuses what textToReal refuses", text);
    const calc::Extended expected = thrown.value_or(calc::Extended());
    fuzz::require(quiet.signBit() == expected.signBit() &&
                      quiet.biasedExponent() == expected.biasedExponent() &&
                      quiet.significand() == expected.significand(),
                  "readReal gives textToReal's bits, +0 for a refusal", text);
    return 0;
}
