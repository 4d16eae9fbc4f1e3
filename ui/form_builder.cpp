/*
 * Builds the widget tree in one pass over the description rows, then links what needs the whole
 * tree. buildForm keeps a name-to-widget hash that grows as it goes: a row finds its parent there,
 * so a parent's row must come before its children's. Assistive texts, buddies and tab order follow
 * the loop because they look up widgets whose rows may come later.
 */
#include "form_builder.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <limits>
#include <vector>

#include "classic_look.h"
#include "control_table.h"
#include "focus_order.h"
#include "group_box.h"
#include "panel.h"
#include "push_button.h"
#include "qt_colour.h"
#include "qt_text.h"

namespace kalkulator {
namespace {

using shell::Kind;

// Sizes are in pixels, not points, so text keeps its proportion to the rows' pixel geometry at any
// screen DPI. The colour in f is not part of a QFont; applyColours and buildForm put it in the
// palette.
QFont designedFont(const shell::Font& f) {
    QFont font(toQString(f.family));
    font.setPixelSize(f.pixelSize);
    font.setBold(f.bold);
    return font;
}

// The parent owns the widget returned. Only what depends on the class is set here; buildForm adds
// name, font, colours and geometry. A kind without a case yields nullptr, which buildForm
// dereferences at once, so a new kind needs its case here.
QWidget* createControl(const shell::Control& row, QWidget* parent) {
    const QString caption = toQString(row.caption);
    switch (row.kind) {
        case Kind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(row.options & shell::kWordWrap);
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case Kind::Button: {
            auto* button = new PushButton(caption, parent);
            button->setWordWrap(row.options & shell::kWordWrap);
            return button;
        }
        case Kind::SpeedButton: {
            auto* button = new QToolButton(parent);
            button->setText(caption);
            // Without a focus policy a click leaves the focus in the field being edited, and
            // orderFocus leaves the button out of the tab chain.
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoRaise(false);
            return button;
        }
        case Kind::Edit: {
            auto* edit = new QLineEdit(parent);
            // Operand texts have no length limit.
            edit->setMaxLength(std::numeric_limits<int>::max());
            edit->setReadOnly(row.options & shell::kReadOnly);
            return edit;
        }
        case Kind::Panel: return new Panel(caption, parent);
        case Kind::GroupBox: return new GroupBox(caption, parent);
    }
    return nullptr;
}

// Which palette roles a class paints its background and its text with.
QPalette::ColorRole backgroundRole(Kind kind) {
    switch (kind) {
        case Kind::Edit: return QPalette::Base;
        case Kind::Button:
        case Kind::SpeedButton: return QPalette::Button;
        default: return QPalette::Window;
    }
}

QPalette::ColorRole textRole(Kind kind) {
    switch (kind) {
        case Kind::Edit: return QPalette::Text;
        case Kind::Button:
        case Kind::SpeedButton: return QPalette::ButtonText;
        default: return QPalette::WindowText;
    }
}

void applyColours(QWidget& w, const shell::Control& row) {
    // High contrast keeps the user's palette, text colours included.
    if (currentContrast() == Contrast::High) return;
    if (row.colour == shell::Colour::Default && !row.font) return;
    // Only the roles changed below become the widget's own; the others still follow its parent.
    QPalette palette = w.palette();
    if (row.colour != shell::Colour::Default) {
        palette.setColor(backgroundRole(row.kind), toQColor(row.colour));
        // Labels and containers with a colour of their own paint it;
        // without one they show their parent's.
        if (backgroundRole(row.kind) == QPalette::Window) w.setAutoFillBackground(true);
    }
    if (row.font) palette.setColor(textRole(row.kind), toQColor(row.font->colour));
    w.setPalette(palette);
}

// The focus chain follows the tab numbers, containers entered in place.
void orderFocus(const QHash<QString, QWidget*>& byName, std::string_view parent,
                std::vector<QWidget*>& chain) {
    // Depth first: with siblings A, P and C, where P takes no tab focus and holds B, the chain is
    // A, B, C. Every row must already have its widget, as w is used without a check.
    for (const shell::Control* c : shell::focusOrder(parent)) {
        QWidget* w = byName.value(toQString(c->name));
        if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
        orderFocus(byName, c->name, chain);
    }
}

// Names and descriptions for assistive technology, and each field's label
// as its buddy. The labels carry no mnemonic, so a buddy adds no shortcut.
void describeForAssistiveTechnology(const QHash<QString, QWidget*>& byName) {
    for (const shell::Control& row : shell::controls()) {
        QWidget* w = byName.value(toQString(row.name));
        Q_ASSERT(w);
        const shell::Accessible& a = row.accessible;
        w->setAccessibleName(toQString(a.name));
        if (!a.description.empty()) w->setAccessibleDescription(toQString(a.description));
        if (!a.buddy.empty()) {
            auto* label = qobject_cast<QLabel*>(w);
            Q_ASSERT(label);
            label->setBuddy(byName.value(toQString(a.buddy)));
        }
    }
}

}  // namespace

void buildForm(QWidget& window) {
    const shell::Window& f = shell::kForm1;
    window.setWindowTitle(toQString(f.caption));
    window.setFont(designedFont(*f.font));
    if (currentContrast() == Contrast::Designed) {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, toQColor(f.colour));
        palette.setColor(QPalette::WindowText, toQColor(f.font->colour));
        window.setPalette(palette);
    }
    window.setAutoFillBackground(true);
    window.resize(f.clientWidth, f.clientHeight);
    // move places the outer frame, while resize above sets the area inside it.
    window.move(f.left, f.top);

    QHash<QString, QWidget*> byName;
    for (const shell::Control& row : shell::controls()) {
        QWidget* parent = row.parent.empty() ? &window : byName.value(toQString(row.parent));
        Q_ASSERT(parent);
        QWidget* w = createControl(row, parent);
        w->setObjectName(toQString(row.name));
        // The font must precede the size hint below, which measures the caption in it.
        if (row.font) w->setFont(designedFont(*row.font));
        applyColours(*w, row);
        w->move(row.left, row.top);
        const bool fitsCaption = row.kind == Kind::Label && !(row.options & shell::kFixedSize);
        if (fitsCaption)
            w->resize(w->sizeHint());
        else
            w->resize(row.width, row.height);
        byName.insert(w->objectName(), w);
    }
    describeForAssistiveTechnology(byName);

    std::vector<QWidget*> chain;
    orderFocus(byName, {}, chain);
    // Each call links one neighbouring pair: chain a, b, c gives (a, b), then (b, c). Fewer than
    // two widgets give no call.
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    if (!chain.empty()) chain.front()->setFocus(Qt::OtherFocusReason);
}

}  // namespace kalkulator
