#include "main_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <array>
#include <cassert>

#include "command_table.h"
#include "error_report.h"
#include "form_builder.h"
#include "handlers.h"
#include "keypad_decimal.h"
#include "qt_text.h"

namespace kalkulator {
namespace {

// What one command sees of the window. It holds the operand texts it hands
// out, so the views stay valid while the command runs.
class CommandFields final : public calc::CommandWindow {
public:
    CommandFields(std::array<const QLineEdit*, 3> operands, QLineEdit& result)
        : operands_(operands), result_(result) {}

    calc::Text operandText(calc::Field field) const override {
        const auto i = static_cast<std::size_t>(field);
        texts_[i] = operands_[i]->text();
        return toText(texts_[i]);
    }

    // setText is also the announcement to assistive technology: on every
    // call, changed text or not, QLineEdit sends a text update of Wynik,
    // which the Linux bridge (AT-SPI) passes on as the text-changed signals
    // screen readers and braille displays follow for a text object, read-only
    // or not. A value change would not do: a line edit has no value
    // interface, so the bridge has nothing to report it by. A second event
    // of our own would make a screen reader say each result twice.
    void setResultText(std::u16string_view text) override { result_.setText(toQString(text)); }

private:
    std::array<const QLineEdit*, 3> operands_;
    QLineEdit& result_;
    mutable std::array<QString, 3> texts_;
};

using Handler = void (TForm1::*)();

// The handler members by name, for binding each command row to its button.
constexpr std::pair<std::string_view, Handler> kHandlers[] = {
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"Button3Click", &TForm1::Button3Click},
    {"Button4Click", &TForm1::Button4Click},
    {"Button5Click", &TForm1::Button5Click},
    {"Button6Click", &TForm1::Button6Click},
    {"Button7Click", &TForm1::Button7Click},
    {"Button8Click", &TForm1::Button8Click},
    {"Button9Click", &TForm1::Button9Click},
    {"Button10Click", &TForm1::Button10Click},
    {"Button11Click", &TForm1::Button11Click},
    {"Button12Click", &TForm1::Button12Click},
    {"Button13Click", &TForm1::Button13Click},
    {"Button14Click", &TForm1::Button14Click},
    {"Button15Click", &TForm1::Button15Click},
    {"Button16Click", &TForm1::Button16Click},
    {"Button17Click", &TForm1::Button17Click},
    {"Button18Click", &TForm1::Button18Click},
    {"Button19Click", &TForm1::Button19Click},
    {"Button20Click", &TForm1::Button20Click},
    {"Button21Click", &TForm1::Button21Click},
    {"Button22Click", &TForm1::Button22Click},
    {"Button23Click", &TForm1::Button23Click},
    {"Button24Click", &TForm1::Button24Click},
    {"Button25Click", &TForm1::Button25Click},
    {"Button26Click", &TForm1::Button26Click},
    {"SpeedButton1Click", &TForm1::SpeedButton1Click},
    {"SpeedButton2Click", &TForm1::SpeedButton2Click},
    {"SpeedButton3Click", &TForm1::SpeedButton3Click},
    {"SpeedButton4Click", &TForm1::SpeedButton4Click},
    {"SpeedButton5Click", &TForm1::SpeedButton5Click},
    {"SpeedButton6Click", &TForm1::SpeedButton6Click},
    {"SpeedButton7Click", &TForm1::SpeedButton7Click},
    {"SpeedButton8Click", &TForm1::SpeedButton8Click},
    {"SpeedButton9Click", &TForm1::SpeedButton9Click},
};

Handler handlerNamed(std::string_view name) {
    for (const auto& [handlerName, handler] : kHandlers)
        if (handlerName == name) return handler;
    return nullptr;
}

}  // namespace

TForm1::TForm1(const DecimalSeparator& separator, QWidget* parent)
    : QWidget(parent), separator_(separator) {
    buildForm(*this);
    Skladnik1 = findChild<QLineEdit*>(QStringLiteral("Skladnik1"));
    Skladnik2 = findChild<QLineEdit*>(QStringLiteral("Skladnik2"));
    Skladnik3 = findChild<QLineEdit*>(QStringLiteral("Skladnik3"));
    Wynik = findChild<QLineEdit*>(QStringLiteral("Wynik"));
    bindButtons();
    typeSeparatorFromKeypad({Skladnik1, Skladnik2, Skladnik3}, separator_);
}

void TForm1::run(std::string_view button) {
    const calc::Command* command = calc::findCommand(button);
    assert(command);
    CommandFields fields({Skladnik1, Skladnik2, Skladnik3}, *Wynik);
    calc::runCommand(*command, fields, separator_.current());
}

void TForm1::bindButtons() {
    for (const calc::Command& command : calc::kCommands) {
        auto* button = findChild<QAbstractButton*>(toQString(command.button));
        const Handler handler = handlerNamed(command.handler);
        assert(button && handler);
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
