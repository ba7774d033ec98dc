#include "calc/PlanSearch.h"

namespace slivra {

// Until the pruned search lands, the calculation runs the literal one.
PlanRanking SearchPlans(const PlanSearchInput& input) { return LiteralPlanSearch(input); }

}  // namespace slivra
