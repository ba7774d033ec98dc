#pragma once

#include <optional>

#include "calc/search/PlanRanking.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/SearchBox.h"
#include "calc/search/SearchWatch.h"

namespace slivra {

// The final ranking read off the combinations nearest the top, without walking the literal
// order: where the last five new bests share one text that no fitting ratio exceeds, they
// are the ranking (TEXT-UP); where the best text rounds down, the last new best and the last
// four combinations after it that beat the text's value are (TEXT-DOWN); where the best ratio
// lies just above a midpoint of the texts, the combinations above it and the last ones above
// the lower text are (HIGH-SLOTS). The three are proved in the search's map
// (calc/search/README.md); the combinations are listed by the slab enumerator.
//
// For a box whose widths lie on a grid, with G > 0 and WeightPerWidth > 0, returns the ranking
// the literal search gives where the preconditions of one of the three hold, and std::nullopt
// where none does (the caller then searches). Rests only on the facts that paths allows.
// Counts its work on watch; throws EAbort where watch finds a stop requested.
std::optional<PlanRanking> TopRanking(const SearchBox& box, std::int32_t masterWeight,
                                      SearchWatch& watch, const SearchPaths& paths = {});

// Which fact a ranking from the top rested on, for the tests that must meet each.
enum class TopRankingFact { None, TextUp, TextDown, HighSlots };

// The same, telling which fact settled the ranking (None where it returns std::nullopt).
std::optional<PlanRanking> TopRanking(const SearchBox& box, std::int32_t masterWeight,
                                      SearchWatch& watch, const SearchPaths& paths,
                                      TopRankingFact& fact);

}  // namespace slivra
