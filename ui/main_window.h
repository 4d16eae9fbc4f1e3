#pragma once

#include <QWidget>
#include <string_view>

#include "decimal_separator_source.h"

class QLineEdit;

namespace kalkulator {

// Form1, the one window. Its controls are built from the window's
// description and looked up by name; each button runs its row of
// calc::kCommands. The window computes and formats nothing itself.
class TForm1 : public QWidget {
public:
    explicit TForm1(const DecimalSeparator& separator, QWidget* parent = nullptr);

    void Button1Click() { run("Button1"); }
    void Button2Click() { run("Button2"); }
    void Button3Click() { run("Button3"); }
    void Button4Click() { run("Button4"); }
    void Button5Click() { run("Button5"); }
    void Button6Click() { run("Button6"); }
    void Button7Click() { run("Button7"); }
    void Button8Click() { run("Button8"); }
    void Button9Click() { run("Button9"); }
    void Button10Click() { run("Button10"); }
    void Button11Click() { run("Button11"); }
    void Button12Click() { run("Button12"); }
    void Button13Click() { run("Button13"); }
    void Button14Click() { run("Button14"); }
    void Button15Click() { run("Button15"); }
    void Button16Click() { run("Button16"); }
    void Button17Click() { run("Button17"); }
    void Button18Click() { run("Button18"); }
    void Button19Click() { run("Button19"); }
    void Button20Click() { run("Button20"); }
    void Button21Click() { run("Button21"); }
    void Button22Click() { run("Button22"); }
    void Button23Click() { run("Button23"); }
    void Button24Click() { run("Button24"); }
    void Button25Click() { run("Button25"); }
    void Button26Click() { run("Button26"); }
    void SpeedButton1Click() { run("SpeedButton1"); }
    void SpeedButton2Click() { run("SpeedButton2"); }
    void SpeedButton3Click() { run("SpeedButton3"); }
    void SpeedButton4Click() { run("SpeedButton4"); }
    void SpeedButton5Click() { run("SpeedButton5"); }
    void SpeedButton6Click() { run("SpeedButton6"); }
    void SpeedButton7Click() { run("SpeedButton7"); }
    void SpeedButton8Click() { run("SpeedButton8"); }
    void SpeedButton9Click() { run("SpeedButton9"); }

private:
    // Runs the command of the named button on this window. An error escaping
    // the command leaves here unchanged, before Wynik is touched.
    void run(std::string_view button);
    void bindButtons();

    const DecimalSeparator& separator_;
    QLineEdit* Skladnik1;
    QLineEdit* Skladnik2;
    QLineEdit* Skladnik3;
    QLineEdit* Wynik;
};

}  // namespace kalkulator
