/*
 * Reads stock and order tables from CSV and writes a finished plan as CSV. Input text is split
 * into rows, the header maps each column to a job field, and every later row becomes a JSON object
 * of texts that goes to ReadStockRow or ReadOrderRow. Numbers are thus not interpreted here.
 * PlanCsv goes the other way, with one output line per strip and its pattern's data repeated on
 * each.
 */
#include "plan/JobCsv.h"

#include <array>
#include <cstdio>

#include "plan/JobError.h"
#include "plan/JobJson.h"
#include "plan/Json.h"

namespace slivra::plan {

namespace {

using Row = std::vector<std::string>;

std::string Trimmed(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return "";
    }
    return std::string(cell.substr(first, cell.find_last_not_of(" \t") - first + 1));
}

// The rows of CSV text: quoted cells may hold the separator, quotes (doubled) and line breaks.
std::vector<Row> SplitRows(std::string_view text) {
    // A UTF-8 byte order mark would otherwise stick to the first column name and make it unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    // A tab anywhere in the header makes the whole text tab-separated; otherwise commas separate
    // the cells.
    const std::string_view header = text.substr(0, text.find('\n'));
    const char separator = header.find('\t') != std::string_view::npos ? '\t' : ',';
    std::vector<Row> rows;
    Row row;
    std::string cell;
    bool quoted = false;
    bool wasQuoted = false;
    int line = 1;
    int quoteLine = 1;
    const auto endCell = [&] {
        // Quoted cells keep their outer spaces, unquoted ones lose them.
        row.push_back(wasQuoted ? cell : Trimmed(cell));
        cell.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Line breaks inside quotes still count, so a later message names the right line
                // of the text.
                line += c == '\n';
                cell += c;
            }
        } else if (c == '"' && Trimmed(cell).empty()) {
            quoted = true;
            quoteLine = line;
            wasQuoted = true;
            cell.clear();
        } else if (c == separator) {
            endCell();
        } else if (c == '\n' || c == '\r') {
            // CR LF is taken as one line break, and a lone CR or LF also ends a row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            endCell();
            // Blank lines are skipped and so do not count in the row numbers of messages. A line
            // of separators alone has several cells and is kept.
            if (!(row.size() == 1 && row[0].empty())) {
                rows.push_back(row);
            }
            row.clear();
            ++line;
        } else if (!wasQuoted) {
            cell += c;
        }
    }
    if (quoted) {
        throw JobError("malformed",
                       "line " + std::to_string(quoteLine) + ": a quote is not closed");
    }
    // Takes in a last line that has no line break after it; after a final line break there is
    // nothing left to add.
    if (!cell.empty() || !row.empty() || wasQuoted) {
        endCell();
        rows.push_back(row);
    }
    return rows;
}

// One job field and the header names accepted for it. The names must be in lower case, since the
// header cell is lowered before the comparison and they are not.
struct Column {
    const char* Field;
    std::vector<std::string_view> Names;
};

// Changes ASCII letters only, so the bytes of UTF-8 names pass through untouched.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Each CSV row as the object a job file would hold: {"width": "1250", ...}, cells as texts.
std::vector<JsonValue> ReadRows(std::string_view text, const std::vector<Column>& columns,
                                const char* what) {
    const std::vector<Row> rows = SplitRows(text);
    if (rows.empty()) {
        throw JobError("malformed", std::string("the ") + what + " file has no header row");
    }
    std::vector<const char*> fields;
    for (const std::string& name : rows[0]) {
        const char* field = nullptr;
        for (const Column& column : columns) {
            for (const std::string_view known : column.Names) {
                if (Lower(name) == known) {
                    field = column.Field;
                }
            }
        }
        if (!field) {
            throw JobError("bad_value", std::string("the ") + what +
                                            " file's header: unknown column " + JsonQuote(name));
        }
        fields.push_back(field);
    }
    std::vector<JsonValue> objects;
    // Row 0 is the header, so `r` numbers the data rows from 1. A row may be shorter than the
    // header, but a surplus cell has no field to go to and is refused.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() > fields.size()) {
            throw JobError("bad_value", std::string("the ") + what + " file's row " +
                                            std::to_string(r) + " has more cells than columns");
        }
        JsonValue object;
        object.Kind = JsonValue::Kind::Object;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // An empty cell adds no member, so the row reader sees the field as absent, just as
            // when the row ends early.
            if (!rows[r][c].empty()) {
                JsonValue cell;
                cell.Kind = JsonValue::Kind::String;
                cell.Text = rows[r][c];
                object.Members.emplace_back(fields[c], cell);
            }
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

