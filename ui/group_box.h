#pragma once

#include <QGroupBox>

namespace kalkulator {

// A group box that, like a panel, holds the focus itself when a sibling's
// arrow key hands it over (QGroupBox would pass it to a child or nowhere).
class GroupBox : public QGroupBox {
public:
    GroupBox(const QString& caption, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kalkulator
