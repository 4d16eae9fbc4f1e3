// The keypad's decimal key types the decimal separator in force in the
// operand fields; every other key types what it always did.
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

class KeypadDecimal : public WindowTest {
protected:
    void useSeparator(char16_t separator) {
        app().decimalSeparator().setSource([separator] { return separator; });
        app().decimalSeparator().reread();
    }
    // Types "1", the key, "5" into an empty field; returns its text.
    QString typeBetweenDigits(const QString& field, Qt::Key k, Qt::KeyboardModifiers mods) {
        QLineEdit* e = edit(field);
        e->clear();
        e->setFocus();
        QTest::keyClick(e, Qt::Key_1);
        QTest::keyClick(e, k, mods);
        QTest::keyClick(e, Qt::Key_5);
        return e->text();
    }
};

TEST_F(KeypadDecimal, TypesTheSeparatorInForceWhateverTheLayoutPutsOnTheKey) {
    struct Case {
        char16_t separator;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString typed;
    };
    const Case cases[] = {
        {u',', Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("1,5")},  // KP_Decimal
        {u',', Qt::Key_Comma, Qt::KeypadModifier, QStringLiteral("1,5")},   // KP_Separator
        {u'.', Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("1.5")},
        {u'.', Qt::Key_Comma, Qt::KeypadModifier, QStringLiteral("1.5")},
        // The main keyboard types its own character under either separator.
        {u',', Qt::Key_Period, {}, QStringLiteral("1.5")},
        {u'.', Qt::Key_Period, {}, QStringLiteral("1.5")},
        {u'.', Qt::Key_Comma, {}, QStringLiteral("1,5")},
    };
    for (const char* field : {"Skladnik1", "Skladnik2", "Skladnik3"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(field) + " separator " + char(c.separator) + " key " +
                         QKeySequence(int(c.key) | int(c.mods)).toString().toStdString());
            useSeparator(c.separator);
            EXPECT_EQ(typeBetweenDigits(QString::fromLatin1(field), c.key, c.mods), c.typed);
        }
    }
}

TEST_F(KeypadDecimal, TheTypedSeparatorIsReadByTheCommands) {
    useSeparator(u'.');
    typeBetweenDigits(QStringLiteral("Skladnik1"), Qt::Key_Comma, Qt::KeypadModifier);
    typeBetweenDigits(QStringLiteral("Skladnik2"), Qt::Key_Period, Qt::KeypadModifier);
    control(QStringLiteral("Button1"))->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(wynik(), QStringLiteral("3"));
}

// With Num Lock off the key is Delete, and stays Delete; the read-only
// result takes no separator either.
TEST_F(KeypadDecimal, OtherKeysAndWynikAreUntouched) {
    QLineEdit* field = edit(QStringLiteral("Skladnik1"));
    field->setText(QStringLiteral("2,5"));
    field->setFocus();
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_Delete, Qt::KeypadModifier);
    EXPECT_EQ(field->text(), QStringLiteral(",5"));

    QLineEdit* result = edit(QStringLiteral("Wynik"));
    result->setText(QStringLiteral("7"));
    result->setFocus();
    QTest::keyClick(result, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(result->text(), QStringLiteral("7"));
}

}  // namespace
}  // namespace kalkulator::testing
