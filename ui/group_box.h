#pragma once

#include <QGroupBox>

namespace kalkulator {

// A group box in the classic look: its colour all over, an etched frame and
// the caption at the left of the top edge. It holds the focus itself when a
// sibling's arrow key hands it over (QGroupBox would pass it to a child or
// nowhere) and passes arrows on the same way.
class GroupBox : public QGroupBox {
public:
    GroupBox(const QString& caption, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Drawn here rather than by Fusion, whose group frame reloads an image
    // file on every paint (a third of a speed button's click).
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kalkulator
