#pragma once

#include <QPushButton>

namespace kalkulator {

// A push button as the window needs it: never a default button, clicked by
// Space and by Enter/Return without Shift, Ctrl or Alt while it has the
// focus, arrow keys moving the focus among its siblings, and optionally a
// caption that wraps onto several lines.
class PushButton : public QPushButton {
public:
    PushButton(const QString& caption, QWidget* parent);

    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool wordWrap_ = false;
};

}  // namespace kalkulator