const std::vector<Column> kStockColumns = {
    {"label", {"label", "标签", "卷号"}}, {"width", {"width", "宽度", "宽"}},
    {"weight", {"weight", "重量", "重"}}, {"count", {"count", "数量", "卷数"}},
    {"cost", {"cost", "单价"}},
};
const std::vector<Column> kOrderColumns = {
    {"label", {"label", "标签", "订单"}}, {"width", {"width", "宽度", "宽"}},
    {"weight", {"weight", "重量", "重"}}, {"strips", {"strips", "条数"}},
    {"under", {"under", "下偏差"}},       {"over", {"over", "上偏差"}},
};

// Quotes a text only where a comma, quote or line break would split or alter it, doubling the
// quotes inside: 3" wide becomes "3"" wide".
std::string Cell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// Gives exactly `decimals` places and keeps trailing zeros, unlike Decimal's Text; results beyond
// 63 characters would be cut to fit the buffer.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::vector<StockCoil> ReadStockCsv(std::string_view text) {
    std::vector<StockCoil> stock;
    const std::vector<JsonValue> rows = ReadRows(text, kStockColumns, "stock");
    for (std::size_t t = 0; t < rows.size(); ++t) {
        stock.push_back(ReadStockRow(rows[t], "stock row " + std::to_string(t + 1)));
    }
    return stock;
}

std::vector<Order> ReadOrdersCsv(std::string_view text) {
    std::vector<Order> orders;
    const std::vector<JsonValue> rows = ReadRows(text, kOrderColumns, "orders");
    for (std::size_t j = 0; j < rows.size(); ++j) {
        orders.push_back(ReadOrderRow(rows[j], "order " + std::to_string(j + 1)));
    }
    return orders;
}

std::string PlanCsv(const Job& job, const Plan& plan) {
    std::string out =
        "pattern,stock_row,stock,coils,strip,order_row,order,width_mm,strip_weight_kg,from_mm,"
        "to_mm,edge_trim_mm,utilisation\n";
    for (std::size_t p = 0; p < plan.Patterns.size(); ++p) {
        const PlannedPattern& pattern = plan.Patterns[p];
        // Strip s lies between Knives[s] and Knives[s + 1], so a pattern of n strips needs n + 1
        // knife positions and n strip weights. A pattern without strips writes no line.
        for (std::size_t s = 0; s < pattern.Strips.size(); ++s) {
            const std::size_t order = pattern.Strips[s];
            // The cells must stay in the order of the header above, which names the same 13
            // columns. Indexes are written from 1, as in the messages.
            const std::array<std::string, 13> cells = {
                std::to_string(p + 1),
                std::to_string(pattern.Stock + 1),
                Cell(job.Stock[pattern.Stock].Label),
                std::to_string(pattern.Coils),
                std::to_string(s + 1),
                std::to_string(order + 1),
                Cell(job.Orders[order].Label),
                job.Orders[order].Width.Text(),
                Fixed(pattern.StripWeights[s], 3),
                pattern.Knives[s].Text(),
                pattern.Knives[s + 1].Text(),
                pattern.EdgeTrim.Text(),
                Fixed(pattern.Utilisation, 6),
            };
            for (std::size_t c = 0; c < cells.size(); ++c) {
                out += (c == 0 ? "" : ",") + cells[c];
            }
            out += "\n";
        }
    }
    return out;
}

}  // namespace slivra::plan
