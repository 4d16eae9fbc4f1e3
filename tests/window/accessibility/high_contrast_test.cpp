// The desktop's high contrast: asked for by the theme's name, it replaces
// every designed colour, so that no control keeps text that is hard to read
// (white on #A6CAF0 in Wynik is 1.7:1, black on pure blue in "Opcje" 2.4:1).
#include <QLabel>
#include <cmath>

#include "classic_look.h"
#include "contrast_request.h"
#include "control_table.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

TEST(ContrastRequest, HighContrastThemesAreKnownByName) {
    const struct {
        const char* theme;
        bool high;
    } cases[] = {
        {"HighContrast", true}, {"HighContrastInverse", true}, {"HighContrast:dark", true},
        {"Adwaita", false},     {"Adwaita:dark", false},       {"", false},
        {nullptr, false},       {"highcontrast", false},       {"MyHighContrast", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isHighContrastTheme(c.theme), c.high) << (c.theme ? c.theme : "(unset)");
}

double luminance(const QColor& c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The text and background colours a control is painted with.
std::pair<QColor, QColor> textAndBackground(const QWidget& w, shell::Kind kind) {
    switch (kind) {
        case shell::Kind::Edit:
            return {w.palette().color(QPalette::Text), w.palette().color(QPalette::Base)};
        case shell::Kind::Button:
        case shell::Kind::SpeedButton:
            return {w.palette().color(QPalette::ButtonText), w.palette().color(QPalette::Button)};
        default: {
            // A label without a background of its own shows its parent's.
            const QWidget* painted = &w;
            while (!painted->autoFillBackground() && painted->parentWidget())
                painted = painted->parentWidget();
            return {w.palette().color(QPalette::WindowText),
                    painted->palette().color(QPalette::Window)};
        }
    }
}

class HighContrast : public WindowTest {
protected:
    void TearDown() override {
        applyClassicLook(app(), Contrast::Designed);
        WindowTest::TearDown();
    }

    // The lowest contrast of any control's text on a window built now.
    std::pair<double, std::string> lowestContrast() {
        TForm1 built(app().decimalSeparator());
        double lowest = 21;
        std::string where;
        for (const shell::Control& row : shell::controls()) {
            auto* w =
                built.findChild<QWidget*>(QString::fromLatin1(row.name.data(), row.name.size()));
            const auto [text, background] = textAndBackground(*w, row.kind);
            if (const double ratio = contrast(text, background); ratio < lowest) {
                lowest = ratio;
                where = std::string(row.name);
            }
        }
        return {lowest, where};
    }
};

TEST_F(HighContrast, EveryControlsTextIsReadable) {
    // The designed colours: Wynik's white on light blue is the lowest.
    const auto [designed, designedWhere] = lowestContrast();
    EXPECT_LT(designed, 2.0);
    EXPECT_EQ(designedWhere, "Wynik");

    applyClassicLook(app(), Contrast::High);
    const auto [high, highWhere] = lowestContrast();
    EXPECT_GE(high, 7.0) << highWhere;  // the enhanced contrast of WCAG
}

}  // namespace
}  // namespace kalkulator::testing
