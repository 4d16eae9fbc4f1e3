// The x86 side of the floating-point environment: the x87 unit does the
// extended arithmetic, SSE the double comparisons around it.
#include <cstdint>

#include "fp_environment.h"

namespace calc {
namespace {

// 64-bit precision (PC = 11), round to nearest (RC = 00), all six masked.
constexpr std::uint16_t kX87Control = 0x037F;
// Round to nearest, all exceptions masked, no flush-to-zero.
constexpr std::uint32_t kMxcsrControl = 0x1F80;
constexpr std::uint32_t kMxcsrControlMask = 0xFFC0;
constexpr std::uint16_t kX87Flags = 0x3F;

std::uint16_t x87Status() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status));
    return status;
}

}  // namespace

void setFloatingPointEnvironment() { resetFloatingPointEnvironment(); }

void resetFloatingPointEnvironment() {
    asm volatile("fnclex\n\tfldcw %0" : : "m"(kX87Control));
    std::uint32_t mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    mxcsr = (mxcsr & ~kMxcsrControlMask) | kMxcsrControl;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

void clearFloatingPointFlags() {
    if (x87Status() & kX87Flags) asm volatile("fnclex");
}

bool floatingPointEnvironmentClean() {
    std::uint16_t control;
    std::uint32_t mxcsr;
    asm volatile("fnstcw %0" : "=m"(control));
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    return (x87Status() & kX87Flags) == 0 && (control & 0x0F3F) == (kX87Control & 0x0F3F) &&
           (mxcsr & kMxcsrControlMask) == kMxcsrControl;
}

}  // namespace calc
