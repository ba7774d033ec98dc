/*
 * Turns the texts of the planning window's cells into a job and back, leaving the judgement of
 * each value to the job file's reader. A row becomes a JSON object of text members, the reader is
 * run on it, and a JobError it throws becomes the text of a fault. Cells are tried singly before
 * the row as a whole, so a fault lands on the cell that caused it. ReadPlannerTexts gathers the
 * faults and reads the fault-free rows once more to build the job, while JobTexts goes the other
 * way. Only constant tables are shared, so the functions can be called in any order.
 */
#include "app/planner/PlannerTexts.h"

#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <functional>

#include "plan/Decimal.h"
#include "plan/JobError.h"
#include "plan/JobJson.h"
#include "plan/Json.h"

namespace slivra {

namespace {

// The reverse search ends just past the last non-blank character. In a text of blanks alone, first
// is the end and last the beginning, so the comparison fails and the result is empty; " 12 " gives
// "12".
std::string Trimmed(const std::string& text) {
    // The unsigned parameter matters: isspace is undefined for negative values, which the bytes of
    // a non-ASCII label can be where char is signed.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

// A row may be shorter than its table: a column past its end reads as blank.
std::string Cell(const TextRow& row, int column) {
    return column < static_cast<int>(row.size()) ? Trimmed(row[column]) : std::string();
}

// The fields of the job file that the columns hold, in the columns' order.
using Fields = std::vector<const char*>;
// A field's position here is also its column in the enums and in RowFaults, so a new column has to
// be put at the same place in the enum, in this list and in the good rows below.
const Fields kStockFields{"label", "width", "weight", "count", "cost"};
const Fields kOrderFields{"label", "width", "weight", "strips", "under", "over"};
const Fields kLineFieldNames{"trim_min", "trim_max", "knives", "narrowest"};

// A row as a job file's object: each cell that is not blank as a text member, so that it is
// read as a job file's text is.
plan::JsonValue RowObject(const TextRow& row, const Fields& fields) {
    // A blank cell adds no member at all, so the reader sees a field left out and not an empty
    // text. For the stock row {"", "1000", "5000", "2", ""} the object has just width, weight and
    // count.
    plan::JsonValue object;
    object.Kind = plan::JsonValue::Kind::Object;
    for (std::size_t column = 0; column < fields.size(); ++column) {
        const std::string text = Cell(row, static_cast<int>(column));
        if (!text.empty()) {
            plan::JsonValue value;
            value.Kind = plan::JsonValue::Kind::String;
            value.Text = text;
            object.Members.emplace_back(fields[column], value);
        }
    }
    return object;
}

// The line limits as a job file's "line" object, read by the job file's reader.
plan::LineLimits ReadLine(const TextRow& line) {
    // The stock and order lists are empty so that the line limits are the one thing with content
    // to read. The fields {"2", "", "5", ""} give "line": {"trim_min": "2", "knives": "5"}; four
    // blanks give an empty object.
    std::string text = R"({"stock": [], "orders": [], "line": {)";
    bool first = true;
    for (std::size_t field = 0; field < kLineFieldNames.size(); ++field) {
        const std::string value = Cell(line, static_cast<int>(field));
        if (!value.empty()) {
            // The typed value goes through JsonQuote, since a quote or a backslash in it would
            // otherwise break the document around it.
            text += (first ? "" : ", ") + plan::JsonQuote(kLineFieldNames[field]) + ": " +
                    plan::JsonQuote(value);
            first = false;
        }
    }
    return plan::ReadJobJson(text + "}}").Line;
}

// What the reader says of the row: nothing when it reads.
std::optional<QString> Refusal(const std::function<void()>& read) {
    // Only a JobError counts as an answer about the text; any other exception goes on to the
    // caller.
    try {
        read();
    } catch (const plan::JobError& error) {
        return QString::fromStdString(error.what());
    }
    return std::nullopt;
}

// The faults of a row, each cell tried on its own first (in a row whose other cells read),
// then the whole row, whose fault goes to the cell it names (the first where it names none).
//   good: a row that reads; read: the reader of one row.
RowFaults Faults(const TextRow& row, const Fields& fields, const std::vector<TextRow>& good,
                 const std::function<void(const plan::JsonValue&)>& read) {
    RowFaults faults(fields.size());
    // A blank row is no row, so it has no faults. Without this test the empty object would be read
    // and its missing fields reported.
    if (std::all_of(row.begin(), row.end(),
                    [](const std::string& t) { return Trimmed(t).empty(); })) {
        return faults;
    }
    bool any = false;
    for (std::size_t column = 0; column < fields.size(); ++column) {
        const std::string text = Cell(row, static_cast<int>(column));
        if (text.empty()) {
            continue;
        }
        // The other cells come from the good row of this column, so a refusal can only concern the
        // cell under test. Trying it in the user's own row would blame it for its neighbours'
        // faults.
        TextRow probe = good[column];
        probe[column] = text;
        faults[column] = Refusal([&] { read(RowObject(probe, fields)); });
        any = any || faults[column];
    }
    // With a bad cell the whole row would be refused again for the same reason, so the second
    // reading is left to rows whose cells all read on their own.
    if (any) {
        return faults;
    }
    if (const auto refusal = Refusal([&] { read(RowObject(row, fields)); })) {
        // Columns are searched in their own order, not in the message's. A message naming both
        // "weight" and "strips" marks the weight, column 2, before column 3 is looked at. The
        // quotes keep a field's name from matching an ordinary word of the message.
        std::size_t named = 0;
        for (std::size_t column = 0; column < fields.size(); ++column) {
            if (refusal->contains(QString("\"%1\"").arg(fields[column]))) {
                named = column;
                break;
            }
        }
        faults[named] = refusal;
    }
    return faults;
}

// Rows that read, one for each column, to try that column's cell in.
const std::vector<TextRow> kGoodStock(kStockColumns, {"", "1", "1", "1", ""});
// An order gives either a weight or a strip count. The third row, for the weight column, therefore
// has a weight and no strips, and the others have strips and no weight; a weight tried beside a
// strip count would be refused however well it was written.
const std::vector<TextRow> kGoodOrder{{"", "1", "", "1", "", ""}, {"", "1", "", "1", "", ""},
                                      {"", "1", "1", "", "", ""}, {"", "1", "", "1", "", ""},
                                      {"", "1", "", "1", "", ""}, {"", "1", "", "1", "", ""}};

// The rows' names in the readers' messages, as a job file's rows are named.
std::string StockRowName(std::size_t row) { return "stock row " + std::to_string(row + 1); }
// The index counts from 0 and the name from 1: row 2 is "order 3".
std::string OrderRowName(std::size_t row) { return "order " + std::to_string(row + 1); }

bool NoFault(const RowFaults& faults) {
    return std::none_of(faults.begin(), faults.end(), [](const auto& f) { return f.has_value(); });
}

// Faults are appended in column order, so the order of the calls decides which fault comes first
// in the list.
void Collect(std::vector<CellFault>& out, CellFault::Table table, int row,
             const RowFaults& faults) {
    for (std::size_t column = 0; column < faults.size(); ++column) {
        if (faults[column]) {
            out.push_back({table, row, static_cast<int>(column), *faults[column]});
        }
    }
}

// A number that is not given becomes a blank cell, which RowObject leaves out again when the row
// is read back.
std::string OptionalText(const std::optional<plan::Decimal>& number) {
    return number ? number->Text() : std::string();
}

}  // namespace

// These are free functions without a tr() of their own, so the translation context is given by
// name; the translations are looked up under that name. A column outside the enum gives an empty
// text.
QString StockHeader(int column) {
    switch (column) {
        case kStockLabel:
            return QCoreApplication::translate("PlannerTexts", "标签");
        case kStockWidth:
            return QCoreApplication::translate("PlannerTexts", "宽度(mm)");
        case kStockWeight:
            return QCoreApplication::translate("PlannerTexts", "单卷重(kg)");
        case kStockCount:
            return QCoreApplication::translate("PlannerTexts", "卷数");
        case kStockCost:
            return QCoreApplication::translate("PlannerTexts", "单价(每kg)");
        default:
            return {};
    }
}

QString OrderHeader(int column) {
    switch (column) {
        case kOrderLabel:
            return QCoreApplication::translate("PlannerTexts", "标签");
        case kOrderWidth:
            return QCoreApplication::translate("PlannerTexts", "宽度(mm)");
        case kOrderWeight:
            return QCoreApplication::translate("PlannerTexts", "重量(kg)");
        case kOrderStrips:
            return QCoreApplication::translate("PlannerTexts", "条数");
        case kOrderUnder:
            return QCoreApplication::translate("PlannerTexts", "−%");
        case kOrderOver:
            return QCoreApplication::translate("PlannerTexts", "+%");
        default:
            return {};
    }
}

QString LineFieldLabel(int field) {
    switch (field) {
        case kLineTrimMin:
            return QCoreApplication::translate("PlannerTexts", "最少切边(mm)：");
        case kLineTrimMax:
            return QCoreApplication::translate("PlannerTexts", "最多切边(mm)：");
        case kLineKnives:
            return QCoreApplication::translate("PlannerTexts", "最多条数：");
        case kLineNarrowest:
            return QCoreApplication::translate("PlannerTexts", "最窄条(mm)：");
        default:
            return {};
    }
}

QString LineFieldPlaceholder(int field) {
    if (field == kLineTrimMin) {
        // Taken from a default LineLimits and not written out here, so the box follows a change of
        // that default.
        return QString::fromStdString(plan::LineLimits{}.TrimMin.Text());
    }
    return QCoreApplication::translate("PlannerTexts", "不限");
}

bool IsBlankRow(const TextRow& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& text) { return Trimmed(text).empty(); });
}

