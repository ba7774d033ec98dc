/*
 * Checks the drawing functions by the operations they issue instead of by pixels: a
 * RecordingCanvas keeps the calls in order, and the tests compare that list with expected pens,
 * points and texts. DrawStripGroup leaves three operations per cut, then the group's label and its
 * legend, so the index of an operation follows from its cut number. Its return value is the offset
 * to pass to the next group, and the table at the end checks that arithmetic alone through
 * NextGroupOffset.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "diagram/CoilDiagram.h"
#include "diagram/GroupOffset.h"
#include "tests/diagram/PlaceholderBackground.h"
#include "tests/support/RecordingCanvas.h"

namespace slivra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Op = CanvasOperation;

// The pen, move and line of one cut.
std::vector<Op> Cut(PenStyle pen, PixelPoint front, PixelPoint back) {
    return {Op::Pen(pen), Op::Move(front), Op::Line(back)};
}

// Joins the parts in the order given, which matters because ElementsAreArray compares position by
// position.
std::vector<Op> Concat(std::initializer_list<std::vector<Op>> parts) {
    std::vector<Op> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(CoilDiagram, WorkedExampleDrawsDottedCutsThenASolidOneThenLabelAndLegend) {
    RecordingCanvas canvas;
    // The strip width goes in twice, as the number 10 for the geometry and as the text "10" that
    // the legend quotes. The final 15 is the legend's y.
    EXPECT_EQ(DrawStripGroup(canvas, {305, 0, 10, "10", 6, " A", 15}), 60);
    // A front x is 4 plus the truncated x × 253 / 305: 10 gives 8.29 and so 12, 40 gives 33.18 and
    // so 37. Each cut is truncated from its own position, so the steps vary between 8 and 9
    // pixels.
    EXPECT_THAT(
        canvas.Operations(),
        ElementsAreArray(Concat({Cut(PenStyle::Dotted, {12, 174}, {99, 121}),
                                 Cut(PenStyle::Dotted, {20, 175}, {107, 122}),
                                 Cut(PenStyle::Dotted, {28, 176}, {115, 123}),
                                 Cut(PenStyle::Dotted, {37, 177}, {123, 124}),
                                 Cut(PenStyle::Dotted, {45, 178}, {131, 125}),
                                 Cut(PenStyle::Solid, {53, 178}, {139, 126}),
                                 {Op::Text({66, 145}, " A"), Op::Text({10, 15}, " A=10×6")}})));
}

TEST(CoilDiagram, FollowingGroupStartsAtTheReturnedOffset) {
    RecordingCanvas canvas;
    const std::int32_t next = DrawStripGroup(canvas, {305, 0, 10, "10", 6, " A", 15});
    // Both groups go onto one canvas, so the first group's 6 × 3 + 2 = 20 operations have to be
    // skipped before the second is compared.
    const std::size_t firstGroup = canvas.Operations().size();
    EXPECT_EQ(DrawStripGroup(canvas, {305, next, 20, "20", 9, " B", 30}), 240);

    const std::vector<Op> second(canvas.Operations().begin() + firstGroup,
                                 canvas.Operations().end());
    std::vector<Op> expected;
    for (int i = 1; i <= 9; ++i) {
        const Extended x = 60 + 20 * i;  // 80 to 240
        // Taking the points from FrontPoint and BackPoint makes this loop check positions and
        // pens, not the mapping itself; the literal points at the end tie one cut to fixed
        // numbers.
        const auto cut =
            Cut(i < 9 ? PenStyle::Dotted : PenStyle::Solid, FrontPoint(x, 305), BackPoint(x, 305));
        expected.insert(expected.end(), cut.begin(), cut.end());
    }
    // Halfway between the front point at 60, (53, 178), and the back point at 240, (283, 144), is
    // (168, 161); the label sits 5 pixels left of and above that.
    expected.push_back(Op::Text({163, 156}, " B"));
    expected.push_back(Op::Text({10, 30}, " B=20×9"));
    EXPECT_THAT(second, ElementsAreArray(expected));
    // The last cut of the group, at 240, written out.
    EXPECT_EQ(second[25], Op::Move({203, 193}));
    EXPECT_EQ(second[26], Op::Line({283, 144}));
}

// With a count of 1 the first cut is also the last, so no dotted pen appears.
TEST(CoilDiagram, OneStripGroupIsASingleSolidLine) {
    RecordingCanvas canvas;
    EXPECT_EQ(DrawStripGroup(canvas, {305, 0, 10, "10", 1, " C", 45}), 10);
    EXPECT_THAT(canvas.Operations(),
                ElementsAre(Op::Pen(PenStyle::Solid), Op::Move({12, 174}), Op::Line({99, 121}),
                            Op::Text(LabelPoint(0, 10, 305), " C"), Op::Text({10, 45}, " C=10×1")));
}

TEST(CoilDiagram, FractionalWidthsShiftTheNextGroupLeftByTheTruncatedFraction) {
    RecordingCanvas canvas;
    const std::int32_t next = DrawStripGroup(canvas, {305, 0, 10.5L, "10.5", 3, " A", 30});
    EXPECT_EQ(next, 31);
    // The last cut sits at 31.5, the label uses the untruncated end 31.5 as well.
    const auto& first = canvas.Operations();
    // Index 7 is the move of the third cut, 2 × 3 + 1; the label and legend follow the nine cut
    // operations at 9 and 10.
    EXPECT_EQ(first[7], Op::Move(FrontPoint(31.5L, 305)));
    EXPECT_EQ(first[9], Op::Text(LabelPoint(0, 31.5L, 305), " A"));
    EXPECT_EQ(first[10], Op::Text({10, 30}, " A=10.5×3"));

    // One strip of 1 from there cuts at 32, whose back point (116, 124) differs from that of
    // 32.5, (117, 124).
    RecordingCanvas following;
    DrawStripGroup(following, {305, next, 1, "1", 1, " B", 45});
    // 32 × 245 / 305 = 25.70 truncates to 25, plus 91 is 116; 32.5 would give 26.11 and so 117.
    EXPECT_EQ(following.Operations()[2], Op::Line({116, 124}));
}

TEST(CoilDiagram, PositionsBeyondTheCoilWidthFollowTheSameFormulas) {
    // A coil 2 carrying 60 strips of 10 on a coil 305 wide.
    RecordingCanvas canvas;
    EXPECT_EQ(DrawStripGroup(canvas, {305, 0, 10, "10", 60, " A", 30}), 600);
    const auto& ops = canvas.Operations();
    // All 60 cuts must be recorded, even those past position 305. Asserting the size first keeps
    // the fixed indices below inside the list; the last cut starts at 59 × 3 = 177.
    ASSERT_EQ(ops.size(), 60u * 3 + 2);
    EXPECT_EQ(ops[177], Op::Pen(PenStyle::Solid));
    EXPECT_EQ(ops[178], Op::Move({501, 223}));
    EXPECT_EQ(ops[179], Op::Line({572, 180}));
    EXPECT_EQ(ops[180], Op::Text(LabelPoint(0, 600, 305), " A"));
}

TEST(CoilDiagram, TitleNamesPlanAndCoilWithAnAsciiColonAtTenFifteen) {
    RecordingCanvas canvas;
    DrawCoilTitle(canvas, 1, 1);
    DrawCoilTitle(canvas, 5, 2);
    EXPECT_THAT(canvas.Operations(),
                ElementsAre(Op::Text({10, 15}, "方案1:第1卷"), Op::Text({10, 15}, "方案5:第2卷")));
}

TEST(CoilDiagram, BeginClearsTheBrushThenDrawsTheBackgroundAtTheOrigin) {
    RecordingCanvas canvas;
    const QImage background = test::PlaceholderBackground();
    // The order is part of the check: a raster canvas puts a white box behind text until its brush
    // is cleared.
    BeginCoilDiagram(canvas, background);
    EXPECT_THAT(canvas.Operations(),
                ElementsAre(Op::BrushClear(), Op::Picture({0, 0}, background)));
}

// Name becomes the test's suffix, so it must be unique in the table and hold only characters that
// GoogleTest accepts in names.
struct OffsetCase {
    const char* Name;
    std::int32_t Offset;
    Extended StripWidth;
    std::int32_t Count;
    std::int32_t Next;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.Name << ": " << c.Offset << " + " << static_cast<double>(c.StripWidth) << " x "
        << c.Count << " -> " << c.Next;
}

class NextGroupOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(NextGroupOffsetTest, AddsTheTruncatedGroupWidth) {
    const OffsetCase& c = GetParam();
    EXPECT_EQ(NextGroupOffset(c.Offset, c.StripWidth, c.Count), c.Next);
}

// From 31, adding 31.5 gives 62.5 and so 62. The wrapped result is written as -2147483647 - 1
// because 2147483648 does not fit a 32-bit int literal.
INSTANTIATE_TEST_SUITE_P(
    CoilDiagram, NextGroupOffsetTest,
    ::testing::Values(OffsetCase{"WholeWidths", 0, 10, 6, 60},
                      OffsetCase{"FromAnOffset", 60, 20, 9, 240},
                      OffsetCase{"FractionTruncated", 0, 10.5L, 3, 31},
                      OffsetCase{"FractionTruncatedAfterOffset", 31, 10.5L, 3, 62},
                      // The 32-bit offset wraps around instead of overflowing.
                      OffsetCase{"WrapsAtThirtyTwoBits", 2147483647, 1, 1, -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace slivra
