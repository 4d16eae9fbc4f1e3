// An error box for a huge message still fits its screen, its OK button can be
// reached and closes it, and Ctrl+C copies the whole message.
#include <QAbstractButton>
#include <QClipboard>
#include <QScreen>

#include "core_outcome.h"
#include "modal_box_watcher.h"
#include "readable.h"
#include "report_text.h"
#include "ui/error_report.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

using HostileErrorBox = WindowTest;

// Appends whole pieces and then cuts to `length` code units, so the last piece may be cut short,
// even inside a surrogate pair. `piece` must not be empty, or the loop would never end.
QString repeated(const QString& piece, qsizetype length) {
    QString s;
    while (s.size() < length) s += piece;
    return s.left(length);
}

// No surrogate half without its other half, beyond those of `original`.
qsizetype loneSurrogates(const QString& s) {
    qsizetype lone = 0;
    // A proper pair is stepped over as one, so high, high, low counts as one lone half: the first.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            ++lone;
    }
    return lone;
}

// What a user can do with the open box: it lies on its screen, so does its
// OK button; Ctrl+C copies the message; a click on OK closes it.
struct BoxCheck {
    QString fullText;
    // Stays false when an ASSERT leaves the check early, as that ends only this call; the test
    // notices by looking at the flag.
    bool closedByOk = false;

    void operator()(QMessageBox& box) {
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box.frameGeometry()))
            << rectText(box.frameGeometry()) << " on a screen of " << rectText(screen);
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible() && ok->isEnabled());
        const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        EXPECT_TRUE(screen.contains(okOnScreen)) << rectText(okOnScreen);

        // Shown shortened: the start and the end of the message around one
        // ellipsis.
        const QString shown = box.text();
        EXPECT_LT(shown.size(), 1000);
        // Without an ellipsis the index is -1, and the next check fails.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        EXPECT_GT(cut, 20) << printable(shown);
        EXPECT_GT(shown.size() - cut, 20) << printable(shown);
        EXPECT_TRUE(fullText.startsWith(shown.left(cut))) << printable(shown);
        EXPECT_TRUE(fullText.endsWith(shown.mid(cut + 1))) << printable(shown.right(40));
        // Equal counts mean the cut split no pair. An operand that itself ends in half a pair
        // gives one on both sides.
        EXPECT_EQ(loneSurrogates(shown), loneSurrogates(fullText));

        // Emptied first, so that text left from an earlier round cannot pass for a fresh copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(box.windowHandle(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(QApplication::clipboard()->text().contains(fullText))
            << "Ctrl+C copies the whole message";

        // The click goes to the box's window at the button's position, so the button must really
        // lie there to receive it.
        QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(&box, ok->rect().center()));
        closedByOk = !box.isVisible();
    }
};

TEST_F(HostileErrorBox, AHugeOperandInPotegaKeepsTheBoxUsable) {
    struct Case {
        const char* what;
        QString base;
    };
    // Lengths are in code units. The surrogate pair takes two, so the odd 100,001 leaves half a
    // pair at the end. The 600 nines with the 32 units of wording around them make 632, which has
    // to be shortened.
    const Case cases[] = {
        {"digits", repeated(QStringLiteral("1234567890"), 100'000)},
        {"words", repeated(QStringLiteral("12 345 "), 100'000)},
        {"full-width digits", repeated(QString::fromUtf8("\uFF11\uFF12\uFF13"), 100'000)},
        {"surrogate pairs", repeated(QString::fromUtf8("\U0001D7CF"), 100'001)},
        {"just over what is shown whole", repeated(QStringLiteral("9"), 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setOperands(c.base, QStringLiteral("2"));
        // A marker no command would write, so a Wynik touched by the failed command shows up.
        edit(QStringLiteral("Wynik"))->setText(QStringLiteral("before"));
        const CoreOutcome expected =
            coreOutcome(commandOf(QStringLiteral("Button15")), {c.base, QStringLiteral("2"), {}});
        // Only a failed command has a box text to compare with.
        ASSERT_FALSE(expected.result);
        BoxCheck check{expected.boxText};
        // Passed by reference, because a copy held by the watcher would keep the closedByOk flag
        // to itself.
        ModalBoxWatcher boxes(std::ref(check));
        clickThroughWindow(QStringLiteral("Button15"));
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_TRUE(check.closedByOk);
        EXPECT_EQ(wynik(), QStringLiteral("before"));
        ASSERT_TRUE(waitForActive(form.get()));
        EXPECT_EQ(focusName(), QStringLiteral("Button15"));
    }
}

TEST_F(HostileErrorBox, AMessageOfManyLinesKeepsTheBoxOnTheScreen) {
    for (const QString& lineBreak :
         {QStringLiteral("\n"), QStringLiteral("\r\n"), QString(QChar::LineSeparator)}) {
        SCOPED_TRACE(printable(lineBreak));
        // The 5 is the length of "linia", so each message has exactly 5000 whole lines: 30,000
        // units with a one-unit break, 35,000 with two.
        const QString message =
            repeated(QStringLiteral("linia") + lineBreak, 5000 * (5 + lineBreak.size()));
        // The box shows the message as reportText shapes it, so the expected text goes through the
        // same function.
        BoxCheck check{q(shell::reportText(message.toStdU16String()))};
        ModalBoxWatcher boxes(std::ref(check));
        showErrorReport(app().title(), message.toStdU16String());
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_TRUE(check.closedByOk);
    }
}

TEST_F(HostileErrorBox, AShortMessageIsShownWholeAndCopied) {
    // The 599 units gain a full stop and make 600, the longest text tried here that must appear
    // whole.
    for (qsizetype length : {1, 40, 300, 599}) {
        SCOPED_TRACE(length);
        // Ending in x guarantees that a full stop is added, whatever the length: for 1 the
        // repeated part is empty and the box shows "x.".
        const QString message = repeated(QStringLiteral("abc. "), length - 1) + u'x';
        QString copied;
        ModalBoxWatcher boxes([&](QMessageBox& box) {
            QApplication::clipboard()->clear();
            QTest::keyClick(box.windowHandle(), Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
        });
        showErrorReport(app().title(), message.toStdU16String());
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen().front().text, message + u'.');
        EXPECT_TRUE(copied.contains(message + u'.')) << printable(copied);
        EXPECT_TRUE(copied.contains(app().title()));
    }
}

}  // namespace
}  // namespace kalkulator::testing
