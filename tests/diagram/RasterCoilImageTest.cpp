/*
 * Draws coil diagrams into real images and judges them by their pixels, counting dark ones along a
 * cut or inside a rectangle and comparing single ones with the background's colours.
 * RasterCoilImage creates its canvas at the first drawing, with the view size set by then, and
 * keeps it until ClearPicture. The later tests drive RasterCanvas directly to check its brush
 * state, its clipping and its default font.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <cstdlib>

#include "diagram/RasterCoilImage.h"
#include "diagram/SheetQuad.h"
#include "tests/diagram/PlaceholderBackground.h"

namespace slivra {
namespace {

// Against the 400 × 200 background this leaves 24 white columns at the right and cuts off the
// bottom two rows.
const QSize kViewSize(424, 198);

// The limit separates black ink from the placeholder's ground, grey 150, and its sheet, grey 200.
// The red bottom rows come to 68 and would count as dark, so dark counts suit only areas without
// them.
bool IsDark(QRgb pixel) { return qGray(pixel) < 80; }

// The pixel of the line from a to b (x-major) in column x, allowing one row either side for
// the rasteriser's rounding: is any of them dark?
bool DarkNearLine(const QImage& image, PixelPoint a, PixelPoint b, int x) {
    // Integer interpolation, which needs different x values at the two ends or it divides by zero.
    // For (53, 178) to (139, 126), column 96 gives 178 - 52 × 43 / 86 = 152.
    const int y = a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
    for (int dy = -1; dy <= 1; ++dy) {
        if (IsDark(image.pixel(x, y + dy))) {
            return true;
        }
    }
    return false;
}

// Both ends count, so an unbroken line scores b.X - a.X + 1. The point a must be the left one;
// otherwise the loop never runs and the result is 0.
int DarkColumnsAlongLine(const QImage& image, PixelPoint a, PixelPoint b) {
    int dark = 0;
    for (int x = a.X; x <= b.X; ++x) {
        dark += DarkNearLine(image, a, b, x) ? 1 : 0;
    }
    return dark;
}

// QRect's bottom() and right() are the last row and column inside it, hence the inclusive loops:
// QRect(0, 15, 10, 13) covers columns 0 to 9 and rows 15 to 27. The area must lie within the
// image.
int DarkPixelsIn(const QImage& image, QRect area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += IsDark(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return dark;
}

// Each test gets a fresh fixture, so its image starts without a canvas.
class RasterCoilImageTest : public ::testing::Test {
  protected:
    RasterCoilImage m_image{kViewSize, test::PlaceholderBackground()};
};

TEST_F(RasterCoilImageTest, HoldsNoPictureUntilTheFirstDrawingAndNoneAfterClearing) {
    EXPECT_FALSE(m_image.HasPicture());
    EXPECT_TRUE(m_image.Picture().isNull());
    m_image.DrawCoilTitle(1, 1);  // any drawing creates the canvas, not only BeginCoilDiagram
    EXPECT_TRUE(m_image.HasPicture());
    EXPECT_EQ(m_image.Picture().size(), kViewSize);
    // The title alone brings no background with it: away from the text the new canvas is plain
    // white.
    EXPECT_EQ(m_image.Picture().pixel(300, 100), qRgb(255, 255, 255));
    m_image.ClearPicture();
    EXPECT_FALSE(m_image.HasPicture());
    EXPECT_TRUE(m_image.Picture().isNull());
}

TEST_F(RasterCoilImageTest, CanvasTakesTheViewSizeAtTheFirstDrawing) {
    // Replaces the size given to the constructor, which still has an effect because nothing has
    // been drawn yet.
    m_image.SetViewSize(QSize(500, 300));
    m_image.BeginCoilDiagram();
    m_image.SetViewSize(QSize(100, 100));  // later sizes leave the canvas as it is
    m_image.DrawCoilTitle(1, 2);
    const QImage& picture = m_image.Picture();
    ASSERT_EQ(picture.size(), QSize(500, 300));
    // The background stays unscaled at the top-left of the larger white canvas.
    EXPECT_EQ(picture.pixel(399, 199), test::kPlaceholderBottomRows.rgb());
    EXPECT_EQ(picture.pixel(400, 100), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(200, 200), qRgb(255, 255, 255));

    // Clearing drops the canvas, so the next drawing picks up the 100 × 100 that was ignored
    // above.
    m_image.ClearPicture();
    m_image.BeginCoilDiagram();
    EXPECT_EQ(m_image.Picture().size(), QSize(100, 100));
}

TEST_F(RasterCoilImageTest, BackgroundFillsTheCanvasUnscaledWithAWhiteBandAtTheRight) {
    m_image.BeginCoilDiagram();
    const QImage& picture = m_image.Picture();
    ASSERT_EQ(picture.size(), kViewSize);
    EXPECT_EQ(picture.pixel(0, 0), test::kPlaceholderGround.rgb());
    // The last background column on the last canvas row. Stretching the picture to the canvas
    // would move this edge and fill the white band.
    EXPECT_EQ(picture.pixel(399, 197), test::kPlaceholderGround.rgb());
    EXPECT_EQ(picture.pixel(150, 160), test::kPlaceholderSheet.rgb());
    // Rows 198 and 199 of the picture fall off the 198-row canvas: no red anywhere.
    EXPECT_EQ(picture.pixel(100, 197), test::kPlaceholderGround.rgb());
    for (int x = 400; x < 424; ++x) {
        for (int y = 0; y < 198; ++y) {
            // An assertion, not an expectation, so that a wrong band stops at its first pixel
            // instead of reporting up to 24 × 198 = 4752 failures.
            ASSERT_EQ(picture.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
        }
    }
}

TEST_F(RasterCoilImageTest, RenderedCoilShowsCutsOverTheSheet) {
    m_image.BeginCoilDiagram();
    EXPECT_EQ(m_image.DrawStripGroup({305, 0, 10, "10", 6, " A", 15}), 60);
    const QImage& picture = m_image.Picture();

    // The solid last cut, (53, 178) to (139, 126), is dark all along.
    const PixelPoint solidFront{53, 178};
    const PixelPoint solidBack{139, 126};
    EXPECT_EQ(DarkColumnsAlongLine(picture, solidFront, solidBack), 139 - 53 + 1);
    // The dotted cuts leave gaps where the sheet shows through the clear brush.
    const PixelPoint dottedFront{12, 174};
    const PixelPoint dottedBack{99, 121};
    const int dotted = DarkColumnsAlongLine(picture, dottedFront, dottedBack);
    // The dotted line spans 88 columns. The loose bounds, more than 10 and fewer than 78 dark,
    // require both dots and gaps without fixing the exact dash pattern.
    EXPECT_GT(dotted, 10);
    EXPECT_LT(dotted, 99 - 12 + 1 - 10);
    bool sheetInAGap = false;
    for (int x = dottedFront.X; x <= dottedBack.X && !sheetInAGap; ++x) {
        const int y = dottedFront.Y + (dottedBack.Y - dottedFront.Y) * (x - dottedFront.X) /
                                          (dottedBack.X - dottedFront.X);
        // Reads only the interpolated row, without the one-row allowance of DarkNearLine. A single
        // pixel in exactly the sheet's colour is enough and ends the search.
        sheetInAGap = picture.pixel(x, y) == test::kPlaceholderSheet.rgb();
    }
    EXPECT_TRUE(sheetInAGap);
    // Between cuts the sheet keeps the background's colour.
    EXPECT_EQ(picture.pixel(200, 170), test::kPlaceholderSheet.rgb());
}

// JPEG compression shifts colours slightly, so each channel may differ by up to 12: a red of 85
// accepts 73 to 97.
bool Near(QRgb pixel, QColor colour) {
    return std::abs(qRed(pixel) - colour.red()) <= 12 &&
           std::abs(qGreen(pixel) - colour.green()) <= 12 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 12;
}

TEST(RasterCoilImage, CutsOnTheArtworkRunOverItsSheet) {
    const QImage artwork(QStringLiteral(SLIVRA_ASSETS_DIR "/background.jpg"));
    // An image that fails to load is null and has size 0 × 0, so this stops the test before any
    // pixel is judged.
    ASSERT_EQ(artwork.size(), QSize(400, 200));
    RasterCoilImage image(kViewSize, artwork);
    image.BeginCoilDiagram();
    image.DrawStripGroup({305, 0, 10, "10", 6, " A", 15});
    const QImage& picture = image.Picture();

    EXPECT_TRUE(Near(picture.pixel(200, 170), QColor(197, 201, 204)));  // the light-grey sheet
    EXPECT_TRUE(Near(picture.pixel(20, 20), QColor(85, 173, 221)));     // the light-blue ground
    EXPECT_EQ(DarkColumnsAlongLine(picture, {53, 178}, {139, 126}), 139 - 53 + 1);
    // Compared exactly, since this column lies beyond the artwork and shows the canvas's own
    // white.
    EXPECT_EQ(picture.pixel(410, 100), qRgb(255, 255, 255));
}

TEST_F(RasterCoilImageTest, TextIsPlacedByItsTopLeftCornerWithoutABackgroundBox) {
    m_image.BeginCoilDiagram();
    m_image.DrawCoilTitle(1, 1);
    const QImage& picture = m_image.Picture();
    // Glyphs below and right of (10, 15), within one line of 11-pixel text; nothing above.
    EXPECT_GT(DarkPixelsIn(picture, QRect(10, 15, 80, 13)), 20);
    // Together with the next check this fixes the anchor as the top-left corner: text placed by
    // its baseline would put glyphs into rows 0 to 14.
    EXPECT_EQ(DarkPixelsIn(picture, QRect(0, 0, 120, 15)), 0);
    EXPECT_EQ(DarkPixelsIn(picture, QRect(0, 15, 10, 13)), 0);
    // Clear brush: the ground shows between the glyphs.
    EXPECT_EQ(picture.pixel(10, 15), test::kPlaceholderGround.rgb());
}

TEST(RasterCanvas, BeforeTheBrushIsClearedTextGetsAWhiteBox) {
    RasterCanvas canvas(kViewSize);
    canvas.DrawPicture({0, 0}, test::PlaceholderBackground());
    canvas.TextOut({10, 15}, " A");  // the leading blank shows the box
    // The pixel lies one right and two below the text's corner, inside the blank's cell, so it
    // shows what is behind the text and not a glyph.
    EXPECT_EQ(canvas.Image().pixel(11, 17), qRgb(255, 255, 255));
    // Clearing affects the text drawn from here on; the second sample has the same distance from
    // its own corner.
    canvas.SetBrushClear();
    canvas.TextOut({10, 60}, " A");
    EXPECT_EQ(canvas.Image().pixel(11, 62), test::kPlaceholderGround.rgb());
}

TEST(RasterCanvas, LinesFarOutsideTheCanvasAreClipped) {
    RasterCanvas canvas(kViewSize);
    // From the lowest to the highest 32-bit value, the horizontal distance is 2^32 - 1 and no
    // longer fits 32 bits itself.
    canvas.MoveTo({-2147483647 - 1, 100});
    canvas.LineTo({2147483647, 100});
    // This line stays right of the canvas but crosses its rows, passing y = 100 at x = 6400, so a
    // mistake in clipping by x could leave marks.
    canvas.MoveTo({5000, 5000});
    canvas.LineTo({9000, -9000});
    canvas.TextOut({2147483600, 2147483600}, "方案1:第1卷");
    // One dark pixel in each of the 424 columns shows that the long line reaches from edge to
    // edge.
    EXPECT_EQ(DarkPixelsIn(canvas.Image(), QRect(0, 100, 424, 1)), 424);
    EXPECT_EQ(DarkPixelsIn(canvas.Image(), QRect(0, 0, 424, 99)), 0);
}

TEST(RasterCanvas, DefaultFontIsElevenPixelsAndHasGlyphsForTheTitles) {
    const QFont font = RasterCanvas::DefaultFont();
    EXPECT_EQ(font.pixelSize(), 11);
    // This is the family asked for, which need not be installed; the glyph runs below tell which
    // fonts really supply the characters.
    EXPECT_EQ(font.families().front(), QStringLiteral("MS Sans Serif"));

    QTextLayout layout(QStringLiteral("方案5:第2卷 A=10×6"), font);
    // The layout yields glyph runs only after a line has been created between beginLayout and
    // endLayout.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Without any run the loops below would pass without checking anything. Several runs are
    // normal, as Qt splits the text where it falls back to another font.
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& run : runs) {
        for (const quint32 glyph : run.glyphIndexes()) {
            EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString();  // 0: no glyph
        }
    }
}

}  // namespace
}  // namespace slivra
