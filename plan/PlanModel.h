#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "plan/Job.h"

namespace slivra::plan {

// A job on integers: every width a whole number of grid steps, where the grid is the greatest
// common divisor of all the job's widths and trims in micrometres, so a pattern fits exactly
// when its grid total does. The doubles are for the solver only.
//   coils 1250 and 1000.5 mm, strips 250 and 125.25 mm, trim 2 -> grid 0.25 mm = 250 um
struct CoilType {
    std::int64_t Capacity = 0;  // grid steps of strips one coil can carry (width - least trim)
    std::int64_t MinFill = 0;   // grid steps of strips it must carry (width - most trim)
    long Count = 0;
    double Objective = 0;  // of one coil: its weight in kg, or its cost
    // Of one coil, exactly: weight in mg, or cost in 10^-12 units.
    __int128 ExactObjective = 0;
};

struct ModelOrder {
    std::int64_t Size = 0;  // grid steps
    bool Strips = false;    // a strip count; otherwise a weight
    double Low = 0;         // kg or strips
    std::optional<double> High;
    // For each coil type: what one strip counts towards the demand (kg, or 1).
    std::vector<double> PerStrip;
    // For each coil type: the most strips of this order one coil may carry.
    std::vector<long> MostPerCoil;
};

struct PlanModel {
    std::int64_t Grid = 1;  // micrometres
    std::vector<CoilType> Types;
    std::vector<ModelOrder> Orders;
    long Knives = 0;  // most strips a coil; a value no pattern can reach when not limited
    bool CostObjective = false;
};

// The most orders and stock rows a job may have, and the largest figures it may use: beyond
// them the exact arithmetic of the check could overflow, and no slitting line plans so much.
inline constexpr std::size_t kMostOrders = 1000;
inline constexpr std::size_t kMostStockRows = 100;
inline constexpr long kMostCoils = 100'000;
inline constexpr std::int64_t kWidestMm = 100'000;
inline constexpr std::int64_t kHeaviestKg = 1'000'000'000;

// Checks every row of the job and builds its model. Throws JobError naming the row:
//   no stock -> "no_stock"; a zero, negative or too large value -> "bad_value";
//   an order wider than every coil less its least trim -> "order_too_wide";
//   more orders or stock rows than the limits -> "too_large".
PlanModel BuildPlanModel(const Job& job);

// "order 3 (A-17)", "stock row 1": how messages name a row.
std::string OrderName(const Job& job, std::size_t order);
std::string StockName(const Job& job, std::size_t stock);

}  // namespace slivra::plan