// The index serves the row's name in messages and has no part in whether the row reads.
RowFaults StockRowFaults(std::size_t index, const TextRow& row) {
    return Faults(row, kStockFields, kGoodStock, [index](const plan::JsonValue& value) {
        plan::ReadStockRow(value, StockRowName(index));
    });
}

RowFaults OrderRowFaults(std::size_t index, const TextRow& row) {
    return Faults(row, kOrderFields, kGoodOrder, [index](const plan::JsonValue& value) {
        plan::ReadOrderRow(value, OrderRowName(index));
    });
}

RowFaults LineFaults(const TextRow& line) {
    RowFaults faults(kLineFieldNames.size());
    for (std::size_t field = 0; field < kLineFieldNames.size(); ++field) {
        // Each field is tried in a line whose other fields are blank, so one bad field does not
        // mark the rest.
        TextRow one(kLineFieldNames.size());
        one[field] = Cell(line, static_cast<int>(field));
        faults[field] = Refusal([&] { ReadLine(one); });
    }
    return faults;
}

PlannerReading ReadPlannerTexts(const PlannerTexts& texts) {
    PlannerReading reading;
    for (std::size_t r = 0; r < texts.Stock.size(); ++r) {
        const RowFaults faults = StockRowFaults(r, texts.Stock[r]);
        Collect(reading.Faults, CellFault::Table::Stock, static_cast<int>(r), faults);
        // Blankness needs its own test because a blank row has no faults either. The faults keep
        // the table's row number while the job's list closes up: with row 0 blank, row 1 becomes
        // the first coil but is still named "stock row 2".
        if (!IsBlankRow(texts.Stock[r]) && NoFault(faults)) {
            reading.Job.Stock.push_back(plan::ReadStockRow(RowObject(texts.Stock[r], kStockFields),
                                                           "stock row " + std::to_string(r + 1)));
        }
    }
    for (std::size_t r = 0; r < texts.Orders.size(); ++r) {
        const RowFaults faults = OrderRowFaults(r, texts.Orders[r]);
        Collect(reading.Faults, CellFault::Table::Orders, static_cast<int>(r), faults);
        if (!IsBlankRow(texts.Orders[r]) && NoFault(faults)) {
            // This same object has just been read whole by OrderRowFaults without a refusal, so
            // the second reading, done for its result, is not wrapped in Refusal.
            reading.Job.Orders.push_back(
                plan::ReadOrderRow(RowObject(texts.Orders[r], kOrderFields), OrderRowName(r)));
        }
    }
    const RowFaults lineFaults = LineFaults(texts.Line);
    Collect(reading.Faults, CellFault::Table::Line, 0, lineFaults);
    TextRow line = texts.Line;
    // The fields with a fault are blanked in a copy, so that the others still reach the job. Both
    // sizes bound the loop, as the given line may have fewer fields than there are names.
    for (std::size_t field = 0; field < lineFaults.size() && field < line.size(); ++field) {
        if (lineFaults[field]) {
            line[field].clear();
        }
    }
    reading.Job.Line = ReadLine(line);
    return reading;
}

PlannerTexts JobTexts(const plan::Job& job) {
    PlannerTexts texts;
    for (const plan::StockCoil& coil : job.Stock) {
        texts.Stock.push_back({coil.Label, coil.Width.Text(), coil.Weight.Text(),
                               std::to_string(coil.Count), OptionalText(coil.CostPerKg)});
    }
    for (const plan::Order& order : job.Orders) {
        // Just one of the two cells is filled, following the order's kind; with both filled the
        // row would be refused when read back.
        const bool weight = order.Kind == plan::DemandKind::Weight;
        texts.Orders.push_back({order.Label, order.Width.Text(), weight ? order.Weight.Text() : "",
                                weight ? "" : std::to_string(order.Strips), order.Under.Text(),
                                OptionalText(order.Over)});
    }
    const plan::LineLimits& line = job.Line;
    texts.Line = {line.TrimMin.Text(), OptionalText(line.TrimMax),
                  line.Knives ? std::to_string(*line.Knives) : "", OptionalText(line.Narrowest)};
    return texts;
}

}  // namespace slivra
