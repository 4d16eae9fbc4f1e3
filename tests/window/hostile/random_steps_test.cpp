// Thousands of random clicks, keys and typed texts through the real window,
// the way a pupil (or a cat on the keyboard) would give them. After every
// step the window must agree with a model kept beside it: Wynik holds the
// core's answer for the last command that completed, only the field the step
// edited has changed, and as the model says, the focus is still in the
// window, the floating-point environment is clean and the event loop turns.
// The run is the same every time unless KALKULATOR_SEED names another (the
// seed is printed first); KALKULATOR_STEPS sets its length.
#include <QAbstractButton>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <memory>
#include <random>

#include "command_table.h"
#include "core_outcome.h"
#include "fp_environment.h"
#include "line_edit_model.h"
#include "modal_box_watcher.h"
#include "readable.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

// The position here is the index used for fields, history and the operand texts given to the core,
// so the order must stay the same in all of them.
const QStringList kOperands = {QStringLiteral("Skladnik1"), QStringLiteral("Skladnik2"),
                               QStringLiteral("Skladnik3")};

// Texts typed into whatever has the focus: numbers in every notation the
// conversions know and many they do not, Polish letters, markup, format
// strings, blanks and marks that are not what they look like.
const QStringList kTyped = {
    QStringLiteral("1"),
    QStringLiteral("25"),
    QStringLiteral("0"),
    QStringLiteral("-3"),
    QStringLiteral("+7"),
    QStringLiteral(","),
    QStringLiteral("."),
    QStringLiteral("1,5"),
    QStringLiteral("2.5"),
    QStringLiteral("E"),
    QStringLiteral("e"),
    QStringLiteral("1E5"),
    QStringLiteral("E-3"),
    QStringLiteral("1E4932"),
    QStringLiteral("$"),
    QStringLiteral("$1F"),
    QStringLiteral("x"),
    QStringLiteral("0x7FFFFFFF"),
    QStringLiteral(" "),
    QStringLiteral("  12 "),
    QStringLiteral("2147483648"),
    QStringLiteral("-2147483648"),
    QStringLiteral("999999999999999999999"),
    QString::fromUtf8("ąęłóśżźćń"),
    QString::fromUtf8("ĄĘŁÓŚŻ"),
    QString::fromUtf8("Potęga"),
    QStringLiteral("<b>1</b>"),
    QStringLiteral("'"),
    QStringLiteral("\"%s%n"),
    QStringLiteral("&amp;"),
    QStringLiteral("\\"),
    QString::fromUtf8("\u00A0"
                      "5"),
    QString::fromUtf8("5\u0301"),
    QString::fromUtf8("\u2212"
                      "1"),
    QString::fromUtf8("\uFF11\uFF12"),
    QString::fromUtf8("\u0661"),
    QString::fromUtf8("\U0001D7CF"),
    QString::fromUtf8("\U0001F600"),
    QString::fromUtf8("\u200F"
                      "12"),
};

// Single code units that a key may carry but a field need not take: the
// field either drops them or keeps them as they are.
const QList<char16_t> kUnusual = {u'\0', 0x7F, 0x1B, 0x07, 0xD800, 0xDFFF, 0xFFFE};

// Texts the test itself puts into a field or on the clipboard: mostly
// operands that work, so that the commands compute something.
const QStringList kSet = {
    QString(),
    QStringLiteral("2"),
    QStringLiteral("10"),
    QStringLiteral("400"),
    QStringLiteral("3"),
    QStringLiteral("-12"),
    QStringLiteral("2,5"),
    QStringLiteral("1E300"),
    QStringLiteral("0,1"),
    QStringLiteral("$10"),
    QStringLiteral("abc"),
    QStringLiteral("7"),
    QStringLiteral("1023"),
    QStringLiteral("0"),
    QString::fromUtf8("12\u00A0"),
};

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

