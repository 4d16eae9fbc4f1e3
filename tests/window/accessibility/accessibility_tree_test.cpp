// The accessibility tree read through Qt's accessibility interfaces, as a
// screen reader's bridge reads it: every control present and named, the
// fields labelled by their labels.
#include <QAccessible>
#include <QHash>
#include <algorithm>
#include <string>
#include <vector>

#include "control_table.h"
#include "name_difference.h"
#include "tsv_table.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

// Reads the window's accessible interfaces and checks names, descriptions, roles, states and label
// relations. SetUp walks the tree once from the form and files the interfaces under their widgets'
// object names; the tests then look controls up through node(). A missing control is recorded
// there as a failure and comes back as null, so the loops skip it and still check the rest. The
// expectations come from the program's own control list, from literals and from a TSV table, which
// is itself held against the control list.
QString fromAscii(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

class AccessibilityTree : public WindowTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the walk starts from its form.
        WindowTest::SetUp();
        collect(QAccessible::queryAccessibleInterface(form.get()));
    }

    // Every interface below the window, by its widget's object name.
    void collect(QAccessibleInterface* iface) {
        // ASSERT returns from this call only, so outer levels of the recursion carry on. The
        // failure is still fatal for SetUp, and GoogleTest then skips the test body.
        ASSERT_NE(iface, nullptr);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            ASSERT_NE(child, nullptr)
                << "child " << i << " of " << iface->object()->objectName().toStdString();
            // Interfaces without an object or an object name cannot be looked up and are left out
            // of the map.
            if (child->object() && !child->object()->objectName().isEmpty())
                byName.insert(child->object()->objectName(), child);
            // Descends even below a child that was not recorded, so a named control inside an
            // unnamed container is still found.
            collect(child);
        }
    }

    // A missing key yields null from value(). EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    QAccessibleInterface* node(const QString& name) const {
        QAccessibleInterface* iface = byName.value(name);
        EXPECT_NE(iface, nullptr) << name.toStdString() << " is not in the accessibility tree";
        return iface;
    }

    // Borrowed pointers: Qt's accessibility cache owns the interfaces and drops them with their
    // widgets, so they must not be deleted here or used once the form is gone. A repeated object
    // name would keep only the interface found last.
    QHash<QString, QAccessibleInterface*> byName;
};

TEST_F(AccessibilityTree, EveryControlIsPresentAndNamed) {
    for (const shell::Control& row : shell::controls()) {
        const QString name = fromAscii(row.name);
        SCOPED_TRACE(name.toStdString());
        QAccessibleInterface* iface = node(name);
        if (!iface) continue;
        // Trimmed, so that a name made of spaces alone counts as missing.
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty());
    }
}

