#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace kalkulator::testing {

// What a watched message box showed.
struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // button texts, in the box's order
    Qt::WindowModality modality = Qt::NonModal;
    Qt::TextFormat format = Qt::AutoText;  // the message is never read as markup
    QWidget* parent = nullptr;
    bool active = false;  // became the active window before it was read
};

// Watches for modal message boxes while it lives: each one, once active, is
// recorded, then `whileOpen` runs with the box still open, then its OK button
// is clicked.
class ModalBoxWatcher {
public:
    explicit ModalBoxWatcher(std::function<void(QMessageBox&)> whileOpen = {});
    const std::vector<SeenBox>& seen() const { return seen_; }

private:
    void poll();
    std::function<void(QMessageBox&)> whileOpen_;
    std::vector<SeenBox> seen_;
    QTimer timer_;
    bool busy_ = false;
};

}  // namespace kalkulator::testing
