#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "calc/report/PlanFigures.h"
#include "calc/search/PlanRanking.h"
#include "calc/search/PlanSearchInput.h"
#include "calc/table/CalcWindow.h"

namespace slivra {

// The steps before the plan search: clears the diagrams, normalises the table (defaults and
// counts written back) and chooses between one coil and two. One coil: writes the single-coil
// result and returns nothing. Two coils: writes nothing more and returns the plan search's
// input, a snapshot that reads nothing more from the window and carries the master coil
// quantities the report needs. Errors propagate with whatever was already written left in
// place.
// figures, when given, receives the single-coil result's figures.
std::optional<PlanSearchInput> CalcBeforeSearch(CalcWindow& window,
                                                std::vector<PlanFigures>* figures = nullptr);

// The step after the plan search: writes the ranking's two-coil report (plan columns,
// drawings, Memo1). Throws EOverflow as WriteTwoCoilReport does.
// Returns the plans' figures.
std::vector<PlanFigures> CalcAfterSearch(CalcWindow& window, const PlanSearchInput& search,
                                         const PlanRanking& ranking);

// Runs the plan search of a calculation and returns its ranking, or throws the search's
// error (EAbort when it was stopped).
using PlanSearchRunner = std::function<PlanRanking(const PlanSearchInput&)>;

// The calculate button's handler, its steps in order: CalcBeforeSearch, then in the two-coil
// case runSearch and CalcAfterSearch. An error of any step ends the click there; a stopped
// search (EAbort) leaves the cleared diagrams and the normalised table, and Memo1 and the
// plan columns as they were. Returns the figures of what it reported: the single-coil
// result, or each plan of the two-coil report (none when no plan fits).
std::vector<PlanFigures> Button_CalcClick(CalcWindow& window, const PlanSearchRunner& runSearch);

// The whole click in the caller's thread, with SearchPlans as the search.
std::vector<PlanFigures> Button_CalcClick(CalcWindow& window);

}  // namespace slivra
