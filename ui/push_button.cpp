/*
 * A push button that handles plain Enter and arrow keys before the base class sees them, and
 * paints its own caption only when wrapping is on; otherwise painting is left to Qt.
 */
#include "push_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "sibling_focus.h"

namespace kalkulator {

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void PushButton::setWordWrap(bool on) {
    wordWrap_ = on;
    update();
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, which is not tested here, so it clicks too.
    if (enter &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        click();
        return;
    }
    // Must precede the base class, which has its own arrow-key handling.
    if (moveFocusByArrow(*this, *event)) return;
    QPushButton::keyPressEvent(event);
}

void PushButton::paintEvent(QPaintEvent* event) {
    if (!wordWrap_) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With the text blank the style draws no caption of its own; the wrapped one follows below.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    option.text = caption;
    // The substitute serif is narrower than the designed font; a wider
    // margin keeps the designed break of a long caption onto two lines.
    constexpr int kMultiLineMargin = 7;
    // A contents width of 75 leaves 61 for the text.
    const QRect box = style()
                          ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                          .adjusted(kMultiLineMargin, 0, -kMultiLineMargin, 0);
    p.drawItemText(box, Qt::AlignCenter | Qt::TextWordWrap, option.palette, isEnabled(), caption,
                   QPalette::ButtonText);
}

}  // namespace kalkulator
