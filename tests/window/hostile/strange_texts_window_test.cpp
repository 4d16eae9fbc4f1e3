// Operands that are not what they look like, pasted into the fields: each
// field keeps them code unit for code unit and the error box of "Potęga"
// quotes them exactly as the core's message does.
#include <QClipboard>
#include <vector>

#include "core_outcome.h"
#include "modal_box_watcher.h"
#include "readable.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

using HostileTexts = WindowTest;

const std::vector<QString>& strangeTexts() {
    static const std::vector<QString> texts = {
        toQString(std::u16string_view(u"\0", 1)),
        toQString(std::u16string_view(u"1\0"
                                      u"2",
                                      3)),
        toQString(std::u16string_view(u"12\0", 3)),
        toQString(u"\xD800"),
        toQString(u"1\xDC00"),
        toQString(u"\xDBFF"
                  u"5"),
        toQString(u"1\xD835\xDFCF"),  // a surrogate pair: mathematical bold one
        toQString(u"5\u0301"),        // combining acute accent
        toQString(u"\u0301"
                  u"5"),
        toQString(u"\u200F"
                  u"12"),        // right-to-left mark
        toQString(u"12\u200E"),  // left-to-right mark
        toQString(u"\u202E"
                  u"21\u202C"),  // right-to-left override
        toQString(u"\t5"),
        toQString(u"5\t"),
        toQString(u"\u00A0"
                  u"5"),  // no-break space
        toQString(u"1\u202F"
                  u"000"),           // narrow no-break space
        toQString(u"\uFF11\uFF12"),  // full-width digits
        toQString(u"\u0661\u0662"),  // Arabic-Indic digits
        toQString(u"\u2212"
                  u"5"),  // minus sign
        toQString(u"\uFF04"
                  u"1F"),  // full-width dollar
        toQString(u"0\u0445"
                  u"1F"),  // Cyrillic x
        toQString(u"\u0415"
                  u"5"),  // Cyrillic E
        toQString(u"\uFEFF"
                  u"7"),       // byte order mark
        toQString(u"\u200B"),  // zero-width space
        toQString(u"\uFFFD"),
        toQString(u"<b>1</b>&amp;"),
        toQString(u"%s%n%1"),
    };
    return texts;
}

TEST_F(HostileTexts, StrangeTextsAreKeptAndQuotedUnchangedInTheBox) {
    ModalBoxWatcher boxes;
    for (const QString& strange : strangeTexts()) {
        for (int field : {0, 1}) {
            SCOPED_TRACE((field == 0 ? "base " : "exponent ") + printable(strange));
            const QString name =
                field == 0 ? QStringLiteral("Skladnik1") : QStringLiteral("Skladnik2");
            setOperands(QStringLiteral("2"), QStringLiteral("2"));
            clickThroughWindow(name);
            QApplication::clipboard()->setText(strange);
            key(Qt::Key_A, Qt::ControlModifier);
            key(Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(edit(name)->text(), strange) << printable(edit(name)->text());

            std::array<QString, 3> operands = {QStringLiteral("2"), QStringLiteral("2"), QString()};
            operands[std::size_t(field)] = strange;
            const CoreOutcome expected =
                coreOutcome(commandOf(QStringLiteral("Button15")), operands);
            ASSERT_FALSE(expected.result) << "the core takes it";
            edit(QStringLiteral("Wynik"))->setText(QStringLiteral("before"));
            const std::size_t seen = boxes.seen().size();
            clickThroughWindow(QStringLiteral("Button15"));
            ASSERT_EQ(boxes.seen().size(), seen + 1);
            const QString& shown = boxes.seen().back().text;
            EXPECT_EQ(shown, expected.boxText)
                << printable(shown) << " instead of " << printable(expected.boxText);
            EXPECT_TRUE(shown.contains(strange));
            EXPECT_EQ(wynik(), QStringLiteral("before"));
            EXPECT_EQ(edit(name)->text(), strange);
            ASSERT_TRUE(waitForActive(form.get()));
        }
    }
}

}  // namespace
}  // namespace kalkulator::testing
