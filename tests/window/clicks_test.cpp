// Clicks on the window's buttons give the core's result texts.
#include <array>
#include <optional>

#include "command_table.h"
#include "errors.h"
#include "modal_box_watcher.h"
#include "report_text.h"
#include "run_command.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

// The core on plain strings, for the expected outcome of a click.
struct PlainWindow final : calc::CommandWindow {
    // Indexed by the value of calc::Field, so those values must run from 0 to 2 in the order of
    // Skladnik1 to Skladnik3.
    std::array<std::u16string, 3> operands;
    // Empty until the command writes, which tells no result from an empty one.
    std::optional<std::u16string> result;
    calc::Text operandText(calc::Field f) const override {
        return operands[static_cast<std::size_t>(f)];
    }
    void setResultText(std::u16string_view text) override { result = std::u16string(text); }
};

struct Expected {
    std::optional<QString> result;  // nullopt: the command failed
    QString boxText;
};

// Runs the command in the core without a window, so that a click can be compared with it: the test
// then checks the wiring between button, fields and command, not the arithmetic. The separator is
// fixed to a comma, so the window must be using a comma too. An exception not derived from
// calc::Exception passes through and fails the test.
Expected expectedOutcome(const calc::Command& command, const std::array<QString, 3>& texts) {
    PlainWindow plain;
    for (std::size_t i = 0; i < 3; ++i) plain.operands[i] = texts[i].toStdU16String();
    try {
        calc::runCommand(command, plain, u',');
        // Relies on each command that returns normally having written a result; the optional is
        // read without a check.
        return {q(*plain.result), {}};
    } catch (const calc::Exception& e) {
        return {std::nullopt, q(shell::reportText(e.message()))};
    }
}

using Clicks = WindowTest;

TEST_F(Clicks, EveryButtonWritesWhatItsCommandComputes) {
    const std::array<QString, 3> operandSets[] = {
        {QStringLiteral("2,5"), QStringLiteral("4"), QStringLiteral("3")},
        {QString(), QString(), QString()},
        {QStringLiteral("-12"), QStringLiteral("0"), QStringLiteral("7")},
        {QStringLiteral("1E300"), QStringLiteral("1E300"), QStringLiteral("2")},
        {QStringLiteral("abc"), QStringLiteral("2"), QStringLiteral("x")},
        {QStringLiteral(" 0,0009765625 "), QStringLiteral("-3"), QStringLiteral("1E-5")},
        {QStringLiteral("$1F"), QStringLiteral("3"), QStringLiteral("12,0")},
        {QStringLiteral("10"), QStringLiteral("400"), QStringLiteral("")},
    };
    ModalBoxWatcher boxes;
    // The watcher's list grows over the whole test, so each click is judged by how far it moved
    // this count.
    std::size_t boxesSoFar = 0;
    for (const calc::Command& command : calc::kCommands) {
        for (const auto& texts : operandSets) {
            const QString button =
                QString::fromLatin1(command.button.data(), qsizetype(command.button.size()));
            SCOPED_TRACE(
                (button + u' ' + texts[0] + u'|' + texts[1] + u'|' + texts[2]).toStdString());
            setOperands(texts[0], texts[1], texts[2]);
            const Expected expected = expectedOutcome(command, texts);
            // A marker no command has written, so a click that does nothing is noticed. It varies
            // with the length of the text before: after 6,5 it is "previous 3", and if that click
            // fails the next one is "previous 10".
            const QString before = QStringLiteral("previous %1").arg(wynik().size());
            edit(QStringLiteral("Wynik"))->setText(before);

            QTest::mouseClick(control(button), Qt::LeftButton);

            if (expected.result) {
                EXPECT_EQ(wynik(), *expected.result);
                EXPECT_EQ(boxes.seen().size(), boxesSoFar);
            } else {
                EXPECT_EQ(wynik(), before) << "a failed command leaves Wynik alone";
                // Must stop the test on failure, since back() below needs a box to be there.
                ASSERT_EQ(boxes.seen().size(), boxesSoFar + 1);
                EXPECT_EQ(boxes.seen().back().text, expected.boxText);
            }
            boxesSoFar = boxes.seen().size();
            // The operand fields are read, never written.
            EXPECT_EQ(edit(QStringLiteral("Skladnik1"))->text(), texts[0]);
            EXPECT_EQ(edit(QStringLiteral("Skladnik2"))->text(), texts[1]);
            EXPECT_EQ(edit(QStringLiteral("Skladnik3"))->text(), texts[2]);
        }
    }
    // Without at least one failure the box branch above would never have run and the test would
    // prove nothing about it.
    EXPECT_GT(boxesSoFar, 0u) << "Potęga failed on some operand set";
}

