#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace slivra::plan {

// One way of slitting a coil of stock row Type: strip counts by order, the orders ascending,
// no zero count.
struct Pattern {
    std::size_t Type = 0;
    std::vector<std::pair<std::size_t, long>> Counts;  // order, strips

    friend auto operator<=>(const Pattern&, const Pattern&) = default;
};

// A plan on whole coils: Coils[i] coils cut with Patterns[i], each at least one.
struct CoilPlan {
    std::vector<Pattern> Patterns;
    std::vector<long> Coils;
};

}  // namespace slivra::plan
