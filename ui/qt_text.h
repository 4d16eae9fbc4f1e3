#pragma once

#include <QString>
#include <string_view>

// The core speaks UTF-16 code units (std::u16string_view), Qt QString: the
// same units, so both directions are copies or views, never re-encodings.
namespace kalkulator {

inline QString toQString(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

// Names in the core's tables are UTF-8.
inline QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A view of the string's units, valid while the string lives unchanged.
inline std::u16string_view toText(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), std::size_t(s.size())};
}

}  // namespace kalkulator