struct Example {
    const char* button;
    const char* a;
    const char* b;
    const char* c;
    const char* shows;
};

// Here the expected texts are written out by hand, so an error in the core itself shows, which the
// comparison with the core above cannot reveal.
TEST_F(Clicks, WorkedExamples) {
    // Numbers show at most fifteen significant digits with trailing zeros dropped: the root of 2,
    // 1,41421356237310, loses its last 0, and 1 / 0,6 ends in a rounded 7. Button12 divides by
    // 1024. Button17 gives 3 * 4 / 2 = 6 whatever the third field holds, while Button20 gives (3 +
    // 5) * 2 / 2 = 8 and falls to 0 when it is empty.
    const Example examples[] = {
        {"Button1", "0,1", "0,2", "", "0,3"},
        {"Button1", "2,5", "4", "", "6,5"},
        {"Button4", "1", "0", "", "0"},
        {"Button4", "1", "3", "", "0,333333333333333"},
        {"Button3", "5", "7", "", "-2"},
        {"Button2", "1E300", "1E300", "", "0"},
        {"Button15", "2", "10", "", "1024"},
        {"Button15", "10", "15", "", "1E15"},
        {"Button15", "$10", "2", "", "256"},
        {"Button15", "2", "1023", "", "8,98846567431158E307"},
        {"Button16", "2", "", "", "1,4142135623731"},
        {"Button5", "1", "", "", "1024 GB"},
        {"Button8", "1,5", "", "", "1536 B"},
        {"Button12", "0,0009765625", "", "", "9,5367431640625E-7 MB"},
        {"Button14", "", "", "", "0 TB"},
        {"Button17", "3", "4", "junk", "6"},
        {"Button20", "3", "5", "2", "8"},
        {"Button20", "3", "5", "", "0"},
        {"Button22", "3", "4", "", "12"},
        {"Button23", "70", "", "", "700N"},
        {"Button24", "700", "", "", "70kg"},
        {"Button25", "1", "", "", "1,66666666666667N"},
        {"Button26", "600", "", "", "10kg"},
        {"SpeedButton1", "-12", "", "", "Tak"},
        {"SpeedButton4", "-12", "", "", "Nie"},
        {"SpeedButton9", "0", "", "", "Tak"},
        {"SpeedButton2", "12,0", "", "", "Błąd"},
        {"SpeedButton3", "", "", "", "Błąd"},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(std::string(e.button) + " " + e.a + "|" + e.b + "|" + e.c);
        // Decoded as UTF-8 like the expected text, where Błąd has letters outside ASCII; control
        // names are plain ASCII.
        setOperands(QString::fromUtf8(e.a), QString::fromUtf8(e.b), QString::fromUtf8(e.c));
        QTest::mouseClick(control(QString::fromLatin1(e.button)), Qt::LeftButton);
        EXPECT_EQ(wynik(), QString::fromUtf8(e.shows));
    }
}

// If the result were taken up as an operand, the second click would show 18 and not 6.
TEST_F(Clicks, ClickingTwiceWritesTheSameTextAndNeverFeedsOnThePreviousResult) {
    setOperands(QStringLiteral("2"), QStringLiteral("3"));
    QTest::mouseClick(control(QStringLiteral("Button2")), Qt::LeftButton);
    EXPECT_EQ(wynik(), QStringLiteral("6"));
    QTest::mouseClick(control(QStringLiteral("Button2")), Qt::LeftButton);
    EXPECT_EQ(wynik(), QStringLiteral("6"));
}

// The tests above hand the click straight to the button's widget; this one uses the fixture's
// window route, once for a push button and once for a speed button.
TEST_F(Clicks, ThroughTheWindowSystemToo) {
    setOperands(QStringLiteral("2,5"), QStringLiteral("4"));
    clickThroughWindow(QStringLiteral("Button1"));
    EXPECT_EQ(wynik(), QStringLiteral("6,5"));
    setOperands(QStringLiteral("9"));
    clickThroughWindow(QStringLiteral("SpeedButton2"));
    EXPECT_EQ(wynik(), QStringLiteral("Tak"));
}

}  // namespace
}  // namespace kalkulator::testing
