/*
 * Turns the text of a job into stock, orders and line limits, and writes a plan or an error back
 * as JSON text. ReadJobJson parses the text into a tree of values and hands each row to
 * ReadStockRow or ReadOrderRow, which take its fields through a JobReader that knows the row's
 * name for messages. A job's numbers go from their written text to Decimal without passing through
 * a double, so none is rounded on the way. The first problem found is thrown as a JobError, so no
 * half-read job is returned. PlanJson looks up labels in the job by the plan's indexes, so it must
 * be given the job the plan was made from.
 */
#include "plan/JobJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "plan/JobError.h"
#include "plan/Json.h"
#include "plan/PlanModel.h"

namespace slivra::plan {

namespace {

// A JSON number's text as a decimal, the exponent shifting the point exactly:
//   "1.5e3" -> 1500    "25E-2" -> 0.25    "1e-7" -> nothing (seven decimals)
std::optional<Decimal> ExactNumber(std::string_view text) {
    // Without an exponent the text goes to Decimal::Parse as it stands; only the exponent form
    // needs its point moved first.
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) {
        return Decimal::Parse(text);
    }
    std::string mantissa(text.substr(0, e));
    const std::string_view exponentText = text.substr(e + 1);
    long exponent = 0;
    bool negative = false;
    for (std::size_t i = 0; i < exponentText.size(); ++i) {
        const char c = exponentText[i];
        if (i == 0 && (c == '+' || c == '-')) {
            negative = c == '-';
        } else if (c >= '0' && c <= '9' && exponent < 100) {
            // A digit is added only while the exponent is below 100, so it stays under 1000 and a
            // long run of digits cannot overflow it. Later digits are then passed over, and the
            // check after the loop refuses the number.
            exponent = exponent * 10 + (c - '0');
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // This also bounds the zeros added below: 1e99 gets 99 of them, 1e100 is refused.
    if (exponent >= 100) {
        return std::nullopt;
    }
    // The sign is set aside so that positions count digits only and leading zeros go after it:
    // "-5e-3" ends as "-.005".
    std::string sign;
    if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
        sign = mantissa.substr(0, 1);
        mantissa.erase(0, 1);
    }
    // From here the digits stand without their point, and point is how many of them come before
    // it; a mantissa with no point has it after the last digit.
    std::size_t point = mantissa.find('.');
    if (point == std::string::npos) {
        point = mantissa.size();
    } else {
        mantissa.erase(point, 1);
    }
    // Shifting is adding the exponent to the point's position. For "1.5e3" the digits "15" have
    // their point at 1, which becomes 4, so two zeros are appended and the text is "1500."; for
    // "25E-2" it goes from 2 to 0 and the text is ".25".
    long shifted = static_cast<long>(point) + (negative ? -exponent : exponent);
    // A position before the first digit is filled with leading zeros: "1e-7" gives -6, so six
    // zeros go in front and the text is ".0000001".
    if (shifted < 0) {
        mantissa.insert(0, static_cast<std::size_t>(-shifted), '0');
        shifted = 0;
    }
    if (static_cast<std::size_t>(shifted) > mantissa.size()) {
        mantissa.append(static_cast<std::size_t>(shifted) - mantissa.size(), '0');
    }
    mantissa.insert(static_cast<std::size_t>(shifted), ".");
    return Decimal::Parse(sign + mantissa);
}

// Reads the fields of one JSON object and puts the row's name before every message. It holds a
// reference to the value, which must outlive it. OnlyFields has to be called first: it is the only
// check that the value is an object, and on anything else the fields would merely look missing.
class JobReader {
  public:
    JobReader(const JsonValue& value, std::string row) : m_value(value), m_row(std::move(row)) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw JobError("bad_value", m_row + ": " + what);
    }

    // Refuses a member not in the list: a misspelt field would otherwise be dropped unseen.
    void OnlyFields(std::initializer_list<std::string_view> names) const {
        if (m_value.Kind != JsonValue::Kind::Object) {
            Fail("not an object {...}");
        }
        for (const auto& [name, v] : m_value.Members) {
            bool known = false;
            for (const std::string_view allowed : names) {
                known = known || name == allowed;
            }
            if (!known) {
                Fail("unknown field " + JsonQuote(name));
            }
        }
    }

