/*
 * Writes a job as JSON text by hand, so that decimal numbers go out digit for digit and never pass
 * through a double. Small helpers turn each field into finished JSON text or into no value, Object
 * drops the fields without one, and List sets the rows out one to a line. JobFileText puts the
 * three parts together.
 */
#include "app/planner/JobFileText.h"

#include <optional>
#include <utility>
#include <vector>

#include "plan/Json.h"

namespace slivra {

namespace {

using Member = std::pair<const char*, std::optional<std::string>>;

// One JSON object on one line; a member without a value is left out. The values are JSON
// texts already (a number's decimal text, a quoted string).
std::string Object(const std::vector<Member>& members) {
    std::string text = "{";
    for (const auto& [name, value] : members) {
        // The text is longer than its opening brace once a member has been written, so commas stay
        // right even when the first members are left out.
        if (value) {
            text += (text.size() > 1 ? ", " : "") + plan::JsonQuote(name) + ": " + *value;
        }
    }
    return text + "}";
}

std::optional<std::string> Number(const std::optional<plan::Decimal>& value) {
    return value ? std::optional<std::string>(value->Text()) : std::nullopt;
}

// Labels come from the user and may hold quotes or backslashes, so they are quoted for JSON; an
// empty label counts as no value.
std::optional<std::string> Label(const std::string& label) {
    return label.empty() ? std::nullopt : std::optional<std::string>(plan::JsonQuote(label));
}

// The last row gets no comma, as JSON allows none before the closing bracket. An empty list
// becomes "[]" on one line.
std::string List(const std::vector<std::string>& rows) {
    std::string text = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += "\n  " + rows[i] + (i + 1 < rows.size() ? "," : "");
    }
    return text + (rows.empty() ? "]" : "\n]");
}

}  // namespace

std::string JobFileText(const plan::Job& job) {
    std::vector<std::string> stock;
    for (const plan::StockCoil& coil : job.Stock) {
        stock.push_back(Object({{"label", Label(coil.Label)},
                                {"width", coil.Width.Text()},
                                {"weight", coil.Weight.Text()},
                                {"count", std::to_string(coil.Count)},
                                {"cost", Number(coil.CostPerKg)}}));
    }
    std::vector<std::string> orders;
    for (const plan::Order& order : job.Orders) {
        // An order is written with either its weight or its strip count, whichever its kind asks
        // for, never both.
        const bool weight = order.Kind == plan::DemandKind::Weight;
        orders.push_back(Object(
            {{"label", Label(order.Label)},
             {"width", order.Width.Text()},
             {"weight", weight ? std::optional<std::string>(order.Weight.Text()) : std::nullopt},
             {"strips",
              weight ? std::nullopt : std::optional<std::string>(std::to_string(order.Strips))},
             {"under", order.Under.Text()},
             {"over", Number(order.Over)}}));
    }
    const plan::LineLimits& line = job.Line;
    const std::string limits =
        Object({{"trim_min", line.TrimMin.Text()},
                {"trim_max", Number(line.TrimMax)},
                {"knives", line.Knives ? std::optional<std::string>(std::to_string(*line.Knives))
                                       : std::nullopt},
                {"narrowest", Number(line.Narrowest)}});
    return "{\"stock\": " + List(stock) + ",\n\"orders\": " + List(orders) +
           ",\n\"line\": " + limits + "}\n";
}

}  // namespace slivra
