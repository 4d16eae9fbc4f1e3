#include "sibling_focus.h"

#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "focus_order.h"

namespace kalkulator {
namespace {

std::string nameOf(const QWidget& w) { return w.objectName().toStdString(); }

// The siblings of `from` that can hold the focus, in focus order, from the
// window's description. A control's parent row names the parent control; the
// window itself is the empty name.
std::vector<QWidget*> focusableSiblings(const QWidget& from) {
    QWidget* parent = from.parentWidget();
    if (!parent) return {};
    const std::string parentName = parent->isWindow() ? std::string() : nameOf(*parent);
    std::vector<QWidget*> siblings;
    for (const shell::Control* c : shell::focusOrder(parentName)) {
        auto* w = parent->findChild<QWidget*>(
            QString::fromUtf8(c->name.data(), qsizetype(c->name.size())),
            Qt::FindDirectChildrenOnly);
        if (w && (w == &from || (w->isEnabled() && w->isVisible()))) siblings.push_back(w);
    }
    return siblings;
}

}  // namespace

bool moveFocusByArrow(QWidget& from, const QKeyEvent& event) {
    bool forward;
    switch (event.key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: forward = false; break;
        case Qt::Key_Right:
        case Qt::Key_Down: forward = true; break;
        default: return false;
    }
    const std::vector<QWidget*> siblings = focusableSiblings(from);
    const auto it = std::find(siblings.begin(), siblings.end(), &from);
    if (it == siblings.end()) return false;
    const auto n = static_cast<std::ptrdiff_t>(siblings.size());
    const std::ptrdiff_t at = it - siblings.begin();
    QWidget* next = siblings[static_cast<std::size_t>((at + (forward ? 1 : n - 1)) % n)];
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace kalkulator