TEST_F(AccessibilityTree, FieldsAndButtonsSayWhatTheyHoldAndCompute) {
    struct Case {
        const char* control;
        QString name;
        QString descriptionHas;  // empty: any
        QAccessible::Role role;
    };
    // Names must match exactly, descriptions need only contain the given fragment: for Button26 "÷
    // 10 ÷ 6" is enough, whatever surrounds it.
    const Case cases[] = {
        {"Skladnik1", QStringLiteral("Liczba1"), {}, QAccessible::EditableText},
        {"Skladnik2", QStringLiteral("Liczba2"), {}, QAccessible::EditableText},
        {"Skladnik3", QStringLiteral("Liczba3"), {}, QAccessible::EditableText},
        {"Wynik", QStringLiteral("Wynik"), {}, QAccessible::EditableText},
        {"Button1", QStringLiteral("Sumuj"), QStringLiteral("Liczba 1 + Liczba 2"),
         QAccessible::Button},
        {"Button3", QStringLiteral("Odejmij"), QStringLiteral("Liczba 1 − Liczba 2"),
         QAccessible::Button},
        {"Button4", QStringLiteral("Podziel"), QStringLiteral("Liczba 1 ÷ Liczba 2"),
         QAccessible::Button},
        {"Button15", QStringLiteral("Potęga"), QStringLiteral("Liczba 1 do potęgi Liczba 2"),
         QAccessible::Button},
        {"Button20", QStringLiteral("Pole trapezu"),
         QStringLiteral("Pole trapezu: (Liczba 1 + Liczba 2) × Liczba 3 ÷ 2"), QAccessible::Button},
        {"Button26", QStringLiteral("Oblicz masę na księżycu"), QStringLiteral("÷ 10 ÷ 6"),
         QAccessible::Button},
        {"SpeedButton1", QStringLiteral("2"),
         QStringLiteral("Czy Liczba 1 jest podzielna przez 2?"), QAccessible::Button},
        {"SpeedButton6", QStringLiteral("7"),
         QStringLiteral("Czy Liczba 1 jest podzielna przez 7?"), QAccessible::Button},
        {"SpeedButton9", QStringLiteral("10"),
         QStringLiteral("Czy Liczba 1 jest podzielna przez 10?"), QAccessible::Button},
        {"Panel2", QStringLiteral("Na ziemi"), {}, QAccessible::Grouping},
        {"GroupBox2", QStringLiteral("Podzielność"), {}, QAccessible::Grouping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* iface = node(QString::fromLatin1(c.control));
        if (!iface) continue;
        EXPECT_EQ(iface->text(QAccessible::Name), c.name);
        if (!c.descriptionHas.isEmpty()) {
            EXPECT_TRUE(iface->text(QAccessible::Description).contains(c.descriptionHas))
                << iface->text(QAccessible::Description).toStdString();
        }
        // A row that leaves its role out gets NoRole, which is zero, through aggregate
        // initialisation, and is then not checked for it.
        if (c.role != QAccessible::NoRole) {
            EXPECT_EQ(iface->role(), c.role);
        }
    }
    // Wynik and the operand fields share the EditableText role, so the read-only state is what
    // tells the result from the inputs.
    EXPECT_TRUE(node(QStringLiteral("Wynik"))->state().readOnly);
    EXPECT_FALSE(node(QStringLiteral("Skladnik1"))->state().readOnly);
}

// Every control against the expectations table that the AT-SPI run and the
// web page's tests read too: its role, name and description as the bridge
// reads them.
TEST_F(AccessibilityTree, EveryControlMatchesTheExpectationsTable) {
    const tsv::Table table = tsv::read(KALKULATOR_ACCESSIBLE_TSV, {.columns = 4, .header = true});
    // Translates the table's role words into Qt's roles; a new word in the table needs an entry
    // here.
    const QHash<QString, QAccessible::Role> roles = {
        {QStringLiteral("label"), QAccessible::StaticText},
        {QStringLiteral("button"), QAccessible::Button},
        {QStringLiteral("text"), QAccessible::EditableText},
        {QStringLiteral("group"), QAccessible::Grouping}};
    for (const tsv::Row& r : table.rows) {
        const auto f = [&r](std::size_t i) { return QString::fromStdString(r[i]); };
        SCOPED_TRACE(table.where(r) + ": " + r[0]);
        // Checked before the lookup, since value() would turn an unknown word into a default role
        // and hide the mistake in the table. It ends the whole test.
        ASSERT_TRUE(roles.contains(f(1))) << "unknown role " << r[1];
        QAccessibleInterface* iface = node(f(0));
        if (!iface) continue;
        EXPECT_EQ(iface->role(), roles.value(f(1)));
        EXPECT_EQ(iface->text(QAccessible::Name), f(2));
        // "-" in the table stands for no description. The comparison is exact, so a description
        // that appears unexpectedly fails too.
        EXPECT_EQ(iface->text(QAccessible::Description), r[3] == "-" ? QString() : f(3));
    }
    // One row per control, in any order.
    std::vector<std::string> rowsOf, controls;
    // The loop above proves only that the listed rows are right; comparing the names also finds a
    // control that has no row.
    for (const tsv::Row& r : table.rows) rowsOf.push_back(r[0]);
    for (const shell::Control& c : shell::controls()) controls.emplace_back(c.name);
    // Sorting takes the order out of the comparison yet keeps duplicates, which a set would
    // swallow.
    std::sort(rowsOf.begin(), rowsOf.end());
    std::sort(controls.begin(), controls.end());
    EXPECT_EQ(tsv::nameDifference(rowsOf, controls), "") << KALKULATOR_ACCESSIBLE_TSV;
}

// Two buttons of one name ("Oblicz ciężar" on both panels) would be told
// apart by nothing but their place.
TEST_F(AccessibilityTree, NoTwoButtonsShareAName) {
    // Maps each accessible name to the control last seen with it, so a clash can report both
    // controls.
    QHash<QString, QString> owner;
    for (const shell::Control& row : shell::controls()) {
        // Only the two button kinds have to differ; other controls may share a name.
        if (row.kind != shell::Kind::Button && row.kind != shell::Kind::SpeedButton) continue;
        const QString control = fromAscii(row.name);
        QAccessibleInterface* iface = node(control);
        if (!iface) continue;
        const QString name = iface->text(QAccessible::Name);
        EXPECT_FALSE(owner.contains(name))
            << control.toStdString() << " and " << owner.value(name).toStdString() << " are both \""
            << name.toStdString() << "\"";
        owner.insert(name, control);
    }
}

TEST_F(AccessibilityTree, EachFieldIsLabelledByItsLabel) {
    const std::pair<const char*, const char*> pairs[] = {{"Label1", "Skladnik1"},
                                                         {"Label2", "Skladnik2"},
                                                         {"Label3", "Skladnik3"},
                                                         {"Label4", "Wynik"}};
    for (const auto& [labelName, fieldName] : pairs) {
        SCOPED_TRACE(fieldName);
        QAccessibleInterface* label = node(QString::fromLatin1(labelName));
        QAccessibleInterface* field = node(QString::fromLatin1(fieldName));
        if (!label || !field) continue;
        // Whole lists are compared, so a missing label, a wrong one or a second one all fail. For
        // Skladnik1 the list must be exactly Label1's object.
        QList<QObject*> labels;
        for (const auto& [other, relation] : field->relations(QAccessible::Label))
            labels.push_back(other->object());
        EXPECT_EQ(labels, QList<QObject*>{label->object()}) << "the field's label relation";
        // The same link read from the other end: Label1 must lead to Skladnik1 alone.
        QList<QObject*> labelled;
        for (const auto& [other, relation] : label->relations(QAccessible::Labelled))
            labelled.push_back(other->object());
        EXPECT_EQ(labelled, QList<QObject*>{field->object()}) << "the label's labelled relation";
    }
}

// A buddy must not turn a caption's letters into a mnemonic: the labels
// show their captions exactly and Alt with a caption's letter does nothing.
TEST_F(AccessibilityTree, LabelsGainNoMnemonic) {
    // Focus starts on a button, outside the labelled fields, so a mnemonic that jumped to a
    // label's buddy would show as a change of focus.
    control(QStringLiteral("Button1"))->setFocus();
    for (const char* letter : {"L", "W"}) {
        // The letter is parsed as a key sequence to get its key code, "L" giving Qt::Key_L, and is
        // then sent with Alt held.
        key(Qt::Key(QKeySequence::fromString(QString::fromLatin1(letter))[0].key()),
            Qt::AltModifier);
        EXPECT_EQ(focusName(), QStringLiteral("Button1")) << "Alt+" << letter;
    }
}

}  // namespace
}  // namespace kalkulator::testing
