/*
 * Gives the application its style, palette and font in one call and remembers which contrast was
 * chosen. The palette comes from one of two builders, and the font from the description of Form1.
 * Code that builds controls later asks currentContrast(), so the look has to be applied first.
 */
#include "classic_look.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

#include "control_table.h"
#include "qt_colour.h"
#include "qt_text.h"

namespace kalkulator {
namespace {

QPalette classicPalette() {
    const QColor face = toQColor(shell::Colour::clBtnFace);
    const QColor text = toQColor(shell::Colour::clWindowText);
    // The constructor derives a full palette from the face colour; the calls below then replace
    // single roles. Without a colour group, setColor acts on active, inactive and disabled alike,
    // so these roles look the same in all three.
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

// GNOME's high contrast: black on white, a dark blue selection.
QPalette highContrastPalette() {
    const QColor black(0, 0, 0), white(0xFF, 0xFF, 0xFF);
    QPalette p(white);
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase,
          QPalette::ToolTipBase, QPalette::Light, QPalette::Midlight})
        p.setColor(role, white);
    // Light and Midlight are white on white here, so edges show only because Mid, Dark and Shadow
    // are black.
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
          QPalette::Mid, QPalette::Dark, QPalette::Shadow, QPalette::BrightText})
        p.setColor(role, black);
    p.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    p.setColor(QPalette::HighlightedText, white);
    return p;
}

// Written by applyClassicLook alone; until that runs, currentContrast() answers Designed.
Contrast applied = Contrast::Designed;

}  // namespace

Contrast currentContrast() { return applied; }

// Qt skips a substitute already listed for a family, so repeated calls add nothing.
void registerFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), {QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier"), {QStringLiteral("Liberation Mono")});
}

void applyClassicLook(QApplication& app, Contrast contrast) {
    registerFontSubstitutes();
    applied = contrast;
    // Fusion is built into Qt: no style plugin is looked up.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(contrast == Contrast::High ? highContrastPalette() : classicPalette());
    // The window's font for everything the application shows, the error
    // boxes included; no other face is loaded.
    const shell::Font& f = *shell::kForm1.font;
    QFont font(toQString(f.family));
    // A size in pixels, not points, keeps the text in step with the pixel layout whatever the
    // screen's logical DPI.
    font.setPixelSize(f.pixelSize);
    app.setFont(font);
}

}  // namespace kalkulator
