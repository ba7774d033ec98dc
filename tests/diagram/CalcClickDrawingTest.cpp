// The drawings a whole click of the calculate button leaves on the ten diagram views.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calc/CalcClick.h"
#include "calc/number/Errors.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/WindowState.h"
#include "diagram/SheetQuad.h"
#include "tests/diagram/PlaceholderBackground.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingCoilImage.h"

namespace slivra {
namespace {

using ::testing::ElementsAreArray;
using Op = CanvasOperation;

// The window state with a recording view bound to each of the ten diagram names.
class RecordingWindow {
  public:
    explicit RecordingWindow(const QImage& background) {
        for (const std::string& name : DiagramImageNames()) {
            m_images.emplace(name, RecordingCoilImage(background));
        }
        for (auto& [name, image] : m_images) {
            m_state.BindImage(name, image);
        }
    }

    WindowState& State() { return m_state; }
    void SetRow(int row, const std::string& width, const std::string& weight) {
        m_state.SetCellText(1, row, width);
        m_state.SetCellText(2, row, weight);
    }
    const RecordingCoilImage& Image(const std::string& name) const { return m_images.at(name); }

  private:
    std::map<std::string, RecordingCoilImage> m_images;
    WindowState m_state;
};

// What one DrawStripGroup call puts on the canvas, spelled out from the sheet geometry.
struct Group {
    std::int32_t Offset;
    Extended StripWidth;
    std::string WidthText;
    std::int32_t Count;
    std::string Label;
    std::int32_t LegendTop;
};

void AppendGroup(std::vector<Op>& ops, const Group& g, std::int32_t coilWidth = 305) {
    for (std::int32_t i = 1; i <= g.Count; ++i) {
        const Extended x = g.StripWidth * i + g.Offset;
        ops.push_back(Op::Pen(i < g.Count ? PenStyle::Dotted : PenStyle::Solid));
        ops.push_back(Op::Move(FrontPoint(x, coilWidth)));
        ops.push_back(Op::Line(BackPoint(x, coilWidth)));
    }
    ops.push_back(
        Op::Text(LabelPoint(g.Offset, g.Offset + g.StripWidth * g.Count, coilWidth), g.Label));
    ops.push_back(
        Op::Text({10, g.LegendTop}, g.Label + "=" + g.WidthText + "×" + std::to_string(g.Count)));
}

class CalcClickDrawingTest : public ::testing::Test {
  protected:
    std::vector<Op> Begun() const { return {Op::BrushClear(), Op::Picture({0, 0}, m_background)}; }
    // Rows A (10, 100), B (20, 300) and C (30, 400): counts 6, 9 and 8, two coils.
    void SetThreeRowOrder() {
        m_window.SetRow(1, "10", "100");
        m_window.SetRow(2, "20", "300");
        m_window.SetRow(3, "30", "400");
    }
    // A two-coil diagram: the title is written again before each group.
    std::vector<Op> TitledCoil(const std::string& title, const std::vector<Group>& groups) const {
        std::vector<Op> ops = Begun();
        for (const Group& group : groups) {
            ops.push_back(Op::Text({10, 15}, title));
            AppendGroup(ops, group);
        }
        return ops;
    }
    void ExpectOnlyDrawnOn(const std::vector<std::string>& drawn) const {
        for (const std::string& name : DiagramImageNames()) {
            const bool expected = std::find(drawn.begin(), drawn.end(), name) != drawn.end();
            EXPECT_EQ(m_window.Image(name).HasPicture(), expected) << name;
        }
    }

