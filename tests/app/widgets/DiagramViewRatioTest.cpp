// A diagram view shows a picture made at a device pixel ratio at its logical size, centred.
#include <gtest/gtest.h>

#include <QImage>

#include "app/widgets/DiagramView.h"
#include "tests/diagram/PlaceholderBackground.h"

namespace slivra {
namespace {

TEST(DiagramViewRatio, PictureAtRatioTwoFillsTheViewAtItsLogicalSize) {
    DiagramView view(test::PlaceholderBackground());
    view.Place(QRect(0, 0, 424, 198));
    view.Image().SetDevicePixelRatio(2);
    view.Image().BeginCoilDiagram();
    ASSERT_EQ(view.Image().Picture().size(), QSize(848, 396));

    const QImage shown = view.grab().toImage();
    ASSERT_EQ(shown.deviceIndependentSize().toSize(), QSize(424, 198));
    const qreal ratio = shown.devicePixelRatio();
    const auto at = [&](int x, int y) { return shown.pixelColor(x * ratio, y * ratio); };
    EXPECT_EQ(at(1, 1), test::kPlaceholderGround);
    EXPECT_EQ(at(398, 196), test::kPlaceholderGround);
    EXPECT_EQ(at(200, 170), test::kPlaceholderSheet);
    EXPECT_EQ(at(420, 100), QColor(Qt::white));
}

}  // namespace
}  // namespace slivra
