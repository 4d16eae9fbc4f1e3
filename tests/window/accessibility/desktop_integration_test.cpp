// How the program presents itself to the desktop: its launcher's name, a
// sharp icon at every size, fractional scales used as they are.
#include <QGuiApplication>
#include <QIcon>

#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

TEST(DesktopIntegration, NamesItsDesktopFileForWaylandToMatchTheLauncher) {
    EXPECT_EQ(QGuiApplication::desktopFileName(),
              QStringLiteral("io.github.kalkulator.Kalkulator"));
}

TEST(DesktopIntegration, KeepsFractionalScaleFactors) {
    EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(),
              Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

TEST(DesktopIntegration, TheIconHasTheDesignedSizeAndTheIconSetsOthers) {
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (int side : {16, 22, 24, 32, 48, 64}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(sizes.contains(QSize(side, side)));
    }
    // The designed 32 x 32 is drawn as it is, not scaled from another size.
    const auto premultiplied = [](const QImage& i) {
        return i.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage designed = premultiplied(QImage(QStringLiteral(":/MAINICON")));
    ASSERT_EQ(designed.size(), QSize(32, 32));
    EXPECT_EQ(premultiplied(QApplication::windowIcon().pixmap(QSize(32, 32)).toImage()), designed);
}

}  // namespace
}  // namespace kalkulator::testing
