/*
 * Turns a caught error into UTF-16 text for display. errorMessage and errorKind both rethrow the
 * exception_ptr and let the order of the catch clauses pick the source, with calc::Exception tried
 * before the general cases. applicationErrorText just joins the strings it is given, and nothing
 * is kept between calls.
 */
#include "error_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "errors.h"
#include "utf16.h"

namespace shell {
namespace {

// Widens byte by byte; the unsigned cast stops sign extension, so 0xE9 becomes U+00E9 and not
// U+FFE9.
std::u16string latin1(const char* text) {
    std::u16string out;
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
    return out;
}

// UTF-8 to UTF-16, each byte outside a well-formed sequence as U+FFFD.
std::u16string lossyUtf16(std::string_view bytes) {
    std::u16string out;
    if (calc::fromUtf8(bytes, out)) return out;
    out.clear();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The high bits of the lead byte only propose a length (0xC5 gives 2, a stray continuation
        // byte 0); fromUtf8 still judges the whole slice.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        std::u16string unit;
        if (length != 0 && i + length <= bytes.size() &&
            calc::fromUtf8(bytes.substr(i, length), unit)) {
            out += unit;
            i += length;
        } else {
            // Skipping one byte rather than the proposed length keeps a good character that
            // follows a bad lead: C3 61 gives U+FFFD and then "a".
            out += u'\uFFFD';
            ++i;
        }
    }
    return out;
}

}  // namespace

std::u16string errorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const calc::Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return lossyUtf16(e.what());
    } catch (...) {
        return {};
    }
}

std::u16string errorKind(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const calc::Exception& e) {
        return latin1(e.kindName());
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        if (!type) return u"Exception";
        int status = 0;
        char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        std::u16string kind = latin1(status == 0 && name ? name : type->name());
        // __cxa_demangle allocates with malloc, so the name is freed here, after kind has copied
        // it; on failure it is null, which free accepts.
        std::free(name);
        return kind;
    }
}

std::u16string applicationErrorText(std::u16string_view kind, std::u16string_view module,
                                    std::uintptr_t address, std::u16string_view message) {
    constexpr std::size_t kDigits = 2 * sizeof(void*);
    std::u16string text = u"Exception ";
    text.append(kind).append(u" in module ").append(module).append(u" at ");
    for (std::size_t i = 0; i < kDigits; ++i)
        text.push_back(u"0123456789ABCDEF"[(address >> (4 * (kDigits - 1 - i))) & 0xF]);
    text.append(u".\r\n").append(message);
    if (!message.empty() && message.back() != u'.') text.push_back(u'.');
    text.append(u"\r\n");
    return text;
}

}  // namespace shell
