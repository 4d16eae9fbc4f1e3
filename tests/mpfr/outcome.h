#pragma once

#include <string>

#include "errors.h"
#include "fp_environment.h"

namespace xcheck {

enum class Failure { None, Overflow, InvalidOp, ZeroDivide };

inline const char* name(Failure f) {
    switch (f) {
        case Failure::None: return "no failure";
        case Failure::Overflow: return "EOverflow";
        case Failure::InvalidOp: return "EInvalidOp";
        case Failure::ZeroDivide: return "EZeroDivide";
    }
    return "?";
}

// A value, or the arithmetic failure that replaced it. `problem` notes a
// failure that broke its contract: a wrong message, or flags left set.
template <class T>
struct Outcome {
    Failure failure = Failure::None;
    T value{};
    std::string problem;
};

namespace detail {
template <class T>
Outcome<T> failed(Failure f, const calc::Exception& e, const char16_t* message) {
    Outcome<T> out;
    out.failure = f;
    if (e.message() != message) out.problem += std::string("message \"") + e.what() + "\"; ";
    if (!calc::floatingPointEnvironmentClean()) out.problem += "flags left set; ";
    return out;
}
}  // namespace detail

// Runs op and catches the three arithmetic errors.
template <class Op>
auto attempt(Op op) -> Outcome<decltype(op())> {
    using T = decltype(op());
    try {
        return {Failure::None, op(), {}};
    } catch (const calc::EOverflow& e) {
        return detail::failed<T>(Failure::Overflow, e, u"Floating point overflow");
    } catch (const calc::EInvalidOp& e) {
        return detail::failed<T>(Failure::InvalidOp, e, u"Invalid floating point operation");
    } catch (const calc::EZeroDivide& e) {
        return detail::failed<T>(Failure::ZeroDivide, e, u"Floating point division by zero");
    }
}

}  // namespace xcheck
