#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

#include "main_window.h"

namespace kalkulator {
namespace {

const QString kAnnouncerName = QStringLiteral("Wynik");

// While a modal box is open every other window of the application is
// blocked: its controls take no input, from the keyboard, the mouse or an
// assistive client.
bool blockedByModal(const QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->window() != w->window();
}

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// What every control of Form1 shares: its role, unavailable while the window
// is blocked, and no "controls" relation from the signal connections (Qt
// names the receiver of a button's clicks, the window, as what the button
// controls).
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (blockedByModal(widget())) {
            s.disabled = true;
            s.focusable = false;
        }
        return s;
    }

    Relations relations(QAccessible::Relation match) const override {
        const QAccessible::Relation signalRelations(QAccessible::Controller |
                                                    QAccessible::Controlled);
        return QAccessibleWidget::relations(match & ~signalRelations);
    }

    QStringList actionNames() const override {
        return blockedByModal(widget()) ? QStringList() : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (!blockedByModal(widget())) QAccessibleWidget::doAction(action);
    }

protected:
    bool mayAct() const { return widget()->isEnabled() && !blockedByModal(widget()); }
};

// The window: a frame, which a screen reader follows as the active window,
// with the result announcer after the controls.
class FormAccessible final : public ControlAccessible {
public:
    explicit FormAccessible(QWidget* form) : ControlAccessible(form, QAccessible::Window) {}

    int childCount() const override {
        return ControlAccessible::childCount() + (announcer() ? 1 : 0);
    }

    QAccessibleInterface* child(int index) const override {
        const int controls = ControlAccessible::childCount();
        if (index < controls) return ControlAccessible::child(index);
        if (index == controls && announcer())
            return QAccessible::queryAccessibleInterface(announcer());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && announcer() && child->object() == announcer())
            return ControlAccessible::childCount();
        return ControlAccessible::indexOfChild(child);
    }

private:
    ResultAnnouncer* announcer() const {
        for (QObject* o : widget()->children())
            if (auto* a = dynamic_cast<ResultAnnouncer*>(o)) return a;
        return nullptr;
    }
};

// A static text. A field's label names its field ("label for").
class LabelAccessible final : public ControlAccessible {
public:
    explicit LabelAccessible(QLabel* label) : ControlAccessible(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return ControlAccessible::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ControlAccessible::state();
        s.readOnly = true;
        return s;
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations r = ControlAccessible::relations(match);
        if (match & QAccessible::Labelled) {
            if (QWidget* buddy = static_cast<const QLabel*>(widget())->buddy())
                r.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Labelled});
        }
        return r;
    }
};

// A push or speed button. Pressed through the bus it clicks, as a click of
// the mouse would; it controls Wynik, where its command writes.
class ButtonAccessible final : public ControlAccessible {
public:
    explicit ButtonAccessible(QAbstractButton* b) : ControlAccessible(b, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return button()->text();
        return ControlAccessible::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ControlAccessible::state();
        s.pressed = button()->isDown();
        return s;
    }

    // Named by its own name, never labelled by the group box around it (the
    // group's caption would be spoken in place of each button's name).
    Relations relations(QAccessible::Relation match) const override {
        Relations r =
            ControlAccessible::relations(match & ~QAccessible::Relation(QAccessible::Label));
        if (match & QAccessible::Controlled) {
            if (auto* result = widget()->window()->findChild<QLineEdit*>(QStringLiteral("Wynik")))
                r.append({QAccessible::queryAccessibleInterface(result), QAccessible::Controlled});
        }
        return r;
    }

    QStringList actionNames() const override {
        if (blockedByModal(widget())) return {};
        return QStringList{pressAction()} + ControlAccessible::actionNames();
    }

