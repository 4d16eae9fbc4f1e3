// A million characters pasted into an operand field: kept whole, computed on
// as the core computes, and the window keeps turning.
#include <QClipboard>
#include <QTimer>
#include <memory>

#include "core_outcome.h"
#include "modal_box_watcher.h"
#include "readable.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

using HostileTexts = WindowTest;

// True once a zero-time timer posted now has fired in one turn of the loop.
bool turnsAtOnce() {
    auto fired = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [fired] { *fired = true; });
    QCoreApplication::processEvents();
    return *fired;
}

TEST_F(HostileTexts, AMillionPastedCharactersAreKeptWholeAndComputedOn) {
    constexpr qsizetype kLength = 1'000'000;
    // Zeros ahead of 1,5: read whole, the value is 1,5; cut anywhere, it
    // is 0 or unreadable.
    const QString pasted = QString(kLength - 3, u'0') + QStringLiteral("1,5");
    QLineEdit* field = edit(QStringLiteral("Skladnik1"));
    edit(QStringLiteral("Skladnik2"))->setText(QStringLiteral("2"));
    clickThroughWindow(QStringLiteral("Skladnik1"));
    ASSERT_EQ(QApplication::focusWidget(), field);
    QApplication::clipboard()->setText(pasted);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(turnsAtOnce());
    ASSERT_EQ(field->text().size(), kLength);
    EXPECT_TRUE(field->text() == pasted) << printable(field->text());

    ModalBoxWatcher boxes;
    const std::array<QString, 3> operands = {pasted, QStringLiteral("2"), QString()};
    for (const char* name : {"Button1", "Button4", "Button16", "Button5", "SpeedButton1",
                             "SpeedButton9", "Button15"}) {
        const QString button = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        const QString before = wynik();
        const std::size_t boxesBefore = boxes.seen().size();
        const CoreOutcome expected = coreOutcome(commandOf(button), operands);
        clickThroughWindow(button);
        EXPECT_TRUE(turnsAtOnce());
        if (expected.result) {
            EXPECT_EQ(wynik(), *expected.result);
            EXPECT_EQ(boxes.seen().size(), boxesBefore);
        } else {
            EXPECT_EQ(wynik(), before);
            ASSERT_EQ(boxes.seen().size(), boxesBefore + 1);
            EXPECT_TRUE(waitForActive(form.get()));
        }
        EXPECT_TRUE(field->text() == pasted) << "the operand read, not written";
    }

    // Still an ordinary field: typing at its end adds to it.
    clickThroughWindow(QStringLiteral("Skladnik1"));
    key(Qt::Key_End);
    QTest::keyClick(form->windowHandle(), '7');
    EXPECT_TRUE(turnsAtOnce());
    EXPECT_TRUE(field->text() == pasted + u'7') << printable(field->text().right(10));
}

}  // namespace
}  // namespace kalkulator::testing
