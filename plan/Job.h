#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan/Decimal.h"

namespace slivra::plan {

// Master coils of one label and size: interchangeable, each slit whole with one pattern.
struct StockCoil {
    std::string Label;
    Decimal Width;   // mm
    Decimal Weight;  // kg, of one coil
    long Count = 0;  // coils in stock
    std::optional<Decimal> CostPerKg;
};

enum class DemandKind { Weight, Strips };

// An order for strips of one width: a weight in kg or a strip count, with a tolerance below
// (Under %, 0 when not given) and above (Over %, no upper limit when not given).
//   weight 1000, under 5, over 10 -> 950 kg to 1100 kg
//   strips 7, under 10, over 10   -> 7 to 7 strips (ceil(6.3) to floor(7.7))
struct Order {
    std::string Label;
    Decimal Width;  // mm
    DemandKind Kind = DemandKind::Weight;
    Decimal Weight;               // kg, for DemandKind::Weight
    long Strips = 0;              // for DemandKind::Strips
    Decimal Under;                // %
    std::optional<Decimal> Over;  // %
};

// What the slitting line can do.
struct LineLimits {
    Decimal TrimMin = Decimal::Whole(2);  // least edge trim, both edges together, mm
    std::optional<Decimal> TrimMax;       // most edge trim, mm
    std::optional<long> Knives;           // most strips one coil is slit into
    std::optional<Decimal> Narrowest;     // narrowest strip the line cuts, mm
};

// A whole order over the coils in stock. The rows are numbered from 1 in every message, in
// the order given here.
struct Job {
    std::vector<StockCoil> Stock;
    std::vector<Order> Orders;
    LineLimits Line;
};

}  // namespace slivra::plan
