/*
 * A group box that takes over focus, arrow keys and painting from QGroupBox, and leaves moving
 * between siblings to moveFocusByArrow.
 */
#include "group_box.h"

#include <qdrawutil.h>

#include <QKeyEvent>
#include <QPainter>

#include "sibling_focus.h"

namespace kalkulator {

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    // Tab and clicks pass the box by, but setFocus() from code still works.
    setFocusPolicy(Qt::NoFocus);
}

void GroupBox::focusInEvent(QFocusEvent* event) { QWidget::focusInEvent(event); }

void GroupBox::keyPressEvent(QKeyEvent* event) {
    if (!moveFocusByArrow(*this, *event)) QGroupBox::keyPressEvent(event);
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    // Starts half a text line down, so the top edge runs through the caption's middle: a height of
    // 13 gives 6.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
    qDrawShadeRect(&p, frame, palette(), true, 1, 0);
    if (title().isEmpty()) return;
    // The caption interrupts the top edge, on the box's own colour.
    constexpr int kCaptionLeft = 8;
    const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    p.fillRect(caption, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

}  // namespace kalkulator
