// A raster canvas leaves out cut lines that cannot change its picture; the picture must be
// the one that drawing every cut gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "calc/CalcClick.h"
#include "calc/number/Arithmetic.h"
#include "calc/number/Errors.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/WindowState.h"
#include "diagram/CoilDiagram.h"
#include "diagram/RasterCanvas.h"
#include "diagram/RasterCoilImage.h"
#include "diagram/SheetQuad.h"
#include "tests/diagram/PlaceholderBackground.h"
#include "tests/support/CaseName.h"

namespace slivra {
namespace {

const QSize kViewSize(424, 198);
constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// A raster canvas on which every line counts, so a drawing draws every cut.
class EveryLineCanvas : public RasterCanvas {
  public:
    using RasterCanvas::RasterCanvas;
    std::optional<std::int32_t> VisiblePictureWidth() const override { return std::nullopt; }
};

struct GroupCase {
    std::int32_t CoilWidth;
    std::int32_t Offset;
    Extended StripWidth;
    std::int32_t Count;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << "W=" << c.CoilWidth << " o=" << c.Offset << " w=" << static_cast<double>(c.StripWidth)
        << " n=" << c.Count;
}

std::int32_t DrawGroup(Canvas& canvas, const GroupCase& c) {
    BeginCoilDiagram(canvas, test::PlaceholderBackground());
    return DrawStripGroup(canvas, {c.CoilWidth, c.Offset, c.StripWidth, "w", c.Count, " A", 15});
}

class ShortcutMatchesEveryCut : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ShortcutMatchesEveryCut, SamePictureAndNextOffset) {
    RasterCanvas shortcut(kViewSize);
    EveryLineCanvas every(kViewSize);
    EXPECT_EQ(DrawGroup(shortcut, GetParam()), DrawGroup(every, GetParam()));
    EXPECT_TRUE(shortcut.Image() == every.Image());
}

INSTANTIATE_TEST_SUITE_P(
    SmallAndMediumGroups, ShortcutMatchesEveryCut,
    ::testing::Values(GroupCase{305, 0, 10, 6}, GroupCase{305, 0, 10.5L, 3},
                      GroupCase{305, 60, 20, 9}, GroupCase{305, 0, 1, 1},
                      GroupCase{305, 0, 400, 5},              // beyond W from the first cut
                      GroupCase{305, 0, 0.3L, 3000},          // runs off the right side
                      GroupCase{305, 0, 0.01L, 50000},        // long runs of equal lines
                      GroupCase{305, 0, 0, 1000},             // one line again and again
                      GroupCase{305, 120, -0.5L, 2000},       // off the left side
                      GroupCase{305, 300, -0.007L, 40000},    // w < 0, long runs
                      GroupCase{305, -100, 0.05L, 30000},     // w > 0 from left of the picture
                      GroupCase{305, 2000, -0.1L, 30000},     // w < 0 from right of the picture
                      GroupCase{305, -20000, 0.5L, 60000},    // from far left, then across it
                      GroupCase{305, 20000, -0.5L, 60000},    // from far right, then across it
                      GroupCase{7, 0, 0.001L, 40000},         // a narrow coil: big steps
                      GroupCase{305, 0, 1e-9L, 40000},        // all cuts one line
                      GroupCase{305, 5, 0.6180339887L, 800},  // fractional, every cut differs
                      GroupCase{1, 0, 2000000000, 4},         // coordinates wrap in 32 bits
                      GroupCase{305, 0, 1e8L, 2000},          // beyond, then wrapping
                      GroupCase{305, 0, -1e8L, 2000},
                      // a negative coil width (a table file may hold one): the cuts move left
                      GroupCase{-305, 0, 10, 6}, GroupCase{-1, 0, 1, 3000},
                      GroupCase{-305, 0, 0.01L, 50000}, GroupCase{-305, -300, 0.007L, 40000},
                      GroupCase{-305, 200, -0.05L, 30000}, GroupCase{-7, 0, 0.001L, 40000},
                      GroupCase{-305, -20000, 0.5L, 60000}),
    test::NamedBy([](const GroupCase& c) {
        return std::to_string(c.Count) + " of " + test::NumberText(c.StripWidth) + " from " +
               std::to_string(c.Offset) + " on " + std::to_string(c.CoilWidth);
    }));

// The picture of drawing every cut, drawn cheaply for any count: a cut's line depends only on
// its truncated steps, which change where x × run / W crosses an integer. Every cut index
// within three of such a crossing is drawn, in order, on a canvas that draws every line;
// consecutive cuts with equal steps draw the same line, so the cuts between them are left out.
QImage ReferencePicture(const GroupCase& c) {
    EveryLineCanvas canvas(kViewSize);
    BeginCoilDiagram(canvas, test::PlaceholderBackground());
    const auto x = [&](std::int64_t i) { return c.StripWidth * i + c.Offset; };
    std::set<std::int64_t> cuts{1, c.Count};
    const Extended reach = 4.0L * std::abs(c.CoilWidth);
    const Extended low = std::max<Extended>(std::min(x(1), x(c.Count)), -reach);
    const Extended high = std::min<Extended>(std::max(x(1), x(c.Count)), reach);
    for (const std::int32_t run : {253, 25, 245, 30}) {
        if (c.StripWidth == 0) {
            break;  // every cut is at the offset
        }
        const Extended first = low * run / c.CoilWidth;
        const Extended last = high * run / c.CoilWidth;
        for (auto k = static_cast<std::int64_t>(std::floor(std::min(first, last)));
             k <= static_cast<std::int64_t>(std::ceil(std::max(first, last))); ++k) {
            const auto near = static_cast<std::int64_t>(
                (Extended(k) * c.CoilWidth / run - c.Offset) / c.StripWidth);
            for (std::int64_t i = near - 3; i <= near + 3; ++i) {
                if (i >= 1 && i <= c.Count) {
                    cuts.insert(i);
                }
            }
        }
    }
    std::optional<CutSteps> previous;
    for (const std::int64_t i : cuts) {
        const CutSteps steps = CutStepsAt(x(i), c.CoilWidth);
        if (i < c.Count && previous == steps) {
            continue;
        }
        previous = steps;
        canvas.SetPenStyle(i < c.Count ? PenStyle::Dotted : PenStyle::Solid);
        canvas.MoveTo(FrontPoint(x(i), c.CoilWidth));
        canvas.LineTo(BackPoint(x(i), c.CoilWidth));
    }
    const Extended groupEnd = Add(c.Offset, Mul(c.StripWidth, c.Count));
    canvas.TextOut(LabelPoint(c.Offset, groupEnd, c.CoilWidth), " A");
    canvas.TextOut({10, 15}, " A=w×" + std::to_string(c.Count));
    return canvas.Image();
}

class HugeCountMatchesReference : public ::testing::TestWithParam<GroupCase> {};

TEST_P(HugeCountMatchesReference, SamePicture) {
    RasterCanvas canvas(kViewSize);
    DrawGroup(canvas, GetParam());
    EXPECT_TRUE(canvas.Image() == ReferencePicture(GetParam()));
}

// The reference itself, where drawing every cut is feasible.
TEST(HugeCountReference, EqualsDrawingEveryCut) {
    for (const GroupCase& c : {GroupCase{305, 0, 0.01L, 50000}, GroupCase{305, 300, -0.007L, 40000},
                               GroupCase{305, 0, 0.3L, 3000}, GroupCase{-305, 0, 0.01L, 50000}}) {
        EveryLineCanvas every(kViewSize);
        DrawGroup(every, c);
        EXPECT_TRUE(every.Image() == ReferencePicture(c)) << ::testing::PrintToString(c);
    }
}

INSTANTIATE_TEST_SUITE_P(CountsUpToTheLimit, HugeCountMatchesReference,
                         ::testing::Values(GroupCase{305, 0, 0.00001L, kMaxCount},
                                           GroupCase{305, 0, 1e-9L, kMaxCount},
                                           GroupCase{305, 37, 0.0001L, kMaxCount},
                                           GroupCase{305, 400, -0.00001L, kMaxCount},
                                           GroupCase{305, 0, 0, kMaxCount},
                                           GroupCase{305, 100, 0.0000001L, 123456789},
                                           GroupCase{305, -1000000, 0.001L, kMaxCount},
                                           GroupCase{-305, 0, 0.00001L, kMaxCount}),
                         test::NamedBy([](const GroupCase& c) {
                             return std::to_string(c.Count) + " of " +
                                    test::NumberText(c.StripWidth) + " from " +
                                    std::to_string(c.Offset) + " on " + std::to_string(c.CoilWidth);
                         }));

// A canvas of the view's width that only counts the lines drawn on it.
class LineCountingCanvas : public Canvas {
  public:
    void DrawPicture(PixelPoint, const QImage&) override {}
    void SetPenStyle(PenStyle) override {}
    void MoveTo(PixelPoint) override {}
    void LineTo(PixelPoint) override { ++Lines; }
    void TextOut(PixelPoint, const std::string&) override {}
    void SetBrushClear() override {}
    std::optional<std::int32_t> VisiblePictureWidth() const override { return kViewSize.width(); }
    std::int64_t Lines = 0;
};

// A table file with a negative master width gives groups of a million strips, and a group
// after one of billions of strips starts where the offset wrapped, far left of the picture;
// only the lines that can show are drawn (and so recorded for the cutting sheet), whatever
// the width's sign.
TEST(HugeCount, GroupsFarOffThePictureDrawOnlyVisibleLines) {
    for (const GroupCase& c :
         {GroupCase{-1, 0, 1, 1073742}, GroupCase{-1, 7, 10, 1000000},
          GroupCase{-1305, 0, 0.5L, 2000000}, GroupCase{1000000, -100000000, 0.1L, kMaxCount},
          GroupCase{1000000, 100000000, -0.1L, kMaxCount},
          GroupCase{-1000000, -100000000, 0.1L, kMaxCount},
          // coordinates leave 32 bits after 8.5 million cuts
          GroupCase{-1, 0, 1, 107374183}, GroupCase{1, 0, 1, 200000000}}) {
        LineCountingCanvas canvas;
        DrawStripGroup(canvas, {c.CoilWidth, c.Offset, c.StripWidth, "w", c.Count, " A", 15});
        EXPECT_LT(canvas.Lines, 6000) << ::testing::PrintToString(c);
    }
}

TEST(HugeCount, NextOffsetIsTheTruncatedGroupWidth) {
    RasterCanvas canvas(kViewSize);
    EXPECT_EQ(DrawGroup(canvas, {305, 0, 0.00001L, kMaxCount}), 21474);
}

TEST(HugeCount, CutsThatWrapOrFaultAreDrawnAsByTheFullLoop) {
    // Every x × 253 / W leaves 32 bits, so the wrapped cuts are drawn one by one, until the
    // 64-bit range is left at i = 37, where the drawing faults.
    const GroupCase c{1, 0, 1e15L, kMaxCount};
    RasterCanvas shortcut(kViewSize);
    EveryLineCanvas every(kViewSize);
    EXPECT_THROW(DrawGroup(shortcut, c), EInvalidOp);
    EXPECT_THROW(DrawGroup(every, c), EInvalidOp);
    EXPECT_TRUE(shortcut.Image() == every.Image());
}

TEST(RasterCanvasLines, DrawingALineAgainChangesNothing) {
    for (const bool brushClear : {true, false}) {
        for (const PenStyle style : {PenStyle::Dotted, PenStyle::Solid}) {
            RasterCanvas once(kViewSize);
            RasterCanvas twice(kViewSize);
            for (RasterCanvas* canvas : {&once, &twice}) {
                if (brushClear) {
                    canvas->SetBrushClear();
                }
                canvas->DrawPicture({0, 0}, test::PlaceholderBackground());
                canvas->SetPenStyle(style);
            }
            once.MoveTo({12, 174});
            once.LineTo({99, 121});
            for (int k = 0; k < 2; ++k) {
                twice.MoveTo({12, 174});
                twice.LineTo({99, 121});
            }
            EXPECT_TRUE(once.Image() == twice.Image()) << brushClear;
        }
    }
}

TEST(CalcClickDrawing, SingleCoilOfTinyStripsFinishes) {
    std::vector<RasterCoilImage> images(10,
                                        RasterCoilImage(kViewSize, test::PlaceholderBackground()));
    WindowState state;
    for (std::size_t k = 0; k < images.size(); ++k) {
        state.BindImage(DiagramImageNames()[k], images[k]);
    }
    state.SetEditWeightText("510");
    state.SetEditWidthText("305");
    state.SetCellText(1, 1, "0.00001");
    state.SetCellText(2, 1, "500");  // about 30 million strips, 299 of the 305 wide
    Button_CalcClick(state);
    EXPECT_EQ(state.MemoText().rfind("共1卷", 0), 0u) << state.MemoText();
    ASSERT_TRUE(images[0].HasPicture());
    RasterCanvas backgroundOnly(kViewSize);
    BeginCoilDiagram(backgroundOnly, test::PlaceholderBackground());
    EXPECT_FALSE(images[0].Picture() == backgroundOnly.Image());
}

}  // namespace
}  // namespace slivra
