#pragma once

#include <cstdint>
#include <limits>

#include "calc/search/PlanRanking.h"
#include "calc/search/PlanSearchInput.h"
#include "calc/search/SearchControl.h"

namespace slivra {

// Every combination of counts, row 1 outermost, each count from 1 to its row's theoretical
// count, ranked into five places. This is the reference: it visits every combination.
// Throws EOverflow when a candidate weight exceeds the double range, EAbort when stopped
// through control.
PlanRanking LiteralPlanSearch(const PlanSearchInput& input, const SearchControl& control = {});

// The search the calculation uses: the same ranking as LiteralPlanSearch for every input,
// at a cost that follows the combinations that can change the ranking. Watched and stopped
// through control; a stopped search throws EAbort.
PlanRanking SearchPlans(const PlanSearchInput& input, const SearchControl& control = {});

// What a search cost, counted in the units its stop checks count (a probe of a subtree's
// bounds, a table entry, four for an offer) and in combinations offered to the ranking.
// Deterministic for a given input: the benchmark and the cost guards read it.
struct SearchCost {
    std::uint64_t Units = 0;
    std::uint64_t Offers = 0;
};

// The shortcuts of the search, each resting on one fact of the search's map
// (calc/search/README.md, by the label beside it) and each able to be switched off alone.
enum class Shortcut {
    Replays,        // REPLAY: of a run of changes that keep every text, only the last few
    Chains,         // CHAIN: a loop that closes with five new bests jumps to them
    MixedRuns,      // MIXED-RUN: new bests and slot-2 changes that keep every text
    SuffixTable,    // SUFFIX-TABLE: the sorted sums of the last rows, bisected per node
    SumWindow,      // SUM-WINDOW: the table's run found from two totals, without probes
    LatticeCap,     // LATTICE-CAP: the best weight the widths' grid allows bounds the subtrees
    OneText,        // ONE-TEXT: while five slots hold one text, changes without formatting
    TextUp,         // TEXT-UP: the ranking from five new bests of one text
    TextDown,       // TEXT-DOWN: the last new best and four later combinations above its text
    HighSlots,      // HIGH-SLOTS: the combinations above a midpoint of the texts, and below it
    CountedTotals,  // COUNTED-TOTALS: the reading from the top over counted shared totals
    CountedWalk,    // COUNTED-WALK: the slots above a level followed change by change, counted
    DenseTotals,    // DENSE-TOTALS: the short rows' reached totals kept as a progression
    SumBinade,      // SUM-BINADE: the counted totals' bounds from the binade of their sums
};
inline constexpr int kShortcutCount = 14;

// Which ways the search may go; the ranking is the same whichever it takes, so each way
// checks the others. A table the pruned search does not finish within PrunedFirst units is
// read from the top (TopRanking.h) where one of its facts applies; with PrunedFirst 0 every
// table is read from the top first, and the pruned search takes what the reading leaves.
struct SearchPaths {
    std::uint32_t Off = 0;                               // bit i set: the shortcut i is not taken
    std::uint64_t PrunedFirst = std::uint64_t{1} << 18;  // about ten milliseconds of work
    // The totals the short rows' tables of the counted reading may hold in full (16 MiB);
    // larger tables are counted where DENSE-TOTALS keeps them small.
    std::uint64_t FullShortTables = std::uint64_t{1} << 24;
    // Past this many units in all the search throws SearchBudgetSpent (SearchWatch.h), its
    // cost counted: for a caller that would rather give up than wait.
    std::uint64_t Budget = std::numeric_limits<std::uint64_t>::max();

    bool Uses(Shortcut shortcut) const { return !(Off & Bit(shortcut)); }
    SearchPaths Without(Shortcut shortcut) const {
        SearchPaths paths = *this;
        paths.Off |= Bit(shortcut);
        return paths;
    }
    // Whether the reading from the top may settle a table at all.
    bool ReadsFromTheTop() const {
        return Uses(Shortcut::TextUp) || Uses(Shortcut::TextDown) || Uses(Shortcut::HighSlots) ||
               Uses(Shortcut::CountedTotals);
    }
    // The pruned search alone, with its own shortcuts.
    static SearchPaths PrunedAlone() {
        return SearchPaths{}
            .Without(Shortcut::TextUp)
            .Without(Shortcut::TextDown)
            .Without(Shortcut::HighSlots)
            .Without(Shortcut::CountedTotals);
    }

  private:
    static std::uint32_t Bit(Shortcut shortcut) {
        return std::uint32_t{1} << static_cast<int>(shortcut);
    }
};

// The same search, telling what it cost (nothing counted where the literal search ran).
PlanRanking SearchPlans(const PlanSearchInput& input, const SearchControl& control,
                        SearchCost& cost, SearchPaths paths = {});

}  // namespace slivra