// Return and Enter appear with and without modifiers because only some of these forms click a
// button. pressKey draws from this list evenly, so a repeated entry would come up more often.
const KeyStroke kKeys[] = {
    {Qt::Key_Tab, {}},
    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},
    {Qt::Key_Up, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_Space, {}},
    {Qt::Key_Return, {}},
    {Qt::Key_Return, Qt::ShiftModifier},
    {Qt::Key_Return, Qt::ControlModifier},
    {Qt::Key_Return, Qt::AltModifier},
    {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier},
    {Qt::Key_Escape, {}},
    {Qt::Key_Home, {}},
    {Qt::Key_End, {}},
    {Qt::Key_Home, Qt::ShiftModifier},
    {Qt::Key_End, Qt::ShiftModifier},
    {Qt::Key_Left, Qt::ShiftModifier},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Delete, {}},
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
};

// Keys that may move the focus, for which pressKey makes no general claim about where it ends.
// Modifiers are not looked at, so Shift+Left counts as well.
bool isNavigation(const KeyStroke& k) {
    switch (k.key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: return true;
        default: return false;
    }
}

// Enter and Return click a push button unless Shift, Ctrl or Alt is held.
bool clicksAPushButton(const KeyStroke& k) {
    // Space must have no modifier at all, whereas Enter may carry the keypad one: Keypad+Enter
    // clicks, Keypad+Shift+Enter does not.
    if (k.key == Qt::Key_Space) return k.mods == Qt::NoModifier;
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter) return false;
    return !(k.mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// The key code a keyboard would give with a character as its text.
Qt::Key keyFor(const QString& point) {
    // Needs a text that is not empty, which codePoints guarantees for each of its pieces.
    const QChar c = point.front();
    if (c == u' ') return Qt::Key_Space;
    // A surrogate pair or an unprintable character has no key code of its own here; it travels
    // only as the text of the event.
    if (point.size() > 1 || !c.isPrint()) return Qt::Key_unknown;
    // Qt's codes for letter keys are those of the capitals, so e becomes 0x45, Key_E.
    return static_cast<Qt::Key>(c.toUpper().unicode());
}

// Every run takes the same steps unless told otherwise, so that a failure in
// CI repeats on any machine.
constexpr std::uint64_t kDefaultSeed = 20261221;

// Each step function looks at the window, writes down in an Expect what should follow, and only
// then acts. The test then gives that Expect to checkAfter together with the state saved before
// the step. The prediction has to come first, since the action changes the focus, selection and
// clipboard it is built from.
class HostileSteps : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // An ASSERT that fails in the base SetUp ends only that function; without this line the
        // setup would go on with a window that may not be there.
        if (HasFatalFailure()) return;
        const QByteArray seedText = qgetenv("KALKULATOR_SEED");
        seed = seedText.isEmpty() ? kDefaultSeed : seedText.toULongLong();
        std::printf("random steps with seed %llu (KALKULATOR_SEED=N runs another)\n",
                    static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        const QByteArray stepsText = qgetenv("KALKULATOR_STEPS");
        steps = stepsText.isEmpty() ? 10000 : stepsText.toInt();
        rng.seed(seed);
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            buttons << b;
            // Listens to the clicked signal, which mouse and keyboard clicks both emit, so `ran`
            // records every run in order, however it was caused.
            QObject::connect(b, &QAbstractButton::clicked, form.get(),
                             [this, b] { ran << b->objectName(); });
        }
        // The number of buttons must match the command table, or random clicks would miss commands
        // or hit buttons that commandOf cannot find.
        ASSERT_EQ(std::size_t(buttons.size()), calc::kCommands.size()) << "every command's button";
        for (int i = 0; i < 3; ++i) {
            fields[i] = edit(kOperands[i]);
            // The fields start empty, and an undo may lead back to that.
            history[i].add(QString());
        }
        for (QWidget* w : form->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(w) || qobject_cast<QFrame*>(w) || qobject_cast<QGroupBox*>(w))
                if (!qobject_cast<QLineEdit*>(w)) scenery << w;
        // The clipboard is shared beyond this test, so it is emptied to give the run a known
        // start.
        QApplication::clipboard()->clear();
    }

    // Gives 0 to n - 1, so n must be at least 1. Every random choice goes through here and the one
    // generator, so adding or dropping a draw changes all later steps of a given seed.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // chance(30) is true for the draws 0 to 29.
    bool chance(int percent) { return pick(100) < percent; }
    template <class T>
    const T& any(const QList<T>& list) {
        // The list must not be empty, since pick needs at least one value to choose from.
        return list[pick(int(list.size()))];
    }

    std::array<QString, 3> operandTexts() const {
        return {fields[0]->text(), fields[1]->text(), fields[2]->text()};
    }
    int operandIndex(const QWidget* w) const {
        for (int i = 0; i < 3; ++i)
            if (w == fields[i]) return i;
        // Wynik and the buttons give -1, which checkAfter matches with no operand field, so all
        // three must then stay unchanged.
        return -1;
    }
    QPoint centreOf(const QWidget* w) const { return w->mapTo(form.get(), w->rect().center()); }
    QPoint randomPointIn(const QWidget* w, int inset) {
        // The inset keeps the point off the widget's edge. The widget must be wider and higher
        // than twice the inset, or pick would get nothing to choose from.
        const QRect r = w->rect().adjusted(inset, inset, -inset, -inset);
        return w->mapTo(form.get(), QPoint(r.left() + pick(r.width()), r.top() + pick(r.height())));
    }
    // Sent to the window, not to a widget, so that Qt finds the target itself and an open modal
    // box can block it.
    void clickAt(QPoint p) const { QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, p); }
    // Each code point is one press and release with no modifier, even for capitals; a surrogate
    // pair goes in a single event.
    void type(const QString& text) const {
        for (const QString& point : codePoints(text))
            QTest::sendKeyEvent(QTest::Click, form->windowHandle(), keyFor(point), point,
                                Qt::NoModifier);
    }

    // What one step is expected to do besides running commands.
    struct Expect {
        // Not explicit, so that a step with nothing to predict can return just its description in
        // braces.
        Expect(QString w, QStringList r = {}) : what(std::move(w)), runs(std::move(r)) {}
        QString what;
        QStringList runs;                                // buttons whose commands run, in order
        // -1 means that no operand field may change.
        int field = -1;                                  // the operand field the step may edit
        // Left empty, it means the text must stay as it was, even when `field` names a field.
        std::function<bool(const QString&)> fieldAfter;  // accepts its new text
        QStringList fieldOnTheWay;                       // texts it passed through
        QWidget* focus = nullptr;  // where the focus must be afterwards, if known
        // Without a value, the clipboard must hold what it held before the step.
        std::optional<QString> clipboard;
    };

    Expect clickButton() {
        // Button15 gets a tenth of the clicks on top of its even share, since the error boxes this
        // test expects come from it.
        QAbstractButton* b =
            chance(10) ? control<QAbstractButton>(QStringLiteral("Button15")) : any(buttons);
        Expect e{QStringLiteral("click ") + b->objectName(), {b->objectName()}};
        // A click on a tool button is expected to leave the focus alone, while a push button takes
        // it. The current focus has to be read before the click.
        e.focus = qobject_cast<QToolButton*>(b) ? QApplication::focusWidget() : b;
        clickAt(chance(70) ? centreOf(b) : randomPointIn(b, 4));
        return e;
    }

    Expect clickField() {
        // A quarter of the clicks go to Wynik, which takes the focus like the operand fields
        // although nothing can be typed there.
        QLineEdit* f = chance(75) ? fields[pick(3)] : edit(QStringLiteral("Wynik"));
        Expect e{QStringLiteral("click in ") + f->objectName()};
        e.focus = f;
        clickAt(randomPointIn(f, 2));
        return e;
    }

    // Labels, panels, group boxes and the bare window: nothing happens.
    Expect clickScenery() {
        // A random point of the form or of a panel may fall on a button or field inside it. Such a
        // point is dropped and another drawn, up to 20 times.
        for (int tries = 0; tries < 20; ++tries) {
            QWidget* area = chance(30) ? form.get() : any(scenery);
            const QPoint p = randomPointIn(area, 0);
            // Null means the bare form itself, which counts as scenery.
            QWidget* hit = form->childAt(p);
            if (hit && (qobject_cast<QAbstractButton*>(hit) || qobject_cast<QLineEdit*>(hit)))
                continue;
            Expect e{QStringLiteral("click on %1 at %2,%3")
                         .arg(hit ? hit->objectName() : QStringLiteral("Form1"))
                         .arg(p.x())
                         .arg(p.y())};
            // Clicking scenery must not take the focus away from the widget that has it.
            e.focus = QApplication::focusWidget();
            clickAt(p);
            return e;
        }
        // No click was made, so the empty expectations ask that nothing has changed.
        return {QStringLiteral("no scenery found")};
    }

    Expect pressKey() {
        const KeyStroke k = kKeys[pick(int(std::size(kKeys)))];
        QWidget* focused = QApplication::focusWidget();
        Expect e{QStringLiteral("key ") + QKeySequence(int(k.key) | int(k.mods)).toString() +
                 QStringLiteral(" on ") +
                 (focused ? focused->objectName() : QStringLiteral("<none>"))};
        // A key that does not navigate must leave the focus where it is; for the others this stays
        // open unless a field has the focus.
        if (!isNavigation(k)) e.focus = focused;
        if (qobject_cast<QPushButton*>(focused) && clicksAPushButton(k))
            e.runs << focused->objectName();
        auto* lineEdit = qobject_cast<QLineEdit*>(focused);
        if (lineEdit) {
            // Inside a field the arrow keys belong to the field, so only Tab and Backtab may leave
            // it.
            if (isNavigation(k) && k.key != Qt::Key_Tab && k.key != Qt::Key_Backtab)
                e.focus = focused;
            // Copied before the key is sent, because the checks run later, when the field has
            // already changed.
            const EditState before = EditState::of(*lineEdit);
            const QString clip = QApplication::clipboard()->text();
            const bool writable = !lineEdit->isReadOnly();
            // Keys that match none of the branches below, such as Home, Return or Escape, set no
            // fieldAfter, so the text must stay the same.
            e.field = operandIndex(lineEdit);
            // Cut in the read-only Wynik copies nothing.
            if (k.mods == Qt::ControlModifier &&
                (k.key == Qt::Key_C || (k.key == Qt::Key_X && writable)))
                e.clipboard = before.selectionLength > 0 ? before.selected() : clip;
            if (k.mods == Qt::ControlModifier && k.key == Qt::Key_X && writable)
                e.fieldAfter = [before](const QString& after) {
                    // With a selection isRemoval ignores the direction, so the false passed here
                    // has no effect.
                    return before.selectionLength > 0 ? isRemoval(before, after, false, nullptr)
                                                      : after == before.text;
                };
            else if (k.mods == Qt::ControlModifier && k.key == Qt::Key_V && writable) {
                // An empty clipboard still replaces a selection: "abc" with b selected becomes
                // "ac".
                const QString expected = clip.isEmpty() && before.selectionLength == 0
                                             ? before.text
                                             : inserting(before, clip);
                e.fieldAfter = [expected](const QString& after) { return after == expected; };
            } else if (k.mods == Qt::ControlModifier && k.key == Qt::Key_Z && e.field >= 0) {
                // How far one undo goes back is not predicted; any text the field has held is
                // accepted. Wynik has no history, hence the test for a field index first.
                const FieldHistory* h = &history[e.field];
                e.fieldAfter = [h](const QString& after) { return h->held(after); };
            } else if (k.key == Qt::Key_Space && writable) {
                const QString expected = inserting(before, QStringLiteral(" "));
                e.fieldAfter = [expected](const QString& after) { return after == expected; };
            } else if ((k.key == Qt::Key_Backspace || k.key == Qt::Key_Delete) && writable) {
                const bool back = k.key == Qt::Key_Backspace;
                auto* way = &e.fieldOnTheWay;
                e.fieldAfter = [before, back, way](const QString& after) {
                    return isRemoval(before, after, back, way);
                };
            }
        }
        // Sent only now, after every prediction has been made from the old state.
        QTest::keyClick(form->windowHandle(), k.key, k.mods);
        return e;
    }

    Expect typeText() {
        QWidget* focused = QApplication::focusWidget();
        // About one typed text in seven is a single odd code unit, for which the model allows two
        // outcomes.
        const bool unusual = chance(15);
        const QString text =
            unusual ? QString(QChar(kUnusual[pick(int(kUnusual.size()))])) : any(kTyped);
        Expect e{QStringLiteral("type \"%1\" into %2")
                     .arg(QString::fromStdString(printable(text)),
                          focused ? focused->objectName() : QStringLiteral("<none>"))};
        e.focus = focused;
        // Every blank typed while a push button has the focus clicks it once, so "  12 " runs its
        // command three times.
        if (qobject_cast<QPushButton*>(focused))
            for (QChar c : text)
                if (c == u' ') e.runs << focused->objectName();
        if (auto* lineEdit = qobject_cast<QLineEdit*>(focused);
            lineEdit && !lineEdit->isReadOnly()) {
            const EditState before = EditState::of(*lineEdit);
            e.field = operandIndex(lineEdit);
            const QString typed = inserting(before, text, &e.fieldOnTheWay);
            e.fieldAfter = [before, typed, unusual](const QString& after) {
                // An ordinary text must go in exactly; an odd unit may also be dropped, but then
                // the selection has to survive as well.
                return after == typed || (unusual && after == before.text);
            };
        }
        type(text);
        return e;
    }

    // The test's own doings: a field set as a program would, the clipboard
    // filled from elsewhere, the focus put somewhere.
    Expect setField() {
        const int i = pick(3);
        const QString text = any(kSet);
        Expect e{QStringLiteral("set %1 to \"%2\"")
                     .arg(kOperands[i], QString::fromStdString(printable(text)))};
        e.field = i;
        // setText replaces the whole text, so the cursor and selection play no part in the
        // expectation.
        e.fieldAfter = [text](const QString& after) { return after == text; };
        e.focus = QApplication::focusWidget();
        fields[i]->setText(text);
        return e;
    }

    Expect setClipboard() {
        const QString text = chance(50) ? any(kSet) : any(kTyped);
        Expect e{QStringLiteral("clipboard \"%1\"").arg(QString::fromStdString(printable(text)))};
        // Stated outright, because the default expectation is a clipboard left as it was.
        e.clipboard = text;
        e.focus = QApplication::focusWidget();
        QApplication::clipboard()->setText(text);
        return e;
    }

    Expect moveFocus() {
        QList<QWidget*> candidates;
        // Takes in whatever accepts the focus in some way, including widgets that a click alone
        // would not focus.
        for (QWidget* w : form->findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus) candidates << w;
        QWidget* w = any(candidates);
        Expect e{QStringLiteral("focus ") + w->objectName()};
        e.focus = w;
        w->setFocus(Qt::OtherFocusReason);
        return e;
    }

    Expect oneStep() {
        // The limits are running totals in percent: 26 for buttons, 8 for fields, 8 for scenery,
        // 24 for keys, 18 for typing, 7 for setting a field, 3 for the clipboard and the last 6
        // for moving the focus.
        const int r = pick(100);
        if (r < 26) return clickButton();
        if (r < 34) return clickField();
        if (r < 42) return clickScenery();
        if (r < 66) return pressKey();
        if (r < 84) return typeText();
        if (r < 91) return setField();
        if (r < 94) return setClipboard();
        return moveFocus();
    }

    // While an error box is open: clicks and keys on the window do nothing.
    void tryTheWindowWhileOpen(QMessageBox& box) {
        // Compared with the state on entry, since this runs in the middle of a step whose own
        // effects are checked later.
        const QStringList ranBefore = ran;
        const QString wynikBefore = wynik();
        const auto operandsBefore = operandTexts();
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box.frameGeometry()))
            << "the box fits its screen: " << rectText(box.frameGeometry()) << " in "
            << rectText(screen) << ", text of " << box.text().size();
        // pick(3) gives 0 to 2 and the loop counts down through 0, so there are one to three
        // tries.
        for (int n = pick(3); n >= 0; --n) {
            // Six tries in ten aim at a button; the rest are shared evenly between a random point
            // and a key. These draws come from the same generator, so they belong to the seeded
            // sequence.
            if (chance(60))
                clickAt(centreOf(any(buttons)));
            else if (chance(50))
                clickAt(randomPointIn(form.get(), 0));
            else
                key(chance(50) ? Qt::Key_Return : Qt::Key_Space);
            ++triedWhileOpen;
        }
        EXPECT_EQ(ran, ranBefore) << "a command ran while the box was open";
        EXPECT_EQ(wynik(), wynikBefore);
        EXPECT_EQ(operandTexts(), operandsBefore);
        // The same box must still be the modal one; none of the tries may have closed or replaced
        // it.
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        EXPECT_TRUE(box.isVisible());
    }

    void checkAfter(const Expect& e, const std::array<QString, 3>& before,
                    const QString& clipBefore, std::size_t boxesBefore,
                    const ModalBoxWatcher& boxes) {
        // Order and number both count: a command run twice for one click fails here.
        EXPECT_EQ(ran, e.runs) << "the commands that ran";
        commandsRun += int(ran.size());
        std::size_t expectedBoxes = boxesBefore;
        for (const QString& run : std::as_const(ran)) {
            // Computed from the operands as they were before the step. Running a command changes
            // no operand, so several runs in one step can share them.
            const CoreOutcome outcome = coreOutcome(commandOf(run), before);
            if (outcome.result) {
                // Only a completed command moves the model on; after a failure Wynik must still
                // show the older result.
                model = *outcome.result;
            } else {
                ++expectedBoxes;
                // Guards the index when a box is missing; the count below then reports it. With 4
                // boxes before the step, the first failure expects 5 and looks at index 4.
                if (boxes.seen().size() >= expectedBoxes) {
                    EXPECT_EQ(boxes.seen()[expectedBoxes - 1].text, outcome.boxText);
                }
            }
        }
        // Stops here on a wrong count, as the focus check below relies on it; the loop in the test
        // sees the failure and ends.
        ASSERT_EQ(boxes.seen().size(), expectedBoxes) << "error boxes shown";
        EXPECT_EQ(wynik(), model) << "Wynik against the core for the last command that completed";
        for (int i = 0; i < 3; ++i) {
            const QString now = fields[i]->text();
            // One field at most is judged by the step's own rule; the others must be exactly as
            // before.
            if (i == e.field && e.fieldAfter) {
                EXPECT_TRUE(e.fieldAfter(now))
                    << kOperands[i].toStdString() << " was \"" << printable(before[i])
                    << "\", is \"" << printable(now) << '"';
                // Texts passed through are remembered along with the final one, since a later
                // Ctrl+Z may stop at any of them.
                history[i].add(e.fieldOnTheWay);
                // Counts only real changes, so the reported number is not swollen by keys that
                // left the text alone.
                if (now != before[i]) ++editsChecked;
            } else {
                EXPECT_EQ(now, before[i]) << kOperands[i].toStdString() << " changed";
            }
            history[i].add(now);
        }
        EXPECT_EQ(QApplication::clipboard()->text(), e.clipboard.value_or(clipBefore));
        // After a box the window must first become active again, or the focus would be read too
        // early.
        if (expectedBoxes > boxesBefore) {
            ASSERT_TRUE(waitForActive(form.get())) << "active again after the box";
            EXPECT_EQ(focusName(), QStringLiteral("Button15")) << "the focus back on Potęga";
        }
        EXPECT_EQ(QApplication::activeWindow(), form.get());
        QWidget* focused = QApplication::focusWidget();
        // Has to end the check, because the lines below use the pointer.
        ASSERT_NE(focused, nullptr) << "the focus was lost";
        EXPECT_TRUE(form->isAncestorOf(focused)) << focused->objectName().toStdString();
        // Null stands for a step that makes no promise about the focus, such as an arrow key on a
        // button.
        if (e.focus) {
            EXPECT_EQ(focused, e.focus) << "focus on " << focused->objectName().toStdString();
        }
        // Flags left behind by one calculation could change the next, so this is checked after
        // every step and not just at the end.
        EXPECT_TRUE(calc::floatingPointEnvironmentClean());
    }

    std::uint64_t seed = 0;
    int steps = 0;
    std::mt19937_64 rng;
    QList<QAbstractButton*> buttons;
    QList<QWidget*> scenery;
    std::array<QLineEdit*, 3> fields{};
    std::array<FieldHistory, 3> history;
    QStringList ran;
    // Starts empty, as Wynik does, and so must stay empty until a first command completes.
    QString model;  // what Wynik must hold
    int triedWhileOpen = 0;
    int commandsRun = 0;
    int editsChecked = 0;  // steps that changed a field as the model said
};

