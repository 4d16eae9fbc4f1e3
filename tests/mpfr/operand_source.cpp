/*
 * Builds test operands from raw random bits, steered towards rounding and range edges. An extended
 * number is put together from a sign, a biased exponent and a significand drawn separately, and
 * make turns exponents outside the finite range into valid encodings. The random draws share one
 * engine, so an added or removed draw changes the operands that follow.
 */
#include "operand_source.h"

#include <bit>
#include <cstdlib>

namespace xcheck {

namespace {
constexpr std::uint64_t kTop = 1ull << 63;
// A shift by 64 would be undefined, so the full width is handled apart.
std::uint64_t lowMask(int count) { return count >= 64 ? ~0ull : (1ull << count) - 1; }
}  // namespace

std::uint64_t testSeed() {
    // Base 0 accepts decimal, 0x hexadecimal and octal text; text that is not a number gives seed
    // 0.
    if (const char* text = std::getenv("KALKULATOR_TEST_SEED"))
        return std::strtoull(text, nullptr, 0);
    return 20240611;
}

std::uint64_t OperandSource::withHalfTail(std::uint64_t s, int count) {
    // For count 11, half is 0x400 and the tails are 0x3FF, 0x400 and 0x401; the exact half comes
    // up in two of four draws.
    const std::uint64_t half = 1ull << (count - 1);
    std::uint64_t tail = half;
    switch (between(0, 3)) {
        case 0: tail = half - 1; break;
        case 1: tail = half + 1; break;
        default: break;
    }
    // A single bit has no room for a pattern just below or above half, so it is simply random.
    if (count == 1) tail = bits() & 1;
    const std::uint64_t result = (s & ~lowMask(count)) | (tail & lowMask(count));
    // With 64 bits replaced, the tail 01..1 would clear the top bit, which a normal significand
    // needs.
    return count == 64 ? result | kTop : result;
}

std::uint64_t OperandSource::oddOfWidth(int count) {
    // Setting both end bits fixes the width and the oddness: count 3 gives 101 or 111, then moved
    // up by 61.
    const std::uint64_t odd = (bits() & lowMask(count)) | (1ull << (count - 1)) | 1;
    return odd << (64 - count);
}

std::uint64_t OperandSource::significand() {
    const std::uint64_t r = bits() | kTop;
    switch (between(0, 7)) {
        case 0: return r & ~lowMask(static_cast<int>(between(1, 63)));  // few bits
        case 1: return withHalfTail(r, static_cast<int>(between(1, 64)));
        case 2: return withHalfTail(r, 11);  // the rounding place of a double
        case 3: {
            constexpr std::uint64_t kEdges[] = {kTop,
                                                ~0ull,
                                                0xFFFFFFFFFFFFF800u,
                                                0xFFFFFFFFFFFFFC00u,
                                                0xFFFFFFFFFFFFFBFFu,
                                                kTop | 1,
                                                kTop | 0x400};
            return kEdges[between(0, 6)];
        }
        default: return r;
    }
}

int OperandSource::biasedExponent() {
    switch (between(0, 7)) {
        // Values of 0 and below ask make for a subnormal; from -63 down every bit is shifted out
        // and the result is zero.
        case 0: return static_cast<int>(between(-70, 70));       // subnormal edge
        case 1: return static_cast<int>(between(32696, 32766));  // overflow edge
        case 2:
        // Two cases share this narrow window around 1, so operands of similar size, which can
        // cancel, are frequent.
        case 3: return static_cast<int>(between(16383 - 70, 16383 + 70));
        case 4: return static_cast<int>(between(17406 - 5, 17406 + 5));   // double overflow
        case 5: return static_cast<int>(between(15361 - 70, 15361 + 5));  // double subnormals
        default: return static_cast<int>(between(1, 32766));
    }
}

calc::Extended OperandSource::make(bool negative, int biased, std::uint64_t s) {
    if (biased > 32766) biased = 32766;
    if (s == 0) return calc::Extended::fromBits(negative, 0, 0);
    if (biased <= 0) {
        // Biased 0 has the unit of biased 1, hence the extra place: biased 0 shifts by 1, biased
        // -62 by 63, leaving 1. The lost bits are cut off, not rounded.
        const int shift = 1 - biased;
        return calc::Extended::fromBits(negative, 0, shift >= 64 ? 0 : s >> shift);
    }
    return calc::Extended::fromBits(negative, static_cast<std::uint16_t>(biased), s);
}

calc::Extended OperandSource::extended() {
    const bool negative = chance(50);
    if (chance(2)) return make(negative, 0, 0);
    return make(negative, biasedExponent(), significand());
}

double OperandSource::binary64() {
    for (;;) {
        const std::uint64_t b = bits();
        // An exponent field of all ones means infinity or NaN, so those bits are drawn again.
        if (((b >> 52) & 0x7FF) != 0x7FF) return std::bit_cast<double>(b);
    }
}

}  // namespace xcheck
