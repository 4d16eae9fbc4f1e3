#pragma once

#include <QApplication>

#include "decimal_separator_source.h"

namespace kalkulator {

// The application object: the title worked out from the executable's file
// name, the icon "MAINICON", the fixed classic look, the decimal separator
// kept current on locale changes, and the guard around every event delivery
// that reports an error escaping a command instead of letting it end the
// program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv, DecimalSeparator& separator);

    const QString& title() const { return title_; }
    DecimalSeparator& decimalSeparator() { return separator_; }

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    DecimalSeparator& separator_;
    QString title_;
};

}  // namespace kalkulator
