#pragma once

#include <QWidget>
#include <span>

#include "command_table.h"
#include "control_table.h"
#include "decimal_separator_source.h"

class QLineEdit;

namespace kalkulator {
class ResultAnnouncer;
}

namespace kalkulator {

// Form1, the one window. Its controls are built from the shell's control
// table. Each button's click reaches its handler below, which runs the
// command bound to that button's row; the command is found while compiling,
// so a click looks nothing up. The window computes and formats nothing itself.
class TForm1 : public QWidget {
public:
    explicit TForm1(const DecimalSeparator& separator, QWidget* parent = nullptr);

    void Button1Click() { run(shell::command("Button1")); }
    void Button2Click() { run(shell::command("Button2")); }
    void Button3Click() { run(shell::command("Button3")); }
    void Button4Click() { run(shell::command("Button4")); }
    void Button5Click() { run(shell::command("Button5")); }
    void Button6Click() { run(shell::command("Button6")); }
    void Button7Click() { run(shell::command("Button7")); }
    void Button8Click() { run(shell::command("Button8")); }
    void Button9Click() { run(shell::command("Button9")); }
    void Button10Click() { run(shell::command("Button10")); }
    void Button11Click() { run(shell::command("Button11")); }
    void Button12Click() { run(shell::command("Button12")); }
    void Button13Click() { run(shell::command("Button13")); }
    void Button14Click() { run(shell::command("Button14")); }
    void Button15Click() { run(shell::command("Button15")); }
    void Button16Click() { run(shell::command("Button16")); }
    void Button17Click() { run(shell::command("Button17")); }
    void Button18Click() { run(shell::command("Button18")); }
    void Button19Click() { run(shell::command("Button19")); }
    void Button20Click() { run(shell::command("Button20")); }
    void Button21Click() { run(shell::command("Button21")); }
    void Button22Click() { run(shell::command("Button22")); }
    void Button23Click() { run(shell::command("Button23")); }
    void Button24Click() { run(shell::command("Button24")); }
    void Button25Click() { run(shell::command("Button25")); }
    void Button26Click() { run(shell::command("Button26")); }
    void SpeedButton1Click() { run(shell::command("SpeedButton1")); }
    void SpeedButton2Click() { run(shell::command("SpeedButton2")); }
    void SpeedButton3Click() { run(shell::command("SpeedButton3")); }
    void SpeedButton4Click() { run(shell::command("SpeedButton4")); }
    void SpeedButton5Click() { run(shell::command("SpeedButton5")); }
    void SpeedButton6Click() { run(shell::command("SpeedButton6")); }
    void SpeedButton7Click() { run(shell::command("SpeedButton7")); }
    void SpeedButton8Click() { run(shell::command("SpeedButton8")); }
    void SpeedButton9Click() { run(shell::command("SpeedButton9")); }

    // The handlers above as the clicks are bound: in the order of
    // calc::kCommands, each at the place of its button's command.
    using Handler = void (TForm1::*)();
    static std::span<const Handler> handlers();

protected:
    bool event(QEvent* event) override;

    // Runs a command on this window. An error escaping the command leaves
    // here unchanged, before Wynik is touched. Virtual so that a test can see
    // which command a click runs.
    virtual void run(const calc::Command& command);

private:
    void bindButtons();

    const DecimalSeparator& separator_;
    QLineEdit* Skladnik1;
    QLineEdit* Skladnik2;
    QLineEdit* Skladnik3;
    QLineEdit* Wynik;
    ResultAnnouncer* announcer_;
};

}  // namespace kalkulator
