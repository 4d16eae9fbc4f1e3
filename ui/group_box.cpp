#include "group_box.h"

#include <QKeyEvent>

#include "sibling_focus.h"

namespace kalkulator {

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
}

void GroupBox::focusInEvent(QFocusEvent* event) { QWidget::focusInEvent(event); }

void GroupBox::keyPressEvent(QKeyEvent* event) {
    if (!moveFocusByArrow(*this, *event)) QGroupBox::keyPressEvent(event);
}

}  // namespace kalkulator
