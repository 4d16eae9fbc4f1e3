/*
 * Builds error messages in UTF-16 and makes the UTF-8 copy when what() first needs it.
 */
#include "errors.h"

#include <utility>

#include "utf16.h"

namespace calc {

Exception::Exception(std::u16string message) : message_(std::move(message)) {}

EConvertError EConvertError::quoting(std::u16string_view text, std::u16string_view rest) {
    std::u16string message;
    // The 2 is for the quotes.
    message.reserve(text.size() + rest.size() + 2);
    message += u'\'';
    message += text;
    message += u'\'';
    message += rest;
    return EConvertError(std::move(message));
}

const char* Exception::what() const noexcept {
    // An empty message skips the conversion and yields an empty string.
    if (utf8_.empty() && !message_.empty()) {
        try {
            utf8_ = toUtf8(message_);
        } catch (...) {
            // Letting an exception out of a noexcept function would end the program; a literal
            // needs no allocation.
            return "calc::Exception";
        }
    }
    return utf8_.c_str();
}

}  // namespace calc
