#pragma once

#include <cstdint>
#include <vector>

#include "calc/number/Extended.h"

namespace slivra {

// A reported plan as numbers, for other programs and for marking a plan that cannot be cut:
// what the report's lines say, coil by coil.

// One strip group of a coil: the grid row it comes from (1 to 5), the strip width, the number
// of strips and their weight (width x count x weight per unit of width).
struct StripFigures {
    int Row = 0;
    Extended Width = 0;
    std::int32_t Count = 0;
    Extended Weight = 0;
};

struct CoilFigures {
    Extended Utilisation = 0;  // as the report prints it
    Extended EdgeTrim = 0;     // as the report prints it
    std::vector<StripFigures> Strips;
    Extended StripsWidth = 0;  // the strips side by side: the sum of width x count
    // Whether the strips fit the coil's usable width, the width less 2 units of edge trim.
    bool Fits = true;
};

// One coil for the single-coil result, two for a plan of the two-coil report.
struct PlanFigures {
    std::vector<CoilFigures> Coils;

    // Whether every coil of the plan fits its usable width.
    bool CanBeCut() const;
};

// The coil's strips and what they take of the coil of width masterWidth: adds the group and
// updates StripsWidth and Fits. Plain extended arithmetic, which raises nothing: a width
// beyond the extended range does not fit.
//   W 305: 10 x 6 then 20 x 9 -> StripsWidth 240, Fits     10 x 31 -> 310, not Fits (303 usable)
void AddStrips(CoilFigures& coil, const StripFigures& strips, std::int32_t masterWidth);

}  // namespace slivra
