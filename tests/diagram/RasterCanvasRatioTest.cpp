// Diagrams at a device pixel ratio: the same logical geometry, lines one device pixel wide,
// text at device resolution, the background scaled once.
#include <gtest/gtest.h>

#include <QImage>

#include "diagram/RasterCoilImage.h"
#include "diagram/SheetQuad.h"
#include "tests/diagram/PlaceholderBackground.h"

namespace slivra {
namespace {

const QSize kViewSize(424, 198);

bool IsDark(QRgb pixel) { return qGray(pixel) < 80; }

// The diagram of one strip group: six cuts of width 10 on a coil of 305, the title and legend.
QImage Diagram(qreal ratio) {
    RasterCoilImage image(kViewSize, test::PlaceholderBackground());
    image.SetDevicePixelRatio(ratio);
    image.BeginCoilDiagram();
    image.DrawCoilTitle(1, 1);
    image.DrawStripGroup({305, 0, 10, "10", 6, " A", 30});
    return image.Picture();
}

// The dark run in device column x around device row y (within the search reach): its length.
int DarkRunAround(const QImage& image, int x, int y, int reach) {
    int longest = 0;
    int run = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
        run = IsDark(image.pixel(x, y + dy)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The bounding box of the dark pixels in a logical area, in logical pixels.
QRectF DarkBox(const QImage& image, QRect logicalArea) {
    const qreal ratio = image.devicePixelRatio();
    const QRect device(QPoint(logicalArea.left() * ratio, logicalArea.top() * ratio),
                       logicalArea.size() * ratio);
    QRect box;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (IsDark(image.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return QRectF(box.topLeft() / ratio, QSizeF(box.size()) / ratio);
}

TEST(RasterCanvasRatio, PictureHasTheLogicalSizeInDevicePixels) {
    const struct {
        qreal Ratio;
        QSize Device;
    } cases[] = {{1, {424, 198}}, {1.25, {530, 248}}, {1.5, {636, 297}}, {2, {848, 396}}};
    for (const auto& c : cases) {
        const QImage picture = Diagram(c.Ratio);
        EXPECT_EQ(picture.size(), c.Device) << c.Ratio;
        EXPECT_EQ(picture.devicePixelRatio(), c.Ratio);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), kViewSize) << c.Ratio;
    }
    EXPECT_EQ(RasterCanvas(kViewSize, 0.5).Image().size(), kViewSize) << "below 1 draws as 1";
}

TEST(RasterCanvasRatio, CutLinesAreOneDevicePixelWideOnTheSameGeometry) {
    const QImage one = Diagram(1);
    const QImage two = Diagram(2);
    // The solid last cut, FrontPoint(60) = (53, 178) to BackPoint(60) = (139, 126), x-major:
    // one pixel high in each column at ratio 1, one device pixel high at ratio 2, and on the
    // doubled line.
    const PixelPoint front = FrontPoint(60, 305);
    const PixelPoint back = BackPoint(60, 305);
    ASSERT_EQ(front, (PixelPoint{53, 178}));
    for (int x = front.X + 2; x <= back.X - 2; x += 3) {
        const int y1 = front.Y + (back.Y - front.Y) * (x - front.X) / (back.X - front.X);
        EXPECT_EQ(DarkRunAround(one, x, y1, 2), 1) << "column " << x;
        const int x2 = 2 * x;
        const int y2 = 2 * front.Y + (back.Y - front.Y) * (x2 - 2 * front.X) / (back.X - front.X);
        EXPECT_EQ(DarkRunAround(two, x2, y2, 3), 1) << "device column " << x2;
    }
    // The same ends, doubled.
    EXPECT_TRUE(IsDark(two.pixel(2 * front.X, 2 * front.Y)));
    EXPECT_TRUE(IsDark(two.pixel(2 * back.X, 2 * back.Y)));
}

TEST(RasterCanvasRatio, TextAndBackgroundKeepTheirLogicalPlaces) {
    const QImage one = Diagram(1);
    for (const qreal ratio : {1.5, 2.0}) {
        const QImage scaled = Diagram(ratio);
        // The title and the legend cover the same logical boxes, to within a pixel.
        for (const QRect area : {QRect(0, 10, 120, 18), QRect(0, 28, 120, 16)}) {
            const QRectF expected = DarkBox(one, area);
            const QRectF shown = DarkBox(scaled, area);
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_NEAR(shown.left(), expected.left(), 1) << ratio;
            EXPECT_NEAR(shown.top(), expected.top(), 1) << ratio;
            EXPECT_NEAR(shown.right(), expected.right(), 1.5) << ratio;
            EXPECT_NEAR(shown.bottom(), expected.bottom(), 1.5) << ratio;
        }
        // The background, scaled once: ground, sheet and the white band right of it.
        const auto device = [&](int x, int y) { return scaled.pixel(x * ratio, y * ratio); };
        EXPECT_EQ(device(300, 40), test::kPlaceholderGround.rgb()) << ratio;
        EXPECT_EQ(device(200, 170), test::kPlaceholderSheet.rgb()) << ratio;
        EXPECT_EQ(device(410, 100), qRgb(255, 255, 255)) << ratio;
    }
}

TEST(RasterCanvasRatio, LinesFarOutsideAreClippedAtRatioTwo) {
    RasterCanvas canvas(kViewSize, 2);
    canvas.MoveTo({-2147483647 - 1, 100});
    canvas.LineTo({2147483647, 100});
    canvas.MoveTo({5000, 5000});
    canvas.LineTo({9000, -9000});
    const QImage& image = canvas.Image();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += IsDark(image.pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(dark, image.width()) << "one device row across, nothing else";
    EXPECT_TRUE(IsDark(image.pixel(image.width() / 2, 200)));
    EXPECT_EQ(canvas.VisiblePictureWidth(), 424);
}

}  // namespace
}  // namespace slivra