TEST_F(HostileSteps, TheWindowAgreesWithTheCoreAfterEveryRandomStep) {
    if (HasFatalFailure()) return;
    SCOPED_TRACE("seed " + std::to_string(seed) +
                 " (repeat with KALKULATOR_SEED=" + std::to_string(seed) + ")");
    // One watcher serves the whole run, so its list keeps growing and each step is judged by the
    // difference from boxesBefore.
    ModalBoxWatcher boxes([this](QMessageBox& box) { tryTheWindowWhileOpen(box); });
    QStringList recent;
    for (int step = 0; step < steps; ++step) {
        const auto before = operandTexts();
        const QString clipBefore = QApplication::clipboard()->text();
        const std::size_t boxesBefore = boxes.seen().size();
        // Shared with the timer's callback, so the flag still exists if the timer fires only after
        // this round has ended.
        auto turned = std::make_shared<bool>(false);
        // Posted before the step, so it can fire in a box's own event loop or in processEvents
        // below; if neither happens, the loop is stuck.
        QTimer::singleShot(0, form.get(), [turned] { *turned = true; });
        // Emptied every time, so that `ran` holds only what this step set off.
        ran.clear();

        const Expect e = oneStep();
        recent.append(QStringLiteral("%1: %2").arg(step).arg(e.what));
        // Keeps the last eight steps for the trace, as a failure often depends on what came just
        // before it.
        if (recent.size() > 8) recent.removeFirst();
        SCOPED_TRACE(recent.join(u'\n').toStdString());

        // Delivers what the step left in the queue, so the checks see the window settled.
        QCoreApplication::processEvents();
        EXPECT_TRUE(*turned) << "the event loop no longer turns";
        checkAfter(e, before, clipBefore, boxesBefore, boxes);
        // Once window and model differ, every later step would fail for the same reason, so the
        // run ends at the first failure.
        if (HasFailure()) break;
    }
    RecordProperty("seed", std::to_string(seed));
    RecordProperty("commands", commandsRun);
    RecordProperty("boxes", int(boxes.seen().size()));
    RecordProperty("editsChecked", editsChecked);
    RecordProperty("triedWhileOpen", triedWhileOpen);
    // A run that raised no box would have left the error path untested, so it fails.
    // KALKULATOR_STEPS must therefore be large enough for at least one.
    EXPECT_GT(boxes.seen().size(), 0u) << "no error box in the whole run";
    EXPECT_GT(triedWhileOpen, 0);
}

}  // namespace
}  // namespace kalkulator::testing
