#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace calc {

// Root of the error tree. An error carries the message the user may see; the
// kind is for catching only and is never shown.
class Exception : public std::exception {
public:
    explicit Exception(std::u16string message);
    const std::u16string& message() const noexcept { return message_; }
    // UTF-8 copy of the message, made on first use, for diagnostics outside
    // the window.
    const char* what() const noexcept override;
    // The kind's name as the start-up failure box spells it ("EOverflow").
    virtual const char* kindName() const noexcept { return "Exception"; }

private:
    std::u16string message_;
    mutable std::string utf8_;
};

// An operand text that a conversion does not accept.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    // The message "'<text>'<rest>": the whole text, exactly as passed.
    static EConvertError quoting(std::u16string_view text, std::u16string_view rest);
    const char* kindName() const noexcept override { return "EConvertError"; }
};

// Failures reported by the processor.
class EExternal : public Exception {
public:
    using Exception::Exception;
    const char* kindName() const noexcept override { return "EExternal"; }
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
    const char* kindName() const noexcept override { return "EMathError"; }
};

// 0/0 or the square root of a number below zero.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(u"Invalid floating point operation") {}
    const char* kindName() const noexcept override { return "EInvalidOp"; }
};

// A non-zero number divided by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(u"Floating point division by zero") {}
    const char* kindName() const noexcept override { return "EZeroDivide"; }
};

// A rounded result beyond the largest finite value of its destination.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(u"Floating point overflow") {}
    const char* kindName() const noexcept override { return "EOverflow"; }
};

}  // namespace calc
