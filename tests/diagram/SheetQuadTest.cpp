#include <gtest/gtest.h>

#include <ostream>

#include "calc/number/Errors.h"
#include "diagram/SheetQuad.h"

namespace slivra {

void PrintTo(const PixelPoint& point, std::ostream* out) {
    *out << "(" << point.X << ", " << point.Y << ")";
}

namespace {

struct CutCase {
    const char* Name;
    Extended X;
    std::int32_t CoilWidth;
    PixelPoint Front;
    PixelPoint Back;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.Name << ": x " << static_cast<double>(c.X) << " on " << c.CoilWidth;
}

class CutPointTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutPointTest, MapsThePositionOntoBothEdges) {
    const CutCase& c = GetParam();
    EXPECT_EQ(FrontPoint(c.X, c.CoilWidth), c.Front);
    EXPECT_EQ(BackPoint(c.X, c.CoilWidth), c.Back);
}

INSTANTIATE_TEST_SUITE_P(
    SheetQuad, CutPointTest,
    ::testing::Values(
        // The worked example's six cuts on a coil 305 wide.
        CutCase{"At10", 10, 305, {12, 174}, {99, 121}},
        CutCase{"At20", 20, 305, {20, 175}, {107, 122}},
        CutCase{"At30", 30, 305, {28, 176}, {115, 123}},
        CutCase{"At40", 40, 305, {37, 177}, {123, 124}},
        CutCase{"At50", 50, 305, {45, 178}, {131, 125}},
        CutCase{"At60", 60, 305, {53, 178}, {139, 126}},
        // The sheet's corners.
        CutCase{"LeftEdge", 0, 305, {4, 174}, {91, 121}},
        CutCase{"RightEdge", 305, 305, {257, 199}, {336, 151}},
        // Beyond the coil's width the same formulas run past the sheet's right side.
        CutCase{"BeyondTheWidth", 600, 305, {501, 223}, {572, 180}},
        // A fractional position: 31.5 x 253 / 305 = 26.13, 31.5 x 245 / 305 = 25.30.
        CutCase{"Fractional", 31.5L, 305, {30, 176}, {116, 124}},
        // Multiplied before dividing: 73 x 245 / 35 is exactly 511, while 73 / 35 x 245
        // comes out just below it in extended precision and would truncate to 510.
        CutCase{"MultipliedBeforeDivided", 73, 35, {531, 226}, {602, 183}},
        // A quotient of 2^32 x 253 + 253 keeps its low 32 bits, 253.
        CutCase{"LowBits", 4294967297.0L, 1, {257, 199}, {336, 151}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SheetQuad, ZeroCoilWidthRaisesTheArithmeticFault) {
    EXPECT_THROW(FrontPoint(10, 0), EZeroDivide);
    EXPECT_THROW(BackPoint(0, 0), EInvalidOp);
}

TEST(SheetQuad, PositionBeyondTheSixtyFourBitRangeRaisesInvalidOp) {
    EXPECT_THROW(FrontPoint(1e30L, 305), EInvalidOp);
}

struct LabelCase {
    const char* Name;
    std::int32_t Offset;
    Extended GroupEnd;
    std::int32_t CoilWidth;
    PixelPoint Label;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.Name << ": " << c.Offset << " to " << static_cast<double>(c.GroupEnd) << " on "
        << c.CoilWidth;
}

class LabelPointTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelPointTest, SitsLeftOfAndAboveTheGroupsDiagonalMidpoint) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(LabelPoint(c.Offset, c.GroupEnd, c.CoilWidth), c.Label);
}

INSTANTIATE_TEST_SUITE_P(
    SheetQuad, LabelPointTest,
    ::testing::Values(
        LabelCase{"FirstGroup", 0, 60, 305, {66, 145}},
        LabelCase{"SecondGroup", 60, 240, 305, {163, 156}},
        // The group's end is not truncated: BackPoint(31.5) differs from BackPoint(31).
        LabelCase{"FractionalEnd", 0, 31.5L, 305, {55, 144}},
        // Sums past the 32-bit range: 2147483647 + 2079579112 halves to 2113531379.
        LabelCase{"SumsInSixtyFourBits", 2147483643, 2147483643.0L, 253, {2113531374, 233422277}},
        // A negative odd sum halves toward zero: (4 + -11) / 2 = -3, not -4.
        LabelCase{"NegativeSumHalvesTowardZero", 0, 127, -305, {-8, 136}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace slivra
