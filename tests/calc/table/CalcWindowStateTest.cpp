/*
 * Pins what a calculate click starts from: the texts of a new WindowState, the bounds of its grid,
 * and the image names that can be bound and then found.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/calc/CalcFixture.h"

namespace slivra {
namespace {

TEST(CalcWindowStateTest, StartsAsTheWindowDoes) {
    const WindowState state;
    EXPECT_EQ(state.CellText(0, 0), "序号");
    EXPECT_EQ(state.CellText(3, 0), "理论条数");
    EXPECT_EQ(state.CellText(8, 0), "方案5");
    EXPECT_EQ(state.CellText(0, 1), " A");
    EXPECT_EQ(state.CellText(0, 5), " E");
    EXPECT_EQ(state.CellText(1, 1), "");
    // Clicks that set no master coil count with these two: width 10 and weight 100 give 305 x 100
    // / (10 x 510) = 5.98, so 6 strips.
    EXPECT_EQ(state.EditWeightText(), "510");
    EXPECT_EQ(state.EditWidthText(), "305");
    EXPECT_EQ(state.MemoText(), "");
}

TEST(CalcWindowStateTest, CellsOutsideTheGridAndUnknownImagesAreRefused) {
    WindowState state;
    EXPECT_THROW(state.CellText(9, 0), std::out_of_range);
    // Column comes before row, so 6 is the first row past the last, 5.
    EXPECT_THROW(state.CellText(0, 6), std::out_of_range);
    EXPECT_THROW(state.SetCellText(-1, 1, "x"), std::out_of_range);
    std::vector<std::string> log;
    CallLogCoilImage image("Image_13", log);
    // The name passed in decides, not the image's own: the same image binds as Image_11 below.
    EXPECT_THROW(state.BindImage("Image_13", image), std::out_of_range);
    EXPECT_THROW(state.FindImage("Image_11"), std::out_of_range);  // not bound yet
    state.BindImage("Image_11", image);
    EXPECT_EQ(&state.FindImage("Image_11"), &image);
    EXPECT_THROW(state.FindImage("Image_1"), std::out_of_range);
}

TEST(CalcWindowStateTest, DiagramImagesInClearingOrder) {
    // Plan digit first, then coil.
    EXPECT_EQ(DiagramImageName(3, 2), "Image_32");
    const auto names = DiagramImageNames();
    EXPECT_EQ(
        std::vector<std::string>(names.begin(), names.end()),
        (std::vector<std::string>{"Image_11", "Image_12", "Image_21", "Image_22", "Image_31",
                                  "Image_32", "Image_41", "Image_42", "Image_51", "Image_52"}));
}

}  // namespace
}  // namespace slivra
