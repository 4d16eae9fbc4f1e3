#include "ui/error_report.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <string_view>
#include <utility>

#include "qt_text.h"
#include "report_text.h"

namespace kalkulator {
namespace {

std::exception_ptr parked;

// The report's box. It keeps on the screen that it opens on (the box takes
// its final size only when shown, after its position was chosen, so it can
// stick out past the screen's edge), and Ctrl+C copies the whole message,
// also when the box shows it shortened.
class ErrorBox final : public QMessageBox {
public:
    ErrorBox(const QString& title, std::u16string_view message, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, title, toQString(shell::shownReport(message)),
                      QMessageBox::Ok, parent),
          message_(toQString(message)) {
        // The icon says what kind of message this is; a screen reader reads
        // an image by its name.
        for (QLabel* label : findChildren<QLabel*>())
            if (!label->pixmap().isNull()) label->setAccessibleName(QStringLiteral("Błąd"));
    }

protected:
    // Checked again whenever the box moves or changes size: its frame, and
    // with it the box's outer size, may be known only after it is shown.
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
            isVisible() && !placing_) {
            placing_ = true;
            fitTitle();
            keepOnScreen();
            placing_ = false;
        }
        return handled;
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event != QKeySequence::Copy) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        // Qt's own box copies nothing here. Laid out as the standard message
        // box's copy: caption, message, buttons.
        const QString rule = QStringLiteral("---------------------------\n");
        QString copied = rule + windowTitle() + u'\n' + rule + message_ + u'\n' + rule;
        for (const QAbstractButton* b : buttons()) copied += b->text() + QStringLiteral("   ");
        copied += u'\n' + rule;
        QGuiApplication::clipboard()->setText(copied);
    }

private:
    // A title bar the program draws itself (Qt's own decoration, on Wayland
    // desktops that leave it to the program) centres the title over the box
    // and clips it to the space between the icon on the left and three
    // buttons on the right; Qt sizes a box for 50 pixels beside its title,
    // so a short message cut the title ("kalkulato"). The box is at least as
    // wide as the title with the buttons' room on either side, measured in
    // the application's font and in the 14-pixel one that decoration uses.
    void fitTitle() {
        constexpr int kTitleBarRoom = 80;  // three 18-pixel buttons, their gaps, the edge
        QFont decorationFont = font();
        decorationFont.setPixelSize(14);
        const QString title = windowTitle();
        const int titleWidth = std::max(fontMetrics().horizontalAdvance(title),
                                        QFontMetrics(decorationFont).horizontalAdvance(title));
        if (title.isEmpty() || width() >= titleWidth + 2 * kTitleBarRoom) return;
        const int w = titleWidth + 2 * kTitleBarRoom;
        setFixedSize(w,
                     layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : height());
    }

    void keepOnScreen() {
        const QScreen* s = screen();
        if (!s) return;
        const QRect area = s->availableGeometry();
        // On a small screen the box lets an unbreakable line make it as wide
        // as the whole screen, without its frame.
        const int frameWidth = frameGeometry().width() - width();
        if (width() + frameWidth > area.width()) {
            const int w = area.width() - frameWidth;
            setFixedSize(
                w, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : height());
        }
        const QRect frame = frameGeometry();
        const int x = std::clamp(frame.x(), area.left(),
                                 std::max(area.left(), area.right() + 1 - frame.width()));
        const int y = std::clamp(frame.y(), area.top(),
                                 std::max(area.top(), area.bottom() + 1 - frame.height()));
        if (x != frame.x() || y != frame.y()) move(x, y);
    }

    QString message_;
    bool placing_ = false;
};

void cancelMouseCapture() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            if (button->isDown()) button->setDown(false);
}

}  // namespace

void showErrorReport(const QString& title, std::u16string_view message) {
    cancelMouseCapture();
    const std::u16string text = shell::reportText(message);
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focused = active ? active->focusWidget() : nullptr;

    ErrorBox box(title, text, active);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setLayoutDirection(Qt::LeftToRight);
    box.exec();

    if (active) {
        active->activateWindow();
        if (focused) focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void parkEscapedError(std::exception_ptr error) {
    if (!parked) parked = std::move(error);
}

std::exception_ptr takeEscapedError() { return std::exchange(parked, nullptr); }

}  // namespace kalkulator
