#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "calc/report/PlanFigures.h"
#include "calc/search/PlanRanking.h"
#include "calc/search/PlanSearchInput.h"
#include "calc/table/CalcWindow.h"

namespace slivra {

// What the calculation reports once the table is normalised: without Search, the single-coil
// result of these figures; with it, the two-coil report after a plan search on that input, a
// snapshot that reads nothing more from the window and carries the master coil quantities
// the report needs.
struct ReportStep {
    std::int32_t MasterWeight = 0;
    double TotalRequiredWeight = 0;
    double WeightPerWidth = 0;
    int SpecRowCount = 0;
    std::optional<PlanSearchInput> Search;
};

// The steps before the report: clears the diagrams, normalises the table (defaults and
// counts written back) and chooses between one coil and two. Errors propagate with whatever
// was already written left in place.
ReportStep CalcBeforeReport(CalcWindow& window);

// Runs the plan search of a calculation and returns its ranking, or throws the search's
// error (EAbort when it was stopped).
using PlanSearchRunner = std::function<PlanRanking(const PlanSearchInput&)>;

// The report of a step: one coil, the single-coil result (WriteSingleCoilReport); two coils,
// runSearch and then the two-coil report (WriteTwoCoilReport). The window reads as
// CalcBeforeReport left it. Throws as those do; a stopped search (EAbort) writes nothing.
// Returns the figures of what it reported: the single-coil result, or each plan of the
// two-coil report (none when no plan fits).
std::vector<PlanFigures> WriteReport(CalcWindow& window, const ReportStep& step,
                                     const PlanSearchRunner& runSearch);

// The calculate button's handler, its steps in order: CalcBeforeReport, then WriteReport. An
// error of any step ends the click there; a stopped search (EAbort) leaves the cleared
// diagrams and the normalised table, and Memo1 and the plan columns as they were. Returns
// what WriteReport returns.
std::vector<PlanFigures> Button_CalcClick(CalcWindow& window, const PlanSearchRunner& runSearch);

// The whole click in the caller's thread, with SearchPlans as the search.
std::vector<PlanFigures> Button_CalcClick(CalcWindow& window);

}  // namespace slivra
