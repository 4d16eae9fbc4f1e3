/*
 * Draws a bevelled frame with a caption over it, and offers each key press to the sibling focus
 * move before the base class.
 */
#include "panel.h"

#include <QKeyEvent>
#include <QPainter>

#include "sibling_focus.h"

namespace kalkulator {

Panel::Panel(const QString& caption, QWidget* parent) : QFrame(parent), caption_(caption) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Keeps Tab and clicks out; an explicit setFocus() still gets through.
    setFocusPolicy(Qt::NoFocus);
}

void Panel::keyPressEvent(QKeyEvent* event) {
    if (!moveFocusByArrow(*this, *event)) QFrame::keyPressEvent(event);
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

}  // namespace kalkulator
