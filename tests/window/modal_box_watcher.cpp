/*
 * A 5 ms timer drives poll(), which reads an active modal message box, runs the caller's callback
 * and closes the box in one pass. It works while the opening code is still blocked in the box's
 * event loop, because that loop also delivers the timer.
 */
#include "modal_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "generous_wait.h"

namespace kalkulator::testing {

ModalBoxWatcher::ModalBoxWatcher(std::function<void(QMessageBox&)> whileOpen)
    : whileOpen_(std::move(whileOpen)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(5);
}

void ModalBoxWatcher::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || busy_ || !box->isVisible()) return;
    // If the wait, the callback or the click runs an event loop, the timer fires again; busy_
    // turns those nested calls away.
    busy_ = true;
    // Shown is not yet active: the focus moves into the box only once the
    // windowing system has activated it.
    const bool active = waitForActive(box);
    SeenBox s;
    s.active = active;
    s.text = box->text();
    s.caption = box->windowTitle();
    s.icon = box->icon();
    for (QAbstractButton* b : box->buttons()) s.buttons << b->text();
    s.modality = box->windowModality();
    s.format = box->textFormat();
    s.parent = box->parentWidget();
    seen_.push_back(s);
    if (whileOpen_) whileOpen_(*box);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->reject();
    busy_ = false;
}

}  // namespace kalkulator::testing
