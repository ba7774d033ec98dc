/*
 * Builds the text of a plan by appending to one string, from the status line down to the stock
 * left. The plan refers to the job by index (a pattern's stock row, its strips' orders, the
 * per-order and per-stock results), so both must belong together: a plan read against another job
 * would give wrong names or run past the end of a list. An infeasible plan ends after its reason.
 */
#include "plan/PlanText.h"

#include <cstdio>

#include "plan/PlanModel.h"

namespace slivra::plan {

namespace {

std::string StockLine(const Job& job, std::size_t t) {
    const StockCoil& coil = job.Stock[t];
    return StockName(job, t) + ", " + coil.Width.Text() + " mm, " + coil.Weight.Text() + " kg";
}

}  // namespace

// Prints with fixed decimals first, then trims the text: 2.50 at 3 places becomes "2.500", then
// "2.5"; 3000 becomes "3000.000", then "3000". The buffer holds 63 characters, and snprintf cuts
// off a longer figure.
std::string Rounded(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // Without a point the zeros belong to the number: 100 at 0 places must stay "100". With one,
    // the loop stops at the point at the latest.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') {
            out.pop_back();
        }
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    // A tiny negative such as -0.0001 at 3 places prints as "-0.000" and is trimmed to "-0".
    return out == "-0" ? "0" : out;
}

std::string PlanText(const Job& job, const Plan& plan) {
    const std::string unit = plan.CostObjective ? "" : " kg";
    const std::string what = plan.CostObjective ? "cost" : "master weight";
    std::string out = "Status: " + std::string(StatusWord(plan.Status));
    if (plan.Status == PlanStatus::Infeasible) {
        out += "\n" + plan.Reason + "\n";
        return out;
    }
    out += " (" + what + " " + Rounded(plan.Objective, 3) + unit + ", lower bound " +
           Rounded(plan.LowerBound, 3) + unit + ", gap " + Rounded(plan.GapPercent, 3) + " %)";
    if (plan.TimedOut) {
        out += ", stopped at the time limit";
    }
    out += "\nMaster weight " + plan.MasterWeight + " kg on " + std::to_string(plan.CoilsUsed) +
           " coils (" + std::to_string(plan.CoilsLeft) + " left); trim loss " +
           Rounded(plan.TrimLossKg, 3) + " kg (" + Rounded(plan.TrimLossPercent, 3) + " %); " +
           std::to_string(plan.Patterns.size()) + " patterns\n";
    for (std::size_t p = 0; p < plan.Patterns.size(); ++p) {
        const PlannedPattern& pattern = plan.Patterns[p];
        out += "\nPattern " + std::to_string(p + 1) + ": " + std::to_string(pattern.Coils) + " x " +
               StockLine(job, pattern.Stock) + "\n  strips:";
        for (std::size_t s = 0; s < pattern.Strips.size(); ++s) {
            const Order& order = job.Orders[pattern.Strips[s]];
            // An order without a label goes by its number counted from 1, so index 2 shows as
            // "#3".
            out +=
                " " +
                (order.Label.empty() ? "#" + std::to_string(pattern.Strips[s] + 1) : order.Label) +
                " " + order.Width.Text();
        }
        out += "\n  knives (mm from the edge):";
        for (const Decimal& knife : pattern.Knives) {
            out += " " + knife.Text();
        }
        out += "\n  strip weights (kg):";
        for (const double weight : pattern.StripWeights) {
            out += " " + Rounded(weight, 3);
        }
        // Utilisation is a share, so 0.985 shows as 98.5 %, while the gap and trim loss above are
        // percentages already.
        out += "\n  edge trim " + pattern.EdgeTrim.Text() + " mm, utilisation " +
               Rounded(pattern.Utilisation * 100, 3) + " %\n";
    }
    out += "\nOrders:\n";
    for (std::size_t j = 0; j < job.Orders.size(); ++j) {
        const OrderMade& made = plan.Orders[j];
        const bool strips = job.Orders[j].Kind == DemandKind::Strips;
        out += "  " + OrderName(job, j) + ": " +
               (strips ? std::to_string(made.MadeStrips) + " strips"
                       : Rounded(made.MadeWeight, 3) + " kg (" + std::to_string(made.MadeStrips) +
                             " strips)") +
               ", range " + made.Low + " to " + (made.High ? *made.High : "any") +
               (strips ? " strips\n" : " kg\n");
    }
    out += "Stock left:";
    for (std::size_t t = 0; t < job.Stock.size(); ++t) {
        out += (t == 0 ? " " : ", ") + StockName(job, t) + " " + std::to_string(plan.StockLeft[t]);
    }
    return out + "\n";
}

}  // namespace slivra::plan
