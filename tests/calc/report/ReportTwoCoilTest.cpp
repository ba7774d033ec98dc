/*
 * Checks the report for orders too heavy for one coil, which are split into up to five ranked
 * plans. Plan p shows up in three places: four memo lines starting at index 4 * (p - 1), cells in
 * column 3 + p, and the images Image_p1 and Image_p2 for its two coils. Column 3 holds the strips
 * each row needs; a plan fixes how many of them coil 1 takes, and coil 2 gets the rest. Most tests
 * go through Click, while one hands a ranking straight to the report.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "calc/report/TwoCoilReport.h"
#include "calc/table/MasterCoil.h"
#include "tests/calc/CalcFixture.h"

namespace slivra {
namespace {

// The text after the last break is kept even when empty, so "" gives one line and a final break
// would add one. A count of 20 therefore also shows that the memo does not end in a line break.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The three-row example: 10/100, 20/300, 30/400 with counts 6, 9 and 8.
const std::vector<std::string> kThreeRowBlock{
    "：第1卷利用率：0.9836；边料：5.0020",
    "       第1卷=10×6＋20×6＋30×4",
    "       第2卷利用率：0.5902；边料：125.0000",
    "       第2卷=20×3＋30×4",
};

class ReportTwoCoilTest : public CalcFixture {
  protected:
    void SetThreeRows() {
        SetRow(1, "10", "100");
        SetRow(2, "20", "300");
        SetRow(3, "30", "400");
    }
    static std::vector<std::string> ThreeRowBlock(int plan) {
        std::vector<std::string> block = kThreeRowBlock;
        block[0] = "方案" + std::to_string(plan) + block[0];
        return block;
    }
};

TEST_F(ReportTwoCoilTest, ThreeRowExampleIsPlanTwoOfTheSearch) {
    SetThreeRows();
    Click();
    EXPECT_EQ(Cell(3, 1) + Cell(3, 2) + Cell(3, 3), "698");
    const std::vector<std::string> lines = Lines(m_state.MemoText());
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 8), ThreeRowBlock(2));
    // Plan 1 is 6,9,2: every width-300 combination has the same ratio, which rounding to a
    // double lowers, so the last of them met becomes the best.
    EXPECT_EQ(lines[1], "       第1卷=10×6＋20×9＋30×2");
    EXPECT_EQ(Cell(5, 1), "6|100.33");
    EXPECT_EQ(Cell(5, 2), "6|200.66");
    EXPECT_EQ(Cell(5, 3), "4|200.66");
}

TEST_F(ReportTwoCoilTest, ThreeRowExampleHandedToTheReportAsPlanOne) {
    SetThreeRows();
    Click();
    PlanRanking ranking;
    // The slot names only coil 1's strips, so coil 2 must get what is left of 6, 9 and 8: none of
    // A, 3 of B and 4 of C. The log is emptied next so that it holds only the calls of the direct
    // report.
    ranking.Slots[0] = {"0.9836", "6,6,4"};
    m_log.clear();
    WriteTwoCoilReport(m_state, ranking, 510, WeightPerWidth("305", 510));
    const std::string expected = "方案1" + kThreeRowBlock[0] + "\r\n" + kThreeRowBlock[1] + "\r\n" +
                                 kThreeRowBlock[2] + "\r\n" + kThreeRowBlock[3];
    EXPECT_EQ(m_state.MemoText(), expected);
    EXPECT_EQ(Cell(4, 1), "6|100.33");
    EXPECT_EQ(Cell(4, 2), "6|200.66");
    EXPECT_EQ(Cell(4, 3), "4|200.66");
    // Rows are walked on the outside and coils on the inside, so the two images alternate. Row A
    // has no strip on coil 2, and there B takes the first legend line, y=30, unlike the one-coil
    // report, where a skipped row keeps its line.
    EXPECT_EQ(m_log, (std::vector<std::string>{
                         "Image_11 Begin",
                         "Image_12 Begin",
                         "Image_11 Title 1 1",
                         "Image_11 Group W=305 o=0 w=10 '10' n=6 ' A' y=30 -> 60",
                         "Image_11 Title 1 1",
                         "Image_11 Group W=305 o=60 w=20 '20' n=6 ' B' y=45 -> 180",
                         "Image_12 Title 1 2",
                         "Image_12 Group W=305 o=0 w=20 '20' n=3 ' B' y=30 -> 60",
                         "Image_11 Title 1 1",
                         "Image_11 Group W=305 o=180 w=30 '30' n=4 ' C' y=60 -> 300",
                         "Image_12 Title 1 2",
                         "Image_12 Group W=305 o=60 w=30 '30' n=4 ' C' y=45 -> 180",
                     }));
}

TEST_F(ReportTwoCoilTest, CoilTwoWiderThanTheCoil) {
    SetRow(1, "10", "1500");
    Click();
    EXPECT_EQ(Cell(3, 1), "90");
    const std::vector<std::string> lines = Lines(m_state.MemoText());
    ASSERT_EQ(lines.size(), 20u);
    // Only coil 1 is held to the coil's width: 30 strips of 10 fit into 305, and the other 60 go
    // to coil 2 however wide they are. That gives 600 / 305 = 1.9672 and a negative trim, 305 -
    // 600 = -295.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{
                  "方案1：第1卷利用率：0.9836；边料：5.0020", "       第1卷=10×30",
                  "       第2卷利用率：1.9672；边料：-295.0000", "       第2卷=10×60"}));
    EXPECT_EQ(lines[16], "方案5：第1卷利用率：0.8525；边料：44.9875");
    EXPECT_EQ(Cell(4, 1), "30|501.64");
    EXPECT_EQ(Cell(8, 1), "26|434.75");
    const std::vector<std::string> drawing = Drawing();
    ASSERT_EQ(drawing.size(), 30u);  // per plan: two Begins, a title and a group per coil
    EXPECT_EQ(std::vector<std::string>(drawing.begin(), drawing.begin() + 6),
              (std::vector<std::string>{
                  "Image_11 Begin", "Image_12 Begin", "Image_11 Title 1 1",
                  "Image_11 Group W=305 o=0 w=10 '10' n=30 ' A' y=30 -> 300", "Image_12 Title 1 2",
                  "Image_12 Group W=305 o=0 w=10 '10' n=60 ' A' y=30 -> 600"}));
    // Six calls per plan put plan 5 at index 24, and its first group follows two Begins and a
    // title.
    EXPECT_EQ(drawing[27], "Image_51 Group W=305 o=0 w=10 '10' n=26 ' A' y=30 -> 260");
}

TEST_F(ReportTwoCoilTest, PlanTakingEveryStripLeavesCoilTwoEmpty) {
    // Row C's weight sends the order to two coils, but only row A is a plan row.
    SetRow(1, "10", "100");
    SetRow(3, "10", "1500");
    Click();
    const std::vector<std::string> lines = Lines(m_state.MemoText());
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "方案1：第1卷利用率：0.1967；边料：245.0065");
    EXPECT_EQ(lines[1], "       第1卷=10×6");
    EXPECT_EQ(lines[2], "       第2卷利用率：0.0000；边料：305.0000");
    EXPECT_EQ(lines[3], "       第2卷=");
    const std::vector<std::string> drawing = Drawing();
    ASSERT_GE(drawing.size(), 5u);
    // Plan 1's coil 2 gets its background only; plan 2 follows.
    EXPECT_EQ(std::vector<std::string>(drawing.begin(), drawing.begin() + 5),
              (std::vector<std::string>{"Image_11 Begin", "Image_12 Begin", "Image_11 Title 1 1",
                                        "Image_11 Group W=305 o=0 w=10 '10' n=6 ' A' y=30 -> 60",
                                        "Image_21 Begin"}));
    // Plan 2 (5 strips) leaves one for coil 2.
    EXPECT_EQ(lines[7], "       第2卷=10×1");
}

TEST_F(ReportTwoCoilTest, FewerThanFivePlans) {
    SetRow(1, "100", "600");
    SetRow(2, "100", "600");
    Click();
    const std::vector<std::string> lines = Lines(m_state.MemoText());
    // Each row needs 4 strips, as 600 / (100 * 510 / 305) = 3.59 is rounded up. Coil 1 has room
    // for three and takes at least one of each row, which leaves 2+1, 1+2 and 1+1: three plans of
    // four lines.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "方案1：第1卷利用率：0.9836；边料：5.0020");
    EXPECT_EQ(lines[1], "       第1卷=100×2＋100×1");
    EXPECT_EQ(lines[3], "       第2卷=100×2＋100×3");
    EXPECT_EQ(lines[8], "方案3：第1卷利用率：0.6557；边料：105.0115");
    std::vector<std::string> begun;
    for (const std::string& call : Drawing()) {
        if (call.ends_with(" Begin")) {
            begun.push_back(call.substr(0, 8));
        }
    }
    EXPECT_EQ(begun, (std::vector<std::string>{"Image_11", "Image_12", "Image_21", "Image_22",
                                               "Image_31", "Image_32"}));
}

TEST_F(ReportTwoCoilTest, NoPlanEmptiesTheMemo) {
    SetRow(1, "400", "1000");  // one strip is already wider than the usable width
    m_state.SetCellText(4, 1, "old");
    m_state.SetMemoText("old");
    Click();
    // 1000 / (400 * 510 / 305) = 1.495 still becomes 2, since strips are rounded up. The strip
    // count is written even though no plan follows; the memo is emptied, but the plan cells keep
    // their old text.
    EXPECT_EQ(Cell(3, 1), "2");
    EXPECT_EQ(m_state.MemoText(), "");
    EXPECT_EQ(Cell(4, 1), "old");
    EXPECT_TRUE(Drawing().empty());
}

}  // namespace
}  // namespace slivra
