/*
 * Swaps the character of a keypad decimal key press for the current separator, through one event
 * filter shared by the given fields.
 */
#include "keypad_decimal.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "decimal_separator_source.h"

namespace kalkulator {
namespace {

class KeypadDecimal final : public QObject {
public:
    KeypadDecimal(const DecimalSeparator& separator, QObject* parent)
        : QObject(parent), separator_(separator) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool decimalKey = key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma;
        if (!decimalKey || !(key->modifiers() & Qt::KeypadModifier)) return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        // False passes the press on to the widget unchanged.
        if (!field || field->isReadOnly()) return false;
        field->insert(QString(QChar(separator_.current())));
        // Consumes the press, so the field does not also type the key's own character.
        return true;
    }

private:
    // A reference, so a reread() shows at the next key press; the separator must outlive the
    // filter.
    const DecimalSeparator& separator_;
};

}  // namespace

void typeSeparatorFromKeypad(std::initializer_list<QLineEdit*> fields,
                             const DecimalSeparator& separator) {
    if (fields.size() == 0) return;
    // One filter for the fields, owned by the first one's window.
    auto* filter = new KeypadDecimal(separator, (*fields.begin())->window());
    for (QLineEdit* field : fields) field->installEventFilter(filter);
}

}  // namespace kalkulator
