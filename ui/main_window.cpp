#include "main_window.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <array>
#include <cassert>
#include <string_view>
#include <utility>

#include "accessibility.h"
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

// Each button's click handler by the button's name, in the order of
// calc::kCommands once bound: a click reaches the handler of its command's
// place. A handler missing here, or one too many, does not compile.
// clang-format off
constexpr std::pair<std::string_view, Handler> kNamedHandlers[] = {
    {"Button1", &TForm1::Button1Click},
    {"Button2", &TForm1::Button2Click},
    {"Button3", &TForm1::Button3Click},
    {"Button4", &TForm1::Button4Click},
    {"Button5", &TForm1::Button5Click},
    {"Button6", &TForm1::Button6Click},
    {"Button7", &TForm1::Button7Click},
    {"Button8", &TForm1::Button8Click},
    {"Button9", &TForm1::Button9Click},
    {"Button10", &TForm1::Button10Click},
    {"Button11", &TForm1::Button11Click},
    {"Button12", &TForm1::Button12Click},
    {"Button13", &TForm1::Button13Click},
    {"Button14", &TForm1::Button14Click},
    {"Button15", &TForm1::Button15Click},
    {"Button16", &TForm1::Button16Click},
    {"Button17", &TForm1::Button17Click},
    {"Button18", &TForm1::Button18Click},
    {"Button19", &TForm1::Button19Click},
    {"Button20", &TForm1::Button20Click},
    {"Button21", &TForm1::Button21Click},
    {"Button22", &TForm1::Button22Click},
    {"Button23", &TForm1::Button23Click},
    {"Button24", &TForm1::Button24Click},
    {"Button25", &TForm1::Button25Click},
    {"Button26", &TForm1::Button26Click},
    {"SpeedButton1", &TForm1::SpeedButton1Click},
    {"SpeedButton2", &TForm1::SpeedButton2Click},
    {"SpeedButton3", &TForm1::SpeedButton3Click},
    {"SpeedButton4", &TForm1::SpeedButton4Click},
    {"SpeedButton5", &TForm1::SpeedButton5Click},
    {"SpeedButton6", &TForm1::SpeedButton6Click},
    {"SpeedButton7", &TForm1::SpeedButton7Click},
    {"SpeedButton8", &TForm1::SpeedButton8Click},
    {"SpeedButton9", &TForm1::SpeedButton9Click},
};
// clang-format on
constexpr auto kHandlers = shell::handlersByCommand(kNamedHandlers);

}  // namespace

std::span<const std::pair<std::string_view, Handler>> TForm1::namedHandlers() {
    return kNamedHandlers;
}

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
