/*
 * Checks a job and turns it into a model with widths in whole grid steps. BuildPlanModel first
 * refuses bad input by throwing a JobError, and in the same pass gathers the grid, the greatest
 * step that divides the widths and trim limits. Only then does it convert the coils to types, and
 * last the orders, whose strip limits need the finished types and knife count. The checks must
 * stay ahead of the conversion, which divides by widths, weights and the grid.
 */
#include "plan/PlanModel.h"

#include <algorithm>
#include <numeric>

#include "plan/JobError.h"

namespace slivra::plan {

namespace {

// Tolerances are in millionths of a per cent, so shares of an order can be taken on integers.
constexpr std::int64_t kHundredPercent = 100 * Decimal::Scale;
constexpr std::int64_t kMostOverPercent = 1000;
constexpr long kMostKnives = 1000;
// With kMostOverPercent the highest strip limit is 10^7 x 11 = 1.1 x 10^8, which fits even a
// 32-bit long, as the cast of m.High further down needs.
constexpr long kMostStrips = 10'000'000;
constexpr std::int64_t kMostCostPerKg = 1'000'000;

[[noreturn]] void Refuse(const std::string& row, const std::string& what) {
    throw JobError("bad_value", row + ": " + what);
}

// Refuses a value outside (0, most] (or [0, most] where zero is allowed).
void RequireRange(const std::string& row, const char* name, const Decimal& value, std::int64_t most,
                  bool zeroAllowed = false) {
    // Zero passes only where the caller allows it, as for trims and tolerances; a negative value
    // never does.
    if (value.Millionths < 0 || (value.Millionths == 0 && !zeroAllowed)) {
        Refuse(row, std::string("the ") + name + " " + value.Text() + " is not above zero");
    }
    if (value > Decimal::Whole(most)) {
        Refuse(row, std::string("the ") + name + " " + value.Text() + " is above " +
                        std::to_string(most));
    }
}

void RequireCount(const std::string& row, const char* name, long value, long most) {
    if (value < 1 || value > most) {
        Refuse(row, std::string("the ") + name + " " + std::to_string(value) +
                        " is not from 1 to " + std::to_string(most));
    }
}

}  // namespace

// Rows are counted from 1 for the reader, while `order` is an index from 0.
std::string OrderName(const Job& job, std::size_t order) {
    std::string name = "order " + std::to_string(order + 1);
    if (!job.Orders[order].Label.empty()) {
        name += " (" + job.Orders[order].Label + ")";
    }
    return name;
}

std::string StockName(const Job& job, std::size_t stock) {
    std::string name = "stock row " + std::to_string(stock + 1);
    if (!job.Stock[stock].Label.empty()) {
        name += " (" + job.Stock[stock].Label + ")";
    }
    return name;
}

// Stops at the first bad value. The line is checked before the stock and the orders, because their
// widths are compared with its limits.
PlanModel BuildPlanModel(const Job& job) {
    // An empty stock must stop here, as job.Stock.front() is read below.
    if (job.Stock.empty()) {
        throw JobError("no_stock", "the job has no stock: no master coil to cut");
    }
    if (job.Orders.empty()) {
        throw JobError("bad_value", "the job has no orders");
    }
    if (job.Stock.size() > kMostStockRows) {
        throw JobError("too_large", "the job has " + std::to_string(job.Stock.size()) +
                                        " stock rows; a job has at most " +
                                        std::to_string(kMostStockRows));
    }
    if (job.Orders.size() > kMostOrders) {
        throw JobError("too_large", "the job has " + std::to_string(job.Orders.size()) +
                                        " orders; a job has at most " +
                                        std::to_string(kMostOrders));
    }

    const LineLimits& line = job.Line;
    RequireRange("line", "least edge trim", line.TrimMin, kWidestMm, true);
    if (line.TrimMax) {
        RequireRange("line", "most edge trim", *line.TrimMax, kWidestMm, true);
        if (*line.TrimMax < line.TrimMin) {
            Refuse("line", "the most edge trim " + line.TrimMax->Text() +
                               " is below the least edge trim " + line.TrimMin.Text());
        }
    }
    if (line.Knives) {
        RequireCount("line", "number of knives", *line.Knives, kMostKnives);
    }
    if (line.Narrowest) {
        RequireRange("line", "narrowest strip", *line.Narrowest, kWidestMm);
    }

    // The first row decides for all: the objective is either weight or cost, and the two cannot be
    // added up.
    const bool costs = job.Stock.front().CostPerKg.has_value();
    // std::gcd with 0 gives the other number, so a trim of 0 leaves the grid to the widths. A
    // least trim of 10 mm, a 1000 mm coil and strips of 300 and 250 mm give a grid of 10 mm:
    // capacity 99, sizes 30 and 25.
    std::int64_t grid = line.TrimMin.Millionths;
    if (line.TrimMax) {
        grid = std::gcd(grid, line.TrimMax->Millionths);
    }
    for (std::size_t t = 0; t < job.Stock.size(); ++t) {
        const StockCoil& coil = job.Stock[t];
        const std::string row = StockName(job, t);
        RequireRange(row, "width", coil.Width, kWidestMm);
        RequireRange(row, "weight", coil.Weight, kHeaviestKg);
        RequireCount(row, "count", coil.Count, kMostCoils);
        if (coil.CostPerKg.has_value() != costs) {
            Refuse(row, "a cost per kg is given for some stock rows and not for others");
        }
        if (coil.CostPerKg) {
            RequireRange(row, "cost per kg", *coil.CostPerKg, kMostCostPerKg);
        }
        // What is left after the trim is then at least one grid step, as the grid divides both
        // numbers, so no type has a Capacity of 0.
        if (coil.Width <= line.TrimMin) {
            Refuse(row, "the width " + coil.Width.Text() + " leaves nothing beside the edge trim " +
                            line.TrimMin.Text());
        }
        grid = std::gcd(grid, coil.Width.Millionths);
    }
    for (std::size_t j = 0; j < job.Orders.size(); ++j) {
        const Order& order = job.Orders[j];
        const std::string row = OrderName(job, j);
        RequireRange(row, "width", order.Width, kWidestMm);
        if (order.Kind == DemandKind::Weight) {
            RequireRange(row, "weight", order.Weight, kHeaviestKg);
        } else {
            RequireCount(row, "strip count", order.Strips, kMostStrips);
        }
        RequireRange(row, "under tolerance", order.Under, 100, true);
        // RequireRange lets 100 through, but at 100 % the low end would be 0 and the order could
        // be met by no strips at all.
        if (order.Under >= Decimal::Whole(100)) {
            Refuse(row, "the under tolerance " + order.Under.Text() + " % is not below 100 %");
        }
        if (order.Over) {
            RequireRange(row, "over tolerance", *order.Over, kMostOverPercent, true);
        }
        if (line.Narrowest && order.Width < *line.Narrowest) {
            Refuse(row, "the width " + order.Width.Text() + " is below the narrowest strip " +
                            line.Narrowest->Text() + " the line cuts");
        }
        grid = std::gcd(grid, order.Width.Millionths);
    }

    PlanModel model;
    model.Grid = grid;
    model.CostObjective = costs;
    std::int64_t widest = 0;
    for (const StockCoil& coil : job.Stock) {
        CoilType type;
        // The divisions by the grid leave no remainder, because it divides each width and trim
        // limit.
        type.Capacity = (coil.Width.Millionths - line.TrimMin.Millionths) / grid;
        // For a coil narrower than the most edge trim the subtraction would go below zero, so
        // MinFill is left alone. A 1000 mm coil with at most 50 mm of trim on a 10 mm grid must be
        // filled to 95 steps.
        if (line.TrimMax && coil.Width > *line.TrimMax) {
            type.MinFill = (coil.Width.Millionths - line.TrimMax->Millionths) / grid;
        }
        type.Count = coil.Count;
        // Counts millionths of a kg, or with costs 10^-12 of the money unit, as the cost per kg is
        // in millionths too. The types can be compared because costs are given for all rows or for
        // none.
        type.ExactObjective = coil.Weight.Millionths;
        type.Objective = coil.Weight.ToDouble();
        if (costs) {
            type.ExactObjective *= coil.CostPerKg->Millionths;
            type.Objective *= coil.CostPerKg->ToDouble();
        }
        widest = std::max(widest, type.Capacity);
        model.Types.push_back(type);
    }
    std::int64_t narrowestSize = widest;
    for (const Order& order : job.Orders) {
        narrowestSize = std::min(narrowestSize, order.Width.Millionths / grid);
    }
    // Without a knife limit the number is set one above what the roomiest coil holds of the
    // narrowest strip, so it never binds: 99 steps and a size of 25 give 3 + 1 = 4.
    model.Knives =
        line.Knives ? *line.Knives : widest / std::max<std::int64_t>(narrowestSize, 1) + 1;

    for (std::size_t j = 0; j < job.Orders.size(); ++j) {
        const Order& order = job.Orders[j];
        ModelOrder m;
        m.Size = order.Width.Millionths / grid;
        // Only the roomiest coil is asked here; a type too narrow for the order gets a MostPerCoil
        // of 0 further down.
        if (m.Size > widest) {
            throw JobError("order_too_wide", OrderName(job, j) + ": the width " +
                                                 order.Width.Text() +
                                                 " is wider than every coil less its edge trim " +
                                                 line.TrimMin.Text());
        }
        m.Strips = order.Kind == DemandKind::Strips;
        const std::int64_t under = kHundredPercent - order.Under.Millionths;
        if (m.Strips) {
            // ceil(N (1 - u/100)) and floor(N (1 + o/100)), on integers.
            const __int128 low = static_cast<__int128>(order.Strips) * under;
            // The rounding cannot empty the range, because the ordered count itself lies in it: 10
            // strips at 5 % either way give 9.5 and 10.5, so Low and High are both 10.
            m.Low = static_cast<double>((low + kHundredPercent - 1) / kHundredPercent);
            if (order.Over) {
                const __int128 high = static_cast<__int128>(order.Strips) *
                                      (kHundredPercent + order.Over->Millionths);
                m.High = static_cast<double>(high / kHundredPercent);
            }
        } else {
            // The share is cast before it is divided, since between integers 95 % would become 0.
            m.Low = order.Weight.ToDouble() * (static_cast<double>(under) / kHundredPercent);
            if (order.Over) {
                m.High = order.Weight.ToDouble() *
                         (static_cast<double>(kHundredPercent + order.Over->Millionths) /
                          kHundredPercent);
            }
        }
        for (std::size_t t = 0; t < job.Stock.size(); ++t) {
            const StockCoil& coil = job.Stock[t];
            const CoilType& type = model.Types[t];
            // The most strips of this order on one coil of the type if it had the coil to itself:
            // by width and knives here, then by the order's upper limit, which a single coil must
            // not pass either.
            long most = std::min<std::int64_t>(type.Capacity / m.Size, model.Knives);
            if (m.Strips) {
                m.PerStrip.push_back(1);
                if (m.High) {
                    most = std::min<long>(most, static_cast<long>(*m.High));
                }
            } else {
                // The strip's share of the coil weight by width: 300 mm of a 1000 mm coil of
                // 10,000 kg is 3000 kg.
                m.PerStrip.push_back(coil.Weight.ToDouble() * order.Width.ToDouble() /
                                     coil.Width.ToDouble());
                if (order.Over) {
                    // a G w / W <= D (1 + o/100)  <=>  a <= D (100% + o) W / (100% G w)
                    const __int128 top = static_cast<__int128>(order.Weight.Millionths) *
                                         (kHundredPercent + order.Over->Millionths) *
                                         coil.Width.Millionths;
                    const __int128 bottom = static_cast<__int128>(kHundredPercent) *
                                            coil.Weight.Millionths * order.Width.Millionths;
                    // In integers a count that lands just on the limit is kept, where a double
                    // might fall short and lose a strip. An order of 7000 kg with 10 % over, at
                    // 3000 kg a strip, gives 7700 / 3000, so 2. The quotient is held to `most`
                    // before the cast, so it fits a long.
                    most = std::min<long>(
                        most, static_cast<long>(std::min<__int128>(top / bottom, most)));
                }
            }
            // Zero marks a type that can give this order nothing: the coil is too narrow, or one
            // strip already weighs more than the upper limit.
            m.MostPerCoil.push_back(std::max(most, 0L));
        }
        model.Orders.push_back(std::move(m));
    }
    return model;
}

}  // namespace slivra::plan
