// Every control that can hold the focus is reachable from the keyboard: the
// tab stops by Tab, the containers by the arrow keys among siblings.
#include <QSet>

#include "control_table.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

using KeyboardReach = WindowTest;

QSet<QString> designedFocusable() {
    QSet<QString> names;
    for (const shell::Control& row : shell::controls())
        if (row.tab >= 0)
            names.insert(QString::fromLatin1(row.name.data(), qsizetype(row.name.size())));
    return names;
}

TEST_F(KeyboardReach, TabVisitsEveryTabStopOnceARound) {
    QSet<QString> tabStops;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) tabStops.insert(w->objectName());
    ASSERT_FALSE(tabStops.isEmpty());

    control(QStringLiteral("Button1"))->setFocus();
    QStringList round{focusName()};
    for (int i = 0; i < 2 * tabStops.size(); ++i) {
        key(Qt::Key_Tab);
        if (focusName() == round.front()) break;
        round.push_back(focusName());
    }
    EXPECT_EQ(focusName(), round.front()) << "Tab comes back to where it started";
    EXPECT_EQ(QSet<QString>(round.begin(), round.end()), tabStops);
    EXPECT_EQ(round.size(), tabStops.size()) << round.join(u' ').toStdString();
}

// From the tab stops, Left, Right, Up and Down reach the containers among
// the window's own children (Opcje, the outer panel, Podzielność). The two
// inner panels are not reached: the arrows move among siblings only, and
// their one sibling is each other. Labels and speed buttons never take the
// focus.
TEST_F(KeyboardReach, ArrowsReachEveryFocusableControlFromTheTabStops) {
    QStringList queue;
    QSet<QString> reached;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
            queue.push_back(w->objectName());
            reached.insert(w->objectName());
        }
    while (!queue.isEmpty()) {
        const QString from = queue.takeFirst();
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            control(from)->setFocus();
            ASSERT_EQ(focusName(), from);
            key(k);
            if (!reached.contains(focusName())) {
                reached.insert(focusName());
                queue.push_back(focusName());
            }
        }
    }
    QSet<QString> expected = designedFocusable();
    expected.remove(QStringLiteral("Panel2"));
    expected.remove(QStringLiteral("Panel3"));
    EXPECT_EQ(reached, expected);
}

}  // namespace
}  // namespace kalkulator::testing