    // A field written as null counts as left out, so the readers below need one test for both.
    const JsonValue* Field(std::string_view name) const {
        const JsonValue* field = m_value.Find(name);
        return field && field->Kind != JsonValue::Kind::Null ? field : nullptr;
    }

    // Returns nothing only for a field left out; one that is there but unreadable throws, so a
    // caller's default cannot hide a bad value. A string goes straight to Decimal::Parse, without
    // the exponent step.
    std::optional<Decimal> Number(std::string_view name) const {
        const JsonValue* field = Field(name);
        if (!field) {
            return std::nullopt;
        }
        std::optional<Decimal> value;
        if (field->Kind == JsonValue::Kind::Number) {
            value = ExactNumber(field->Text);
        } else if (field->Kind == JsonValue::Kind::String) {
            value = Decimal::Parse(field->Text);
        } else {
            Fail(JsonQuote(name) + " is not a number");
        }
        if (!value) {
            Fail(JsonQuote(name) +
                 " is not a number of at most six decimals: " + JsonQuote(field->Text));
        }
        return value;
    }

    // For fields with no default: turns the nothing that Number returns into a failure.
    Decimal Required(std::string_view name) const {
        const auto value = Number(name);
        if (!value) {
            Fail(JsonQuote(name) + " is missing");
        }
        return *value;
    }

    // Tests the exact decimal for a remainder, so 20 and 20.0 both give 20 while 2.5 is refused.
    // The sign is not checked here.
    std::optional<long> Whole(std::string_view name) const {
        const auto value = Number(name);
        if (!value) {
            return std::nullopt;
        }
        if (value->Millionths % Decimal::Scale != 0) {
            Fail(JsonQuote(name) + " is not a whole number: " + value->Text());
        }
        return static_cast<long>(value->Millionths / Decimal::Scale);
    }

    // A label written as a number keeps its text as written, so 1.50 stays "1.50". One left out is
    // the empty text, and any other kind is refused.
    std::string Label() const {
        const JsonValue* field = Field("label");
        if (!field) {
            return "";
        }
        if (field->Kind == JsonValue::Kind::String) {
            return field->Text;
        }
        if (field->Kind == JsonValue::Kind::Number) {
            return field->Text;
        }
        Fail("\"label\" is not a text");
    }

