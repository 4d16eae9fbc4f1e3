#include "main_window.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <array>
#include <cassert>
#include <span>
#include <string_view>

#include "accessibility.h"
#include "command_buttons.h"
#include "command_table.h"
#include "form_builder.h"
#include "keypad_decimal.h"
#include "qt_text.h"
#include "run_command.h"
#include "ui/error_report.h"

namespace kalkulator {
namespace {

// What one command sees of the window. It holds the operand texts it hands
// out, so the views stay valid while the command runs.
class CommandFields final : public calc::CommandWindow {
public:
    CommandFields(std::array<const QLineEdit*, 3> operands, QLineEdit& result,
                  ResultAnnouncer& announcer)
        : operands_(operands), result_(result), announcer_(announcer) {}

    calc::Text operandText(calc::Field field) const override {
        const auto i = static_cast<std::size_t>(field);
        texts_[i] = operands_[i]->text();
        return toText(texts_[i]);
    }

    // On every call, changed text or not, QLineEdit sends a text update of
    // Wynik, which the Linux bridge (AT-SPI) passes on as the text-changed
    // signals braille displays and a screen reader focused on Wynik follow.
    // A screen reader whose focus is elsewhere (on the button just pressed)
    // drops them; the announcer is what it speaks then.
    void setResultText(std::u16string_view text) override {
        result_.setText(toQString(text));
        announcer_.announce(result_.text());
    }

private:
    std::array<const QLineEdit*, 3> operands_;
    QLineEdit& result_;
    ResultAnnouncer& announcer_;
    mutable std::array<QString, 3> texts_;
};

using Handler = TForm1::Handler;

// Each button's click handler in the order of calc::kCommands: a click
// reaches the handler of its command's place. A handler missing from TForm1
// does not compile.
#define KALKULATOR_HANDLER(button) &TForm1::button##Click,
constexpr Handler kHandlers[] = {KALKULATOR_COMMAND_BUTTONS(KALKULATOR_HANDLER)};
#undef KALKULATOR_HANDLER

}  // namespace

std::span<const Handler> TForm1::handlers() { return kHandlers; }

TForm1::TForm1(const DecimalSeparator& separator, QWidget* parent)
    : QWidget(parent), separator_(separator) {
    installAccessibility();
    buildForm(*this);
    announcer_ = new ResultAnnouncer(*this);
    Skladnik1 = findChild<QLineEdit*>(QStringLiteral("Skladnik1"));
    Skladnik2 = findChild<QLineEdit*>(QStringLiteral("Skladnik2"));
    Skladnik3 = findChild<QLineEdit*>(QStringLiteral("Skladnik3"));
    Wynik = findChild<QLineEdit*>(QStringLiteral("Wynik"));
    bindButtons();
    typeSeparatorFromKeypad({Skladnik1, Skladnik2, Skladnik3}, separator_);
}

void TForm1::run(const calc::Command& command) {
    CommandFields fields({Skladnik1, Skladnik2, Skladnik3}, *Wynik, *announcer_);
    calc::runCommand(command, fields, separator_.current());
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)
        notifyAvailabilityChanged(*this);
    return handled;
}

void TForm1::bindButtons() {
    for (const shell::Control& row : shell::controls()) {
        if (!row.command) continue;
        auto* button = findChild<QAbstractButton*>(toQString(row.name));
        assert(button);
        const Handler handler = kHandlers[shell::commandPlace(row)];
        // The click is delivered by Qt's signal code, which must not be
        // unwound through: an escaping error is handed to the event guard.
        connect(button, &QAbstractButton::clicked, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (...) {
                parkEscapedError(std::current_exception());
            }
        });
    }
}

}  // namespace kalkulator