    void doAction(const QString& action) override {
        if (!mayAct()) return;
        if (action == pressAction())
            button()->click();
        else
            ControlAccessible::doAction(action);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A one-line field. An operand field is edited through the bus as by the
// keyboard; Wynik has no editable text at all, so a client cannot even try,
// and a write that reaches it by another road is dropped. No field changes
// while the window is blocked.
class FieldAccessible final : public ControlAccessible,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* e) : ControlAccessible(e, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface && !edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return ControlAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return edit()->text();
        return ControlAccessible::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && editable()) edit()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ControlAccessible::state();
        s.readOnly = edit()->isReadOnly();
        s.editable = editable();
        s.selectableText = true;
        return s;
    }

    // Text.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0 && mayAct()) edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0 || !mayAct()) return;
        const int a = clamp(start), b = clamp(end);
        edit()->setSelection(a, b - a);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override {
        if (mayAct()) edit()->setCursorPosition(clamp(position));
    }
    QString text(int start, int end) const override {
        const int a = clamp(start), b = clamp(end);
        return a < b ? edit()->text().mid(a, b - a) : QString();
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString t = edit()->text();
        if (offset < 0 || offset >= t.size()) return {};
        // Measured from the caret, which carries the field's scrolling.
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(edit()->font());
        const int x = caret.center().x() + metrics.horizontalAdvance(t.left(offset)) -
                      metrics.horizontalAdvance(t.left(edit()->cursorPosition()));
        const QRect r(x, caret.top(), metrics.horizontalAdvance(t.mid(offset, 1)), caret.height());
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        if (!mayAct()) return;
        edit()->setCursorPosition(clamp(end));
        edit()->setCursorPosition(clamp(start));
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = std::max(characterCount(), offset);
        return {};
    }

    // Editable text: the operand fields only.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (!editable()) return;
        const int a = clamp(start), b = clamp(end);
        if (a > b) return;
        QString t = edit()->text();
        t.replace(a, b - a, text);
        edit()->setText(t);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    bool editable() const { return !edit()->isReadOnly() && mayAct(); }
    int clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

// The result announcer: a notification, shown by each result.
class AnnouncementAccessible final : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(ResultAnnouncer* a) : QAccessibleObject(a) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: return kAnnouncerName;
            case QAccessible::Description: return announcer()->result();
            default: return {};
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        // Nothing has appeared before the first result.
        s.invisible = announcer()->result().isEmpty();
        return s;
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&announcer()->form());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return announcer()->form().windowHandle(); }

private:
    ResultAnnouncer* announcer() const { return static_cast<ResultAnnouncer*>(object()); }
};

QAccessibleInterface* formInterface(const QString&, QObject* object) {
    if (auto* announcer = dynamic_cast<ResultAnnouncer*>(object))
        return new AnnouncementAccessible(announcer);
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (dynamic_cast<TForm1*>(w)) return new FormAccessible(w);
    if (w->isWindow() || !dynamic_cast<TForm1*>(w->window())) return nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return new FieldAccessible(edit);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return new ButtonAccessible(button);
    if (auto* label = qobject_cast<QLabel*>(w)) return new LabelAccessible(label);
    // Group boxes and panels: groupings, which a screen reader names on the
    // way into them (a frame would be a window of its own to it).
    if (qobject_cast<QGroupBox*>(w) || qobject_cast<QFrame*>(w))
        return new ControlAccessible(w, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(formInterface);
        return true;
    }();
    (void)installed;
}

ResultAnnouncer::ResultAnnouncer(QWidget& form) : QObject(&form) {}

QWidget& ResultAnnouncer::form() const { return *static_cast<QWidget*>(parent()); }

void ResultAnnouncer::announce(const QString& result) {
    result_ = result;
    // The new description first: a client that keeps descriptions must
    // read the new one when it speaks the notification.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void notifyAvailabilityChanged(QWidget& form) {
    QAccessible::State disabled;
    disabled.disabled = true;
    QAccessibleStateChangeEvent event(&form, disabled);
    QAccessible::updateAccessibility(&event);
    for (QWidget* w : form.findChildren<QWidget*>()) {
        QAccessibleStateChangeEvent child(w, disabled);
        QAccessible::updateAccessibility(&child);
    }
}

}  // namespace kalkulator
