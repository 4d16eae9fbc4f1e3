/*
 * Checks placedInside() with a table of free screen areas, each with the rectangle expected for
 * the same designed window.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"
#include "ui/start_up.h"

namespace kalkulator {
namespace {

TEST(WindowPlacement, KeepsTheDesignedPlaceWhenItFitsElseLiesInsideTheFreeArea) {
    const QRect designed(296, 306, 688, 427);
    struct Case {
        const char* what;
        QRect area;
        QRect placed;
    };
    // At 1.5x the area is 853 wide, but 296 + 688 = 984, so left becomes 853 - 688 = 165 and top
    // 682 - 427 = 255. At 2x the width 640 is below 688, so the width is cut to 640 and left is 0.
    const Case cases[] = {
        {"1280 x 1024 at 1x", {0, 0, 1280, 1024}, designed},
        {"a panel on the left, still room", {64, 0, 1216, 1024}, designed},
        {"exactly the window's room", {296, 306, 688, 427}, designed},
        {"1280 x 1024 at 1.5x: too low", {0, 0, 853, 682}, {165, 255, 688, 427}},
        {"1280 x 1024 at 2x: wider than the screen", {0, 0, 640, 512}, {0, 85, 640, 427}},
        {"1280 x 800 at 2x: larger both ways", {0, 0, 640, 400}, {0, 0, 640, 400}},
        {"a panel at the top, a small screen", {0, 32, 800, 568}, {112, 173, 688, 427}},
        {"a second screen to the right", {1280, 0, 1024, 768}, {1280, 306, 688, 427}},
        {"a screen to the left, negative", {-1024, 0, 1024, 768}, {-688, 306, 688, 427}},
        {"no area known", {}, designed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = placedInside(designed, c.area);
        EXPECT_EQ(placed, c.placed);
        // An empty area can contain nothing; that case checks just that the designed place is
        // kept.
        if (!c.area.isEmpty()) {
            EXPECT_TRUE(c.area.contains(placed));
        }
    }
}

}  // namespace
}  // namespace kalkulator
