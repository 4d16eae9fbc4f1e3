// The yardstick: the smallest Qt Widgets program that shows one window of
// 52 widgets (push buttons, labels, line edits), with the same first-paint
// probe as the program.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "startup_probe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(688, 427);
    for (int i = 0; i < 52; ++i) {
        const int x = 8 + (i % 4) * 170;
        const int y = 8 + (i / 4) * 32;
        QWidget* w;
        if (i % 3 == 0)
            w = new QLabel(QStringLiteral("Label %1").arg(i), &window);
        else if (i % 3 == 1)
            w = new QPushButton(QStringLiteral("Button %1").arg(i), &window);
        else
            w = new QLineEdit(&window);
        w->setGeometry(x, y, 160, 25);
    }
    kalkulator::installStartupProbe(window);
    window.show();
    return app.exec();
}
