// The program's windows open inside the screen's available area: centred
// when they fit, their top-left corner on the area when they do not (so the
// title bar and the first controls stay reachable).
#include "ScreenPlacement.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace rel::app {
namespace {

TEST(ScreenPlacement, CentresAWindowThatFitsAndKeepsALargerOneOnTheArea)
{
    QWidget probe;
    const QRect area = probe.screen()->availableGeometry();
    const struct {
        QSize size;
        bool fits;
    } cases[] = {
        {QSize(area.width() / 2, area.height() / 3), true},
        {QSize(area.width() / 2, area.height() + 200), false},
        {QSize(area.width() + 300, area.height() + 300), false},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.setFixedSize(c.size);
        centreOnScreen(window);
        const QRect placed = window.frameGeometry();
        EXPECT_GE(placed.left(), area.left());
        EXPECT_GE(placed.top(), area.top());
        if (c.fits) {
            EXPECT_TRUE(area.contains(placed));
            EXPECT_LE(std::abs(placed.center().x() - area.center().x()), 1);
            EXPECT_LE(std::abs(placed.center().y() - area.center().y()), 1);
        } else {
            EXPECT_EQ(placed.top(), area.top());
        }
    }
}

// A window not yet shown is placed with the size its layout will give it,
// not Qt's default size for a window never shown.
TEST(ScreenPlacement, UsesThePreferredSizeOfAWindowNotYetShown)
{
    QWidget window;
    auto* child = new QWidget(&window);
    child->setMinimumSize(300, 200);
    window.setMinimumSize(300, 200);
    centreOnScreen(window);
    const QRect area = window.screen()->availableGeometry();
    EXPECT_EQ(window.size(), window.sizeHint().expandedTo(window.minimumSize()));
    EXPECT_LE(std::abs(window.frameGeometry().center().x() - area.center().x()), 1);
}

} // namespace
} // namespace rel::app
