#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "application.h"
#include "generous_wait.h"
#include "main_window.h"
#include "qt_printers.h"
#include "qt_text.h"

namespace kalkulator::testing {

inline Application& app() { return *static_cast<Application*>(QCoreApplication::instance()); }

inline QString q(std::u16string_view s) { return toQString(s); }

// A fresh Form1, shown and active, reading a comma as the decimal separator.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        app().decimalSeparator().setSource([] { return u','; });
        app().decimalSeparator().reread();
        form = std::make_unique<TForm1>(app().decimalSeparator());
        form->show();
        ASSERT_TRUE(waitForActive(form.get()));
    }
    void TearDown() override { form.reset(); }

    template <class T = QWidget>
    T* control(const QString& name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* edit(const QString& name) const { return control<QLineEdit>(name); }
    QString wynik() const { return edit(QStringLiteral("Wynik"))->text(); }

    void setOperands(const QString& a, const QString& b = {}, const QString& c = {}) const {
        edit(QStringLiteral("Skladnik1"))->setText(a);
        edit(QStringLiteral("Skladnik2"))->setText(b);
        edit(QStringLiteral("Skladnik3"))->setText(c);
    }
    // A left click at the control's centre, delivered through the window as
    // the windowing system would (focus, grabs and modality apply).
    void clickThroughWindow(const QString& name) const {
        QWidget* w = control(name);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          w->mapTo(form.get(), w->rect().center()));
    }
    // A key typed to whichever control has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) const {
        QTest::keyClick(form->windowHandle(), k, mods);
    }
    QString focusName() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("<none>");
    }

    std::unique_ptr<TForm1> form;
};

}  // namespace kalkulator::testing
