/*
 * Carries one calculation through two halves joined by a ReportStep: the first prepares the table
 * and decides whether one coil is enough, the second writes the matching report. When a search is
 * needed, the step holds an input already copied out of the window, and the search itself is a
 * function the caller supplies. Exceptions pass straight through, with no rollback of what was
 * written.
 */
#include "calc/CalcClick.h"

#include "calc/number/NumberText.h"
#include "calc/report/SingleCoilReport.h"
#include "calc/report/TwoCoilReport.h"
#include "calc/search/PlanSearch.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/MasterCoil.h"
#include "calc/table/Normalisation.h"
#include "calc/table/SpecTable.h"

namespace slivra {

namespace {

// The search's view of the first rowCount rows: the counts Normalisation just wrote and the
// widths, each parsed once since the cells do not change during the search.
PlanSearchInput ReadPlanSearchInput(const CalcWindow& window, int rowCount,
                                    std::int32_t masterWeight) {
    // rowCount must lie between 0 and 5, the size of both arrays; the spans below pass on just the
    // rows filled here.
    std::array<std::int32_t, 5> counts{};
    std::array<Extended, 5> widths{};
    for (int i = 0; i < rowCount; ++i) {
        // All counts are parsed before any width, so an error in a count cell surfaces first.
        counts[i] = ParseIntText(window.CellText(kCountColumn, kFirstSpecRow + i));
    }
    for (int i = 0; i < rowCount; ++i) {
        widths[i] = ParseNumberText(window.CellText(kWidthColumn, kFirstSpecRow + i));
    }
    const auto rows = static_cast<std::size_t>(rowCount);
    return MakePlanSearchInput(masterWeight, ParseIntText(window.EditWidthText()),
                               std::span(widths).first(rows), std::span(counts).first(rows));
}

}  // namespace

ReportStep CalcBeforeReport(CalcWindow& window) {
    ClearDiagrams(window);

    // G is read once, before the table is touched; W is read from its text at each use.
    ReportStep step;
    step.MasterWeight = ParseIntText(window.EditWeightText());
    step.TotalRequiredWeight = NormaliseSpecTable(window, step.MasterWeight);
    // Counted on the normalised table, the same state the search input is read from below.
    step.SpecRowCount = SpecRowCount(window);
    const double usableWeight = UsableWeight(window.EditWidthText(), step.MasterWeight);
    step.WeightPerWidth = WeightPerWidth(window.EditWidthText(), step.MasterWeight);

    // The test is strict: with a usable weight of 5000, a total of 5000 stays on one coil and
    // 5000.5 needs the search.
    if (step.TotalRequiredWeight > usableWeight) {
        step.Search = ReadPlanSearchInput(window, step.SpecRowCount, step.MasterWeight);
    }
    return step;
}

std::vector<PlanFigures> WriteReport(CalcWindow& window, const ReportStep& step,
                                     const PlanSearchRunner& runSearch) {
    if (!step.Search) {
        return {WriteSingleCoilReport(window, step.MasterWeight, step.TotalRequiredWeight,
                                      step.WeightPerWidth, step.SpecRowCount)};
    }
    // runSearch is evaluated before WriteTwoCoilReport is entered, so a search that throws leaves
    // the report unwritten.
    return WriteTwoCoilReport(window, runSearch(*step.Search), step.Search->MasterWeight,
                              step.Search->WeightPerWidth);
}

std::vector<PlanFigures> Button_CalcClick(CalcWindow& window, const PlanSearchRunner& runSearch) {
    const ReportStep step = CalcBeforeReport(window);
    return WriteReport(window, step, runSearch);
}

std::vector<PlanFigures> Button_CalcClick(CalcWindow& window) {
    return Button_CalcClick(window,
                            [](const PlanSearchInput& input) { return SearchPlans(input); });
}

}  // namespace slivra
