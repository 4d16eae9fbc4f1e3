/*
 * Checks how an exception that has been caught becomes text for the user: its message, its kind,
 * and the full error text made from a kind, a module, an address and a message. The errors are
 * passed as std::exception_ptr, so types outside the standard hierarchy can be tried too. Results
 * and expectations are both turned into UTF-8 before they are compared, which keeps a failure
 * readable.
 */
#include "error_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "errors.h"
#include "utf16.h"

namespace {

namespace elsewhere {
// Has no base class and no message, so its type name is all there is to report.
struct Odd {};
}  // namespace elsewhere

// Wraps a value as if it had been thrown and caught. The type is deduced from the argument, so 42
// is held as an int, and the pointer keeps the error alive for as long as the table of cases needs
// it.
template <typename E>
std::exception_ptr thrown(E e) {
    return std::make_exception_ptr(std::move(e));
}

TEST(ErrorMessage, IsTheErrorsOwnOrWhatItSaysInUtf8) {
    // Each byte that cannot be decoded gives its own U+FFFD. In "\xe2\x82x" the first two bytes
    // start a three-byte character, but x cannot finish it, so two marks appear and x stays. A
    // thrown int and an empty message both give an empty text.
    const struct {
        const char* what;
        std::exception_ptr error;
        std::u16string_view message;
    } cases[] = {
        {"calc error",
         thrown(calc::EConvertError::quoting(u"2,5", u" is not a valid integer value")),
         u"'2,5' is not a valid integer value"},
        {"overflow", thrown(calc::EOverflow()), u"Floating point overflow"},
        {"standard, UTF-8", thrown(std::runtime_error("Zła wartość")), u"Zła wartość"},
        // Bytes that are not UTF-8 show as U+FFFD; the rest of the message stays.
        {"a stray byte", thrown(std::runtime_error("abc\xff def")), u"abc\uFFFD def"},
        {"a cut sequence", thrown(std::runtime_error("koniec \xc5")), u"koniec \uFFFD"},
        {"a lead without its tail", thrown(std::runtime_error("\xe2\x82x")), u"\uFFFD\uFFFDx"},
        {"a four-byte character", thrown(std::runtime_error("\xf0\x9d\x9f\x8f")), u"\U0001D7CF"},
        {"not an exception", thrown(42), u""},
        {"empty", thrown(std::runtime_error("")), u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::toUtf8(shell::errorMessage(c.error)), calc::toUtf8(c.message)) << c.what;
}

// Errors from calc give their bare name, without a namespace; for other types the full C++ name is
// expected, namespaces included.
TEST(ErrorKind, IsTheKindsNameElseTheTypesName) {
    const struct {
        std::exception_ptr error;
        std::u16string_view kind;
    } cases[] = {
        {thrown(calc::EOverflow()), u"EOverflow"},
        {thrown(calc::EConvertError(u"x")), u"EConvertError"},
        {thrown(calc::Exception(u"x")), u"Exception"},
        {thrown(std::runtime_error("x")), u"std::runtime_error"},
        {thrown(elsewhere::Odd{}), u"(anonymous namespace)::elsewhere::Odd"},
        {thrown(7), u"int"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::toUtf8(shell::errorKind(c.error)), calc::toUtf8(c.kind));
}

TEST(ApplicationErrorText, FollowsTheTemplateWithTheFullStopOnlyWhereMissing) {
    const struct {
        std::u16string_view message, shown;
    } cases[] = {
        {u"Floating point overflow", u"Floating point overflow."},
        {u"Already ends.", u"Already ends."},
        {u"", u""},
        {u"Ends in a bracket)", u"Ends in a bracket)."},
        {u"Kończy się na ą", u"Kończy się na ą."},
    };
    // The address is padded with zeros to the width of a pointer: sixteen hexadecimal digits on a
    // 64-bit build, eight on a 32-bit one.
    const std::u16string address = sizeof(void*) == 8 ? u"0000000000001A2B" : u"00001A2B";
    for (const auto& c : cases) {
        // The full stop after the address belongs to the template; the one after the message comes
        // from the case. An empty message gets none and leaves an empty line.
        const std::u16string expected = u"Exception EOverflow in module Kalkulator.exe at " +
                                        address + u".\r\n" + std::u16string(c.shown) + u"\r\n";
        EXPECT_EQ(calc::toUtf8(shell::applicationErrorText(u"EOverflow", u"Kalkulator.exe", 0x1A2B,
                                                           c.message)),
                  calc::toUtf8(expected));
    }
    // The whole address, pointer-wide, in upper case.
    EXPECT_EQ(calc::toUtf8(shell::applicationErrorText(u"E", u"k", ~std::uintptr_t{0}, u"")),
              sizeof(void*) == 8 ? "Exception E in module k at FFFFFFFFFFFFFFFF.\r\n\r\n"
                                 : "Exception E in module k at FFFFFFFF.\r\n\r\n");
}

}  // namespace
