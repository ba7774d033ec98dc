#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plan/Decimal.h"

namespace slivra::plan {

enum class PlanStatus {
    Optimal,     // no plan uses less master weight (or cost): proved
    Gap,         // a plan, at most GapPercent above the best possible
    Infeasible,  // no plan returned: see UnmetOrders and Reason
};

// "optimal", "gap", "infeasible": the words of the job files and the command line.
const char* StatusWord(PlanStatus status);

// One way of slitting: Coils coils of stock row Stock, each into the same strips.
struct PlannedPattern {
    std::size_t Stock = 0;
    long Coils = 0;
    std::vector<std::size_t> Strips;   // the order of each strip, from one edge
    std::vector<Decimal> Knives;       // the cuts from that edge, mm: both trim cuts included
    Decimal EdgeTrim;                  // both edges together, mm
    std::vector<double> StripWeights;  // of each strip, kg: coil weight x strip width / width
    double Utilisation = 0;            // strip widths over the coil width
};

// What a plan makes of one order, against the order's range (in kg for a weight, in strips
// for a strip count). High is empty where the order has no upper limit.
struct OrderMade {
    double MadeWeight = 0;  // kg
    long MadeStrips = 0;
    std::string Low;                  // exact decimal text
    std::optional<std::string> High;  // exact decimal text
};

// A plan of a whole job. Every plan returned has been checked in exact arithmetic: every
// pattern fits its coil within the line's limits, no stock row is used beyond its count, every
// order is inside its range.
struct Plan {
    PlanStatus Status = PlanStatus::Infeasible;
    std::vector<PlannedPattern> Patterns;  // fewest first: by stock row, then coils, descending
    std::vector<OrderMade> Orders;         // one for each order of the job
    std::vector<long> StockLeft;           // coils left of each stock row
    bool CostObjective = false;            // the objective is cost, not master weight
    std::string MasterWeight = "0";        // kg, exact
    double Objective = 0;                  // master weight (kg) or cost
    double LowerBound = 0;                 // no plan has a smaller objective
    double GapPercent = 0;                 // (Objective - LowerBound) / Objective x 100
    double TrimLossKg = 0;
    double TrimLossPercent = 0;  // of the master weight
    long CoilsUsed = 0;
    long CoilsLeft = 0;
    bool TimedOut = false;  // the time limit or a stop cut the search short
    // Where Status is Infeasible: the orders that no plan can meet (when known), and why.
    std::vector<std::size_t> UnmetOrders;
    std::string Reason;
};

}  // namespace slivra::plan
