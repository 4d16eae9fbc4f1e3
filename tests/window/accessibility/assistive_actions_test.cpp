// What an assistive client may do to Form1 through its accessible
// interfaces: press every kind of button and edit the operand fields, never
// edit Wynik, and nothing at all while the error box is open.
#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>

#include "modal_box_watcher.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

class AssistiveActions : public WindowTest {
protected:
    QAccessibleInterface* node(const QString& name) const {
        return QAccessible::queryAccessibleInterface(control(name));
    }
    void press(const QString& name) const {
        node(name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

TEST_F(AssistiveActions, PressRunsTheCommandOfEachKindOfButton) {
    setOperands(QStringLiteral("2"), QStringLiteral("3"));
    press(QStringLiteral("Button1"));
    EXPECT_EQ(wynik(), QStringLiteral("5"));
    press(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(wynik(), QStringLiteral("Tak"));
    press(QStringLiteral("Button23"));  // inside a panel inside a panel
    EXPECT_EQ(wynik(), QStringLiteral("20N"));
}

TEST_F(AssistiveActions, OperandFieldsTakeEditsAndWynikNone) {
    QAccessibleEditableTextInterface* field =
        node(QStringLiteral("Skladnik1"))->editableTextInterface();
    ASSERT_NE(field, nullptr);
    field->replaceText(0, 0, QStringLiteral("12"));
    field->insertText(2, QStringLiteral("3"));
    field->deleteText(0, 1);
    EXPECT_EQ(edit(QStringLiteral("Skladnik1"))->text(), QStringLiteral("23"));

    setOperands(QStringLiteral("2"), QStringLiteral("3"));
    press(QStringLiteral("Button1"));
    QAccessibleInterface* result = node(QStringLiteral("Wynik"));
    EXPECT_EQ(result->editableTextInterface(), nullptr);
    // What the Linux bridge does with an edit call to an object without
    // editable text: it writes the value.
    result->setText(QAccessible::Value, QStringLiteral("999"));
    EXPECT_EQ(wynik(), QStringLiteral("5"));
    EXPECT_TRUE(result->state().readOnly);
    EXPECT_FALSE(result->state().editable);
    // Still read, selected and copied like any text.
    QAccessibleTextInterface* text = result->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("5"));
    text->setSelection(0, 0, 1);
    EXPECT_EQ(edit(QStringLiteral("Wynik"))->selectedText(), QStringLiteral("5"));
}

// Each button controls Wynik, where its command writes, and is named by its
// own name, not labelled by the group box around it.
TEST_F(AssistiveActions, ButtonsControlWynikAndNothingElse) {
    for (const char* name : {"Button1", "Button26", "SpeedButton1", "SpeedButton9"}) {
        SCOPED_TRACE(name);
        const auto relations = node(QString::fromLatin1(name))->relations();
        ASSERT_EQ(relations.size(), 1);
        EXPECT_EQ(relations.front().first->object(), control(QStringLiteral("Wynik")));
        EXPECT_EQ(relations.front().second, QAccessible::Controlled);
    }
}

TEST_F(AssistiveActions, NothingOnTheWindowActsWhileTheErrorBoxIsOpen) {
    setOperands(QStringLiteral("10"), QStringLiteral("400"));
    bool tried = false;
    ModalBoxWatcher boxes([&](QMessageBox&) {
        QList<QWidget*> all = form->findChildren<QWidget*>();
        all.prepend(form.get());
        for (QWidget* w : all) {
            if (w->window() != form.get()) continue;  // the box itself
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(iface->state().disabled);
            if (QAccessibleActionInterface* actions = iface->actionInterface()) {
                EXPECT_EQ(actions->actionNames(), QStringList());
                actions->doAction(QAccessibleActionInterface::pressAction());
                actions->doAction(QAccessibleActionInterface::setFocusAction());
            }
            if (QAccessibleEditableTextInterface* editable = iface->editableTextInterface())
                editable->replaceText(0, 0, QStringLiteral("7"));
            iface->setText(QAccessible::Value, QStringLiteral("7"));
        }
        for (const char* name : {"Skladnik1", "Skladnik2", "Skladnik3"})
            EXPECT_NE(edit(QString::fromLatin1(name))->text(), QStringLiteral("7")) << name;
        EXPECT_EQ(wynik(), QString());
        tried = true;
    });
    clickThroughWindow(QStringLiteral("Button15"));
    ASSERT_TRUE(tried);
    EXPECT_EQ(edit(QStringLiteral("Skladnik1"))->text(), QStringLiteral("10"));
    EXPECT_EQ(boxes.seen().size(), 1u) << "no press reached Potęga again";
    // Closed: available and pressed again.
    EXPECT_FALSE(node(QStringLiteral("Button1"))->state().disabled);
    press(QStringLiteral("Button1"));
    EXPECT_EQ(wynik(), QStringLiteral("410"));
}

}  // namespace
}  // namespace kalkulator::testing
