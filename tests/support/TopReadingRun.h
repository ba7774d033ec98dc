#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/search/PlanRanking.h"
#include "calc/search/PlanSearchInput.h"
#include "calc/search/SearchBox.h"
#include "calc/search/SearchControl.h"
#include "calc/search/SearchWatch.h"

namespace slivra {

// What one reading from the top gave: its ranking (none where it declined), its work and the
// fact that settled it.
template <typename Fact>
struct TopReadingRun {
    std::optional<PlanRanking> Ranking;
    std::uint64_t Units = 0;
    Fact How{};
};

// Runs a reading from the top, read(box, G, watch, fact), on the search box of an input.
template <typename Fact, typename Read>
TopReadingRun<Fact> RunTopReading(const PlanSearchInput& input, Read read) {
    const std::optional<SearchBox> box = ClipSearchBox(input);
    if (!box) {
        return {};
    }
    const SearchControl control;
    SearchWatch watch(control, nullptr);
    TopReadingRun<Fact> run;
    run.Ranking = read(*box, input.MasterWeight, watch, run.How);
    run.Units = watch.Units();
    return run;
}

// The slots of a ranking on one line: " [0.9836 6] [0.8197 5] ...".
inline std::string DescribeSlots(const PlanRanking& ranking) {
    std::string text;
    for (const PlanSlot& slot : ranking.Slots) {
        text += " [" + slot.RatioText + " " + slot.CountsText + "]";
    }
    return text;
}

}  // namespace slivra
