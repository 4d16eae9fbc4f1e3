#include "classic_look.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

#include "classic_colours.h"
#include "form_description.h"

namespace kalkulator {
namespace {

QPalette classicPalette() {
    const QColor face = classicColour(form::Colour::clBtnFace);
    const QColor text = classicColour(form::Colour::clWindowText);
    QPalette p(face);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, Qt::white);
    // Classic 3-D edges: highlight, light, shadow, dark shadow.
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, face);
    p.setColor(QPalette::Mid, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

}  // namespace

void registerFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), {QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier"), {QStringLiteral("Liberation Mono")});
}

void applyClassicLook(QApplication& app) {
    registerFontSubstitutes();
    // Fusion is built into Qt: no style plugin is looked up.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(classicPalette());
    // The window's font for everything the application shows, the error
    // boxes included; no other face is loaded.
    const form::Font& f = *form::kForm1.font;
    QFont font(QString::fromUtf8(f.family.data(), qsizetype(f.family.size())));
    font.setPixelSize(f.pixelSize);
    app.setFont(font);
}

}  // namespace kalkulator
