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
    std::array<std::int32_t, 5> counts{};
    std::array<Extended, 5> widths{};
    for (int i = 0; i < rowCount; ++i) {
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

std::optional<PlanSearchInput> CalcBeforeSearch(CalcWindow& window,
                                                std::vector<PlanFigures>* figures) {
    ClearDiagrams(window);

    // G is read once, before the table is touched; W is read from its text at each use.
    const std::int32_t masterWeight = ParseIntText(window.EditWeightText());
    const double totalRequiredWeight = NormaliseSpecTable(window, masterWeight);
    const int specRowCount = SpecRowCount(window);
    const double usableWeight = UsableWeight(window.EditWidthText(), masterWeight);
    const double weightPerWidth = WeightPerWidth(window.EditWidthText(), masterWeight);

    if (totalRequiredWeight > usableWeight) {
        return ReadPlanSearchInput(window, specRowCount, masterWeight);
    }
    PlanFigures single = WriteSingleCoilReport(window, masterWeight, totalRequiredWeight,
                                               weightPerWidth, specRowCount);
    if (figures) {
        *figures = {std::move(single)};
    }
    return std::nullopt;
}

std::vector<PlanFigures> CalcAfterSearch(CalcWindow& window, const PlanSearchInput& search,
                                         const PlanRanking& ranking) {
    return WriteTwoCoilReport(window, ranking, search.MasterWeight, search.WeightPerWidth);
}

std::vector<PlanFigures> Button_CalcClick(CalcWindow& window, const PlanSearchRunner& runSearch) {
    std::vector<PlanFigures> figures;
    const std::optional<PlanSearchInput> search = CalcBeforeSearch(window, &figures);
    if (search) {
        figures = CalcAfterSearch(window, *search, runSearch(*search));
    }
    return figures;
}

std::vector<PlanFigures> Button_CalcClick(CalcWindow& window) {
    return Button_CalcClick(window,
                            [](const PlanSearchInput& input) { return SearchPlans(input); });
}

}  // namespace slivra