    QImage m_background = test::PlaceholderBackground();
    RecordingWindow m_window{m_background};
};

TEST_F(CalcClickDrawingTest, SingleCoilDrawsEveryRowOnImage11WithoutTitle) {
    m_window.SetRow(1, "10", "100");
    m_window.SetRow(2, "20", "300");
    Button_CalcClick(m_window.State());

    ExpectOnlyDrawnOn({"Image_11"});
    std::vector<Op> expected = Begun();
    AppendGroup(expected, {0, 10, "10", 6, " A", 15});
    AppendGroup(expected, {60, 20, "20", 9, " B", 30});
    const std::vector<Op> drawn = m_window.Image("Image_11").Operations();
    EXPECT_THAT(drawn, ElementsAreArray(expected));
    // Written out: the first and last cut of A, its label, both legends and B's label.
    ASSERT_EQ(drawn.size(), 2u + 6 * 3 + 2 + 9 * 3 + 2);
    EXPECT_EQ(drawn[3], Op::Move({12, 174}));
    EXPECT_EQ(drawn[4], Op::Line({99, 121}));
    EXPECT_EQ(drawn[18], Op::Move({53, 178}));
    EXPECT_EQ(drawn[20], Op::Text({66, 145}, " A"));
    EXPECT_EQ(drawn[21], Op::Text({10, 15}, " A=10×6"));
    EXPECT_EQ(drawn[49], Op::Text({163, 156}, " B"));
    EXPECT_EQ(drawn[50], Op::Text({10, 30}, " B=20×9"));
}

TEST_F(CalcClickDrawingTest, SingleCoilRowWithoutStripsLeavesItsLegendLineBlank) {
    m_window.SetRow(1, "10", "0.0");  // a count of 0
    m_window.SetRow(2, "20", "300");
    Button_CalcClick(m_window.State());

    std::vector<Op> expected = Begun();
    AppendGroup(expected, {0, 20, "20", 9, " B", 30});
    EXPECT_THAT(m_window.Image("Image_11").Operations(), ElementsAreArray(expected));
}

TEST_F(CalcClickDrawingTest, SingleCoilWithEveryRowEmptyShowsTheBackgroundOnly) {
    Button_CalcClick(m_window.State());
    ExpectOnlyDrawnOn({"Image_11"});
    EXPECT_THAT(m_window.Image("Image_11").Operations(), ElementsAreArray(Begun()));
}

TEST_F(CalcClickDrawingTest, TwoCoilsGetTitlesAndLegendsFromThirty) {
    // Counts 6, 9 and 8; plan 2 puts 6, 6 and 4 on coil 1, so coil 2 takes 3 of B and 4 of C.
    SetThreeRowOrder();
    Button_CalcClick(m_window.State());
    ASSERT_EQ(m_window.State().CellText(5, 1), "6|100.33");
    ASSERT_EQ(m_window.State().CellText(5, 2), "6|200.66");
    ASSERT_EQ(m_window.State().CellText(5, 3), "4|200.66");

    const auto all = DiagramImageNames();
    ExpectOnlyDrawnOn(std::vector<std::string>(all.begin(), all.end()));
    const std::vector<Op> coil1 = TitledCoil(
        "方案2:第1卷",
        {{0, 10, "10", 6, " A", 30}, {60, 20, "20", 6, " B", 45}, {180, 30, "30", 4, " C", 60}});
    EXPECT_THAT(m_window.Image("Image_21").Operations(), ElementsAreArray(coil1));

    // Row A has all its strips on coil 1: coil 2 starts with B at offset 0 and legend line 30.
    const std::vector<Op> coil2 =
        TitledCoil("方案2:第2卷", {{0, 20, "20", 3, " B", 30}, {60, 30, "30", 4, " C", 45}});
    EXPECT_THAT(m_window.Image("Image_22").Operations(), ElementsAreArray(coil2));
}

TEST_F(CalcClickDrawingTest, CoilWithoutGroupsGetsNoTitleAndNoLegend) {
    // Row C lies below the empty row B: it adds its weight, so the order needs two coils, but
    // only row A is planned, and the plan with all six strips of A leaves coil 2 empty.
    m_window.SetRow(1, "10", "100");
    m_window.SetRow(3, "10", "1500");
    Button_CalcClick(m_window.State());
    ASSERT_EQ(m_window.State().CellText(4, 1).substr(0, 2), "6|");

    const std::vector<Op> coil1 = TitledCoil("方案1:第1卷", {{0, 10, "10", 6, " A", 30}});
    EXPECT_THAT(m_window.Image("Image_11").Operations(), ElementsAreArray(coil1));
    EXPECT_THAT(m_window.Image("Image_12").Operations(), ElementsAreArray(Begun()));
}

TEST_F(CalcClickDrawingTest, NextClickClearsEveryDiagramEvenWhenItFails) {
    SetThreeRowOrder();
    Button_CalcClick(m_window.State());
    m_window.SetRow(1, "1.2.3", "100");
    EXPECT_THROW(Button_CalcClick(m_window.State()), EConvertError);
    ExpectOnlyDrawnOn({});
}

}  // namespace
}  // namespace slivra
