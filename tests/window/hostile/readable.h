#pragma once

// Readable forms of what the hostile window tests compare, for failure
// messages: texts of megabytes and strange code units stay printable.

#include <QRect>
#include <QString>
#include <string>

namespace kalkulator::testing {

// ASCII as it is, every other code unit as \uXXXX, cut after 40 units.
inline std::string printable(const QString& s) {
    std::string out;
    for (QChar c : s.left(40)) {
        const char16_t u = c.unicode();
        out += u >= 0x20 && u < 0x7F
                   ? std::string(1, char(u))
                   : QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toStdString();
    }
    if (s.size() > 40) out += "... (" + std::to_string(s.size()) + " units)";
    return out;
}

inline std::string rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

}  // namespace kalkulator::testing
