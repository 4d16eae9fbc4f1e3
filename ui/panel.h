#pragma once

#include <QFrame>

namespace kalkulator {

// A panel: face colour, a raised bevel one pixel wide, and its caption drawn
// centred horizontally and vertically in its own font. It takes the focus
// only by the arrow keys of a sibling, and passes arrows on the same way.
class Panel : public QFrame {
public:
    Panel(const QString& caption, QWidget* parent);
    const QString& caption() const { return caption_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

}  // namespace kalkulator
