/*
 * Turns each ranked split of the order into two drawn coils, a column of table cells, a block of
 * text and a pair of figures. Per slot, the counts text is parsed and every row's strips are
 * divided between two CoilLayout objects, which draw their groups while gathering the item list
 * and the figures. PlanBlock then words the result and completes those figures, so it has to run
 * after the last row and before the figures are copied out.
 */
#include "calc/report/TwoCoilReport.h"

#include <string_view>
#include <vector>

#include "calc/number/Arithmetic.h"
#include "calc/number/NumberText.h"
#include "calc/number/TextOps.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/SpecTable.h"

namespace slivra {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kIndent = "       ";  // seven blanks before lines 2 to 4

// The counts of a plan, entry r for grid row r.
std::vector<std::int32_t> ParseCounts(std::string_view countsText) {
    std::vector<std::int32_t> counts;
    while (!countsText.empty()) {
        const std::size_t comma = countsText.find(',');
        // Without a comma, substr takes everything that is left, so the last count needs no
        // terminator: "3,0,5" gives 3, 0, 5. Empty text gives no counts.
        counts.push_back(ParseIntText(countsText.substr(0, comma)));
        if (comma == std::string_view::npos) {
            break;
        }
        countsText.remove_prefix(comma + 1);
    }
    return counts;
}

// One coil of a plan as the report builds it.
struct CoilLayout {
    explicit CoilLayout(CoilImage& image) : Image(image) {}

    CoilImage& Image;
    std::string List;  // "10×6＋20×6＋"
    // Where the next group starts: DrawStripGroup returns it and the next call takes it, so groups
    // must be added in drawing order.
    std::int32_t Offset = 0;
    std::int32_t Groups = 0;
    CoilFigures Figures;

    void AddGroup(int plan, int coil, std::int32_t masterWidth, const PlanRow& row,
                  std::int32_t count, int gridRow, double weightPerWidth) {
        // Counted before drawing, so the first group's legend is at 30 and the second's at 45; a
        // row that puts nothing on this coil leaves no gap.
        ++Groups;
        AddStrips(
            Figures,
            {gridRow, row.Width, count, row.Width * count * static_cast<Extended>(weightPerWidth)},
            masterWidth);
        // Every item ends with the separator; PlanBlock strips the last one.
        List += row.WidthText + "×" + IntText(count) + "＋";
        Image.DrawCoilTitle(plan, coil);
        Offset = Image.DrawStripGroup(
            {masterWidth, Offset, row.Width, row.WidthText, count, row.Label, 15 * Groups + 15});
    }
};

// The plan's four lines; sets each coil's utilisation and edge trim as the lines give them.
std::string PlanBlock(int plan, const PlanSlot& slot, CoilLayout& first, CoilLayout& second,
                      double secondCoilWeight, std::int32_t masterWeight,
                      std::int32_t masterWidth) {
    const std::string& firstCoilList = first.List;
    const std::string& secondCoilList = second.List;
    // Coil 1 shows its four-decimal ratio and derives the edge trim from that text's value;
    // coil 2's figures come from its unrounded weight.
    const Extended firstRatio = ParseNumberText(slot.RatioText);
    const Extended firstTrim = Mul(Sub(1, firstRatio), masterWidth);
    const Extended secondRatio = Div(secondCoilWeight, masterWeight);
    // Using the unrounded ratio keeps the trim exact: 600 / 305 at width 305 gives -295.0000,
    // where the printed 1.9672 would give -294.9960.
    const Extended secondTrim = Mul(masterWidth, Sub(1, secondRatio));
    first.Figures.Utilisation = firstRatio;
    first.Figures.EdgeTrim = firstTrim;
    second.Figures.Utilisation = secondRatio;
    second.Figures.EdgeTrim = secondTrim;
    std::string block;
    block += "方案" + IntText(plan) + "：第1卷利用率：" + slot.RatioText + "；边料：" +
             FixedText(firstTrim, FixedPattern::Four);
    block += kLineBreak;
    block += std::string(kIndent) + "第1卷=" + RemoveLastChar(firstCoilList);
    block += kLineBreak;
    block += std::string(kIndent) + "第2卷利用率：" + FixedText(secondRatio, FixedPattern::Four) +
             "；边料：" + FixedText(secondTrim, FixedPattern::Four);
    block += kLineBreak;
    block += std::string(kIndent) + "第2卷=" + RemoveLastChar(secondCoilList);
    block += kLineBreak;
    return block;
}

}  // namespace

std::vector<PlanFigures> WriteTwoCoilReport(CalcWindow& window, const PlanRanking& ranking,
                                            std::int32_t masterWeight, double weightPerWidth) {
    const std::int32_t masterWidth = ParseIntText(window.EditWidthText());
    std::string report;
    std::vector<PlanFigures> plans;
    for (int plan = 1; plan <= 5; ++plan) {
        const PlanSlot& slot = ranking.Slots[plan - 1];
        if (slot.IsEmpty()) {
            break;
        }
        // Fresh layouts for each plan restart the offset, the group count and the figures at zero.
        CoilLayout first{window.FindImage(DiagramImageName(plan, 1))};
        CoilLayout second{window.FindImage(DiagramImageName(plan, 2))};
        first.Image.BeginCoilDiagram();
        second.Image.BeginCoilDiagram();

        double secondCoilWeight = 0;
        const std::vector<std::int32_t> counts = ParseCounts(slot.CountsText);
        for (std::size_t index = 0; index < counts.size(); ++index) {
            const int row = kFirstSpecRow + static_cast<int>(index);
            const PlanRow planRow = ReadPlanRow(window, row);
            const std::int32_t n = counts[index];
            // 32-bit integer arithmetic wraps; unsigned arithmetic gives that without overflow.
            const auto rest = static_cast<std::int32_t>(static_cast<std::uint32_t>(planRow.Count) -
                                                        static_cast<std::uint32_t>(n));
            // The sum is rounded to double after each row, not once at the end. Width 10 with
            // count 90 and n 30 leaves rest 60 and adds 600 x weightPerWidth.
            secondCoilWeight =
                StoreDouble(Add(Mul(Mul(planRow.Width, rest), weightPerWidth), secondCoilWeight));
            window.SetCellText(kFirstPlanColumn + plan - 1, row,
                               PlanCellText(n, planRow.Width, weightPerWidth));
            if (n != 0) {
                first.AddGroup(plan, 1, masterWidth, planRow, n, row, weightPerWidth);
            }
            // When coil 1 takes the row's whole count, rest is 0 and coil 2 gets no group.
            if (n < planRow.Count) {
                second.AddGroup(plan, 2, masterWidth, planRow, rest, row, weightPerWidth);
            }
        }
        report += PlanBlock(plan, slot, first, second, secondCoilWeight, masterWeight, masterWidth);
        // Copied only now, since PlanBlock has just filled in the utilisation and edge trim.
        plans.push_back(PlanFigures{{first.Figures, second.Figures}});
    }
    window.SetMemoText(RemoveFinalLineBreak(report));
    return plans;
}

}  // namespace slivra
