#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace kalkulator {

// Form1 as assistive technology sees it. Qt's own interfaces show a panel as
// a frame, which a screen reader takes for a window of its own and stops
// speaking in; they let Wynik be written through the accessibility bus; they
// keep every control usable while the error box blocks the window; and they
// name the window that receives a button's signal as what the button
// controls. The interfaces installed here answer for Form1 and everything on
// it; other windows (the error box) keep Qt's. Safe to call more than once;
// call it before the first window is made.
void installAccessibility();

// Speaks each result wherever the focus is. A screen reader reads a change
// of Wynik's text only while Wynik has the focus, and it never has when a
// button was just pressed; what it speaks unasked is a notification that
// appears. This object is that notification, the last child of Form1 in the
// accessibility tree (no control: nothing on the screen), named "Wynik"
// with the result as its description.
class ResultAnnouncer final : public QObject {
public:
    explicit ResultAnnouncer(QWidget& form);

    void announce(const QString& result);
    const QString& result() const { return result_; }
    QWidget& form() const;

private:
    QString result_;
};

// Tells assistive technology that the form and each of its controls became
// unavailable (a modal box opened over it) or available again. The form
// calls it on QEvent::WindowBlocked and QEvent::WindowUnblocked.
void notifyAvailabilityChanged(QWidget& form);

}  // namespace kalkulator