  private:
    const JsonValue& m_value;
    std::string m_row;
};

// The result points into document, which must stay alive while the rows are read. A list that is
// missing, null or of another kind is refused, but an empty one passes.
const JsonValue& Rows(const JsonValue& document, const char* name) {
    const JsonValue* rows = document.Find(name);
    if (!rows || rows->Kind != JsonValue::Kind::Array) {
        throw JobError("bad_value", std::string("the job has no \"") + name + "\" list [...]");
    }
    return *rows;
}

// A figure as JSON writes it: the fewest decimals that read back as the same double.
std::string Number(double value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[400];
    // Stops at the first count of decimals that reads back equal: 0.1 fails as "0" and is written
    // "0.1", and 1250 is written "1250" with no point.
    if (std::abs(value) < 1e15) {
        for (int decimals = 0; decimals <= 17; ++decimals) {
            std::snprintf(text, sizeof text, "%.*f", decimals, value);
            if (std::strtod(text, nullptr) == value) {
                return text;
            }
        }
    }
    // Reached by values of 1e15 and more in size, and by those that 17 decimals cannot hold; 17
    // significant digits are enough for any double to read back the same.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

// Field names are checked before any value is read, so a misspelt "widht" is reported as unknown
// and not as a missing width. Only form is checked here: a zero or negative figure passes through.
StockCoil ReadStockRow(const JsonValue& value, const std::string& name) {
    const JobReader row(value, name);
    row.OnlyFields({"label", "width", "weight", "count", "cost"});
    StockCoil coil;
    coil.Label = row.Label();
    coil.Width = row.Required("width");
    coil.Weight = row.Required("weight");
    const auto count = row.Whole("count");
    if (!count) {
        row.Fail("\"count\" is missing");
    }
    coil.Count = *count;
    // A cost left out stays empty, which keeps it distinct from a cost of zero.
    coil.CostPerKg = row.Number("cost");
    return coil;
}

// An order asks for a weight or for a number of strips, and the one that is given decides its
// Kind.
Order ReadOrderRow(const JsonValue& value, const std::string& name) {
    const JobReader row(value, name);
    row.OnlyFields({"label", "width", "weight", "strips", "under", "over"});
    Order order;
    order.Label = row.Label();
    order.Width = row.Required("width");
    const auto weight = row.Number("weight");
    const auto strips = row.Whole("strips");
    // Equal means both are given or neither is, and both cases are refused.
    if (weight.has_value() == strips.has_value()) {
        row.Fail("give either \"weight\" or \"strips\"");
    }
    order.Kind = weight ? DemandKind::Weight : DemandKind::Strips;
    // The demand not given is set to zero, so Kind must be looked at before either is used.
    order.Weight = weight.value_or(Decimal{});
    order.Strips = strips.value_or(0);
    // A missing under becomes zero, while a missing over stays empty and can still be told from a
    // zero.
    order.Under = row.Number("under").value_or(Decimal{});
    order.Over = row.Number("over");
    return order;
}

Job ReadJobJson(std::string_view text) {
    const JsonValue document = ParseJson(text);
    if (document.Kind != JsonValue::Kind::Object) {
        throw JobError("malformed", "a job file is one JSON object {...}");
    }
    // Checked before the lists are read, so a misspelt "order" is named as unknown instead of
    // being reported as a missing "orders" list.
    JobReader(document, "the job").OnlyFields({"stock", "orders", "line"});
    Job job;
    const JsonValue& stock = Rows(document, "stock");
    for (std::size_t t = 0; t < stock.Items.size(); ++t) {
        // Rows are numbered from 1 in messages, while their indexes start at 0.
        job.Stock.push_back(ReadStockRow(stock.Items[t], "stock row " + std::to_string(t + 1)));
    }
    const JsonValue& orders = Rows(document, "orders");
    // Tested before any order is read, so an oversized list costs no further work.
    if (orders.Items.size() > kMostOrders) {
        throw JobError("too_large", "the job has " + std::to_string(orders.Items.size()) +
                                        " orders; a job has at most " +
                                        std::to_string(kMostOrders));
    }
    for (std::size_t j = 0; j < orders.Items.size(); ++j) {
        job.Orders.push_back(ReadOrderRow(orders.Items[j], "order " + std::to_string(j + 1)));
    }
    if (const JsonValue* line = document.Find("line");
        line && line->Kind != JsonValue::Kind::Null) {
        // A "line" that is there but is not an object fails in OnlyFields.
        const JobReader row(*line, "line");
        row.OnlyFields({"trim_min", "trim_max", "knives", "narrowest"});
        // Without trim_min the value Job starts with is kept; the other three limits are left
        // empty.
        job.Line.TrimMin = row.Number("trim_min").value_or(job.Line.TrimMin);
        job.Line.TrimMax = row.Number("trim_max");
        job.Line.Knives = row.Whole("knives");
        job.Line.Narrowest = row.Number("narrowest");
    }
    return job;
}

std::string PlanJson(const Job& job, const Plan& plan) {
    // An infeasible plan has no figures to give, so those from master_weight to trim_loss_percent
    // are null. The counts after them are written in either case.
    const bool planned = plan.Status != PlanStatus::Infeasible;
    std::string out = "{\"error\":null,\"status\":" + JsonQuote(StatusWord(plan.Status));
    out += ",\"objective\":" + JsonQuote(plan.CostObjective ? "cost" : "master_weight");
    // MasterWeight goes in as text without quotes, as Low and High do further down, so it must
    // already be written as a JSON number.
    out += ",\"master_weight\":" + (planned ? plan.MasterWeight : "null");
    out += ",\"objective_value\":" + (planned ? Number(plan.Objective) : "null");
    out += ",\"lower_bound\":" + (planned ? Number(plan.LowerBound) : "null");
    out += ",\"gap_percent\":" + (planned ? Number(plan.GapPercent) : "null");
    out += ",\"trim_loss\":" + (planned ? Number(plan.TrimLossKg) : "null");
    out += ",\"trim_loss_percent\":" + (planned ? Number(plan.TrimLossPercent) : "null");
    out += ",\"setups\":" + std::to_string(plan.Patterns.size());
    out += ",\"coils_used\":" + std::to_string(plan.CoilsUsed);
    out += ",\"coils_left\":" + std::to_string(plan.CoilsLeft);
    out += ",\"timed_out\":" + std::string(plan.TimedOut ? "true" : "false");
    out += ",\"patterns\":[";
    for (std::size_t p = 0; p < plan.Patterns.size(); ++p) {
        const PlannedPattern& pattern = plan.Patterns[p];
        out += p == 0 ? "{" : ",{";
        out += "\"stock\":" + JsonQuote(job.Stock[pattern.Stock].Label);
        out += ",\"stock_row\":" + std::to_string(pattern.Stock + 1);
        out += ",\"coils\":" + std::to_string(pattern.Coils);
        out += ",\"strips\":[";
        // Neighbouring strips of the same order become one entry with a count. Strips of orders 0,
        // 0, 2, 0 give counts 2, 1, 1: a later run of the same order is an entry of its own, so
        // the sequence across the coil is kept. The inner loop steps at least once, since a strip
        // equals itself, so s moves on each time.
        for (std::size_t s = 0; s < pattern.Strips.size();) {
            std::size_t next = s;
            while (next < pattern.Strips.size() && pattern.Strips[next] == pattern.Strips[s]) {
                ++next;
            }
            const Order& order = job.Orders[pattern.Strips[s]];
            out += s == 0 ? "{" : ",{";
            out += "\"order\":" + JsonQuote(order.Label);
            out += ",\"order_row\":" + std::to_string(pattern.Strips[s] + 1);
            out += ",\"width\":" + order.Width.Text();
            out += ",\"count\":" + std::to_string(next - s);
            // The weight of the run's first strip stands for the whole run.
            out += ",\"strip_weight\":" + Number(pattern.StripWeights[s]) + "}";
            s = next;
        }
        out += "],\"knives_mm\":[";
        for (std::size_t k = 0; k < pattern.Knives.size(); ++k) {
            out += (k == 0 ? "" : ",") + pattern.Knives[k].Text();
        }
        out += "],\"edge_trim\":" + pattern.EdgeTrim.Text();
        out += ",\"utilisation\":" + Number(pattern.Utilisation) + "}";
    }
    out += "],\"orders\":[";
    for (std::size_t j = 0; j < job.Orders.size(); ++j) {
        // plan.Orders runs parallel to job.Orders, as plan.StockLeft does to job.Stock, so each
        // must have an entry for every row.
        const OrderMade& made = plan.Orders[j];
        const bool strips = job.Orders[j].Kind == DemandKind::Strips;
        out += j == 0 ? "{" : ",{";
        out += "\"label\":" + JsonQuote(job.Orders[j].Label);
        out += ",\"demand\":" + JsonQuote(strips ? "strips" : "weight");
        out += ",\"made_weight\":" + Number(made.MadeWeight);
        out += ",\"made_strips\":" + std::to_string(made.MadeStrips);
        out += ",\"low\":" + made.Low;
        out += ",\"high\":" + (made.High ? *made.High : "null") + "}";
    }
    out += "],\"stock_left\":[";
    for (std::size_t t = 0; t < job.Stock.size(); ++t) {
        out += (t == 0 ? "{" : ",{") + std::string("\"stock\":") + JsonQuote(job.Stock[t].Label) +
               ",\"coils\":" + std::to_string(plan.StockLeft[t]) + "}";
    }
    out += "],\"unmet_orders\":[";
    for (std::size_t i = 0; i < plan.UnmetOrders.size(); ++i) {
        out += (i == 0 ? "" : ",") + JsonQuote(OrderName(job, plan.UnmetOrders[i]));
    }
    out += "],\"reason\":" + (plan.Reason.empty() ? std::string("null") : JsonQuote(plan.Reason));
    return out + "}\n";
}

// Each key here is also one of PlanJson's, and "error" is null there, so a program can test that
// key first whichever object it gets.
std::string ErrorJson(const std::string& kind, const std::string& message) {
    return "{\"error\":{\"kind\":" + JsonQuote(kind) + ",\"message\":" + JsonQuote(message) +
           "},\"status\":null,\"master_weight\":null,\"lower_bound\":null,\"gap_percent\":null,"
           "\"trim_loss\":null,\"setups\":null,\"patterns\":null,\"orders\":null,"
           "\"stock_left\":null}\n";
}

}  // namespace slivra::plan
