#include "error_report.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <utility>

#include "errors.h"
#include "report_text.h"

namespace kalkulator {
namespace {

std::exception_ptr parked;

void cancelMouseCapture() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            if (button->isDown()) button->setDown(false);
}

}  // namespace

void showErrorReport(const QString& title, std::u16string_view message) {
    cancelMouseCapture();
    const std::u16string text = calc::reportText(message);
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focused = active ? active->focusWidget() : nullptr;

    QMessageBox box(QMessageBox::Critical, title,
                    QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())),
                    QMessageBox::Ok, active);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setLayoutDirection(Qt::LeftToRight);
    box.exec();

    if (active) {
        active->activateWindow();
        if (focused) focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}

std::u16string errorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const calc::Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what()).toStdU16String();
    } catch (...) {
        return {};
    }
}

void parkEscapedError(std::exception_ptr error) {
    if (!parked) parked = std::move(error);
}

std::exception_ptr takeEscapedError() { return std::exchange(parked, nullptr); }

}  // namespace kalkulator
