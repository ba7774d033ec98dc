#pragma once

#include <cstdint>
#include <optional>

#include "calc/search/PlanRanking.h"
#include "calc/search/PlanSearch.h"
#include "calc/search/SearchBox.h"
#include "calc/search/SearchWatch.h"

namespace slivra {

// The final ranking read from the top where many combinations share each total (short
// decimals: 0.1 x 5 = 0.25 x 2, equal rows), counting the widths' grid totals instead of
// listing the combinations. For every suffix of the rows a table tells which totals its
// combinations reach; the last (or first) combination of a stretch of the literal order whose
// total lies in a window is found row by row, each count the largest (smallest) whose rest
// can still reach the window. The last five new bests are found backwards from the end, and
// the ranking follows from them by TEXT-UP or TEXT-DOWN, the facts of the reading from the top
// (TopRanking.h), or by KEPT-TEXT, where the last changes all keep the best text. Where none of
// them settles a crowded top, the slots above a level just below the best text are followed
// change by change, each change found by counting and a run of changes that keep every text
// taken whole (COUNTED-WALK). The facts are proved in the search's map (calc/search/README.md).
//
// Applies to a box of positive widths on one grid, with G > 0, WeightPerWidth > 0 and a normal
// UsableWeight, whose rows' tables of reached totals fit (2^21 totals together), or else whose
// short rows' tables do (two rows at least, 2^24 totals in full, or as many stored where large
// counts let them keep only their ends and their combinations share their totals, DENSE-TOTALS),
// the other rows then listed by the slab enumerator. Returns the literal search's ranking where it
// applies and one of its facts settles it; std::nullopt otherwise, where a total that decides may
// weigh two doubles (on a decimal grid), or past its budget of work: the caller then goes another
// way.
//   rows 1 x 100, 0.25 x 311, 0.5 x 283, 3.125 x 38, 1.25 x 82 on 510 / 305 -> a ranking
//   widths 0.1, 0.3183098862, 0.25, 0.7, 0.4142135624 -> 0.1, 0.25 and 0.7 counted
//   three ten-digit widths -> std::nullopt (no two rows' totals fit a table)
// Of TEXT-UP, TEXT-DOWN and COUNTED-WALK it uses those that paths leaves on. Counts its work on
// watch; throws EAbort where watch finds a stop requested, SearchBudgetSpent past the watch's
// budget.
std::optional<PlanRanking> CountedTopRanking(const SearchBox& box, std::int32_t masterWeight,
                                             SearchWatch& watch, const SearchPaths& paths = {});

// Which fact settled a counted ranking, for the tests that must meet each.
enum class CountedTopFact { None, TextUp, TextDown, KeptText, Walk };

// The same, telling which fact settled the ranking (None where it returns std::nullopt).
std::optional<PlanRanking> CountedTopRanking(const SearchBox& box, std::int32_t masterWeight,
                                             SearchWatch& watch, const SearchPaths& paths,
                                             CountedTopFact& fact);

}  // namespace slivra
