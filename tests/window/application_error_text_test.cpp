/*
 * Checks the text built for an application error from a class name, a module, an address and a
 * message. The address is padded to sixteen upper-case hex digits, so 0x1A2B gives
 * 0000000000001A2B.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"
#include "start_up.h"

namespace kalkulator {
namespace {

TEST(ApplicationErrorText, FollowsTheTemplate) {
    struct Case {
        const char* message;
        const char* shown;
    };
    // A full stop is added unless the message already ends in one; an empty message stays empty
    // but keeps its line end.
    const Case cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Already ends.", "Already ends."},
        {"", ""},
        {"Ends in a bracket)", "Ends in a bracket)."},
    };
    for (const Case& c : cases) {
        const QString text =
            applicationErrorText(QStringLiteral("EOverflow"), QStringLiteral("kalkulator"), 0x1A2B,
                                 QString::fromUtf8(c.message));
        EXPECT_EQ(text, QStringLiteral(
                            "Exception EOverflow in module kalkulator at 0000000000001A2B.\r\n") +
                            QString::fromUtf8(c.shown) + QStringLiteral("\r\n"))
            << c.message;
    }
}

}  // namespace
}  // namespace kalkulator
