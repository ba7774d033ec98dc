#include "app/planner/PlannerTexts.h"

#include <QCoreApplication>
#include <algorithm>
#include <cctype>

#include "plan/Decimal.h"

namespace slivra {

namespace {

std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string Cell(const TextRow& row, int column) {
    return column < static_cast<int>(row.size()) ? Trimmed(row[column]) : std::string();
}

QString NotANumber(const std::string& text) {
    return QCoreApplication::translate("PlannerTexts",
                                       "无法读取“%1”：应为数，如 1250 或 12.5，最多六位小数")
        .arg(QString::fromStdString(text));
}

QString NotWhole(const std::string& text) {
    return QCoreApplication::translate("PlannerTexts", "无法读取“%1”：应为整数，如 12")
        .arg(QString::fromStdString(text));
}

QString Missing() { return QCoreApplication::translate("PlannerTexts", "此项必须填写"); }

// A number cell: nothing when blank, otherwise its value or the reason it cannot be read.
struct CellValue {
    std::optional<plan::Decimal> Number;
    std::optional<QString> Fault;
};

CellValue ReadNumber(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const std::optional<plan::Decimal> number = plan::Decimal::Parse(text);
    if (!number) {
        return {std::nullopt, NotANumber(text)};
    }
    return {number, std::nullopt};
}

CellValue ReadWhole(const std::string& text) {
    CellValue value = ReadNumber(text);
    if (value.Number && value.Number->Millionths % plan::Decimal::Scale != 0) {
        return {std::nullopt, NotWhole(text)};
    }
    return value;
}

long WholeValue(const plan::Decimal& number) {
    return static_cast<long>(number.Millionths / plan::Decimal::Scale);
}

// Reads the cells of a row by their kinds; a required blank cell is a fault.
enum class Kind { Text, Number, Whole };

RowFaults CellFaults(const TextRow& row, const std::vector<Kind>& kinds,
                     const std::vector<bool>& required) {
    RowFaults faults(kinds.size());
    for (std::size_t column = 0; column < kinds.size(); ++column) {
        const std::string text = Cell(row, static_cast<int>(column));
        if (text.empty()) {
            if (required[column]) {
                faults[column] = Missing();
            }
            continue;
        }
        if (kinds[column] == Kind::Number) {
            faults[column] = ReadNumber(text).Fault;
        } else if (kinds[column] == Kind::Whole) {
            faults[column] = ReadWhole(text).Fault;
        }
    }
    return faults;
}

const std::vector<Kind> kStockKinds{Kind::Text, Kind::Number, Kind::Number, Kind::Whole,
                                    Kind::Number};
const std::vector<Kind> kOrderKinds{Kind::Text,  Kind::Number, Kind::Number,
                                    Kind::Whole, Kind::Number, Kind::Number};
const std::vector<Kind> kLineKinds{Kind::Number, Kind::Number, Kind::Whole, Kind::Number};

bool NoFault(const RowFaults& faults) {
    return std::none_of(faults.begin(), faults.end(), [](const auto& f) { return f.has_value(); });
}

void Collect(std::vector<CellFault>& out, CellFault::Table table, int row,
             const RowFaults& faults) {
    for (std::size_t column = 0; column < faults.size(); ++column) {
        if (faults[column]) {
            out.push_back({table, row, static_cast<int>(column), *faults[column]});
        }
    }
}

std::string OptionalText(const std::optional<plan::Decimal>& number) {
    return number ? number->Text() : std::string();
}

}  // namespace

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
        return QString::fromStdString(plan::LineLimits{}.TrimMin.Text());
    }
    return QCoreApplication::translate("PlannerTexts", "不限");
}

bool IsBlankRow(const TextRow& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& text) { return Trimmed(text).empty(); });
}

RowFaults StockRowFaults(const TextRow& row) {
    if (IsBlankRow(row)) {
        return RowFaults(kStockColumns);
    }
    return CellFaults(row, kStockKinds, {false, true, true, true, false});
}

RowFaults OrderRowFaults(const TextRow& row) {
    if (IsBlankRow(row)) {
        return RowFaults(kOrderColumns);
    }
    RowFaults faults = CellFaults(row, kOrderKinds, {false, true, false, false, false, false});
    const bool weight = !Cell(row, kOrderWeight).empty();
    const bool strips = !Cell(row, kOrderStrips).empty();
    if (weight && strips && !faults[kOrderStrips]) {
        faults[kOrderStrips] = QCoreApplication::translate("PlannerTexts", "重量和条数只填一项");
    } else if (!weight && !strips) {
        faults[kOrderWeight] = QCoreApplication::translate("PlannerTexts", "请填写重量或条数");
    }
    return faults;
}

RowFaults LineFaults(const TextRow& line) {
    return CellFaults(line, kLineKinds, {false, false, false, false});
}

PlannerReading ReadPlannerTexts(const PlannerTexts& texts) {
    PlannerReading reading;
    for (std::size_t r = 0; r < texts.Stock.size(); ++r) {
        const TextRow& row = texts.Stock[r];
        const RowFaults faults = StockRowFaults(row);
        Collect(reading.Faults, CellFault::Table::Stock, static_cast<int>(r), faults);
        if (IsBlankRow(row) || !NoFault(faults)) {
            continue;
        }
        plan::StockCoil coil;
        coil.Label = Cell(row, kStockLabel);
        coil.Width = *ReadNumber(Cell(row, kStockWidth)).Number;
        coil.Weight = *ReadNumber(Cell(row, kStockWeight)).Number;
        coil.Count = WholeValue(*ReadWhole(Cell(row, kStockCount)).Number);
        coil.CostPerKg = ReadNumber(Cell(row, kStockCost)).Number;
        reading.Job.Stock.push_back(coil);
    }
    for (std::size_t r = 0; r < texts.Orders.size(); ++r) {
        const TextRow& row = texts.Orders[r];
        const RowFaults faults = OrderRowFaults(row);
        Collect(reading.Faults, CellFault::Table::Orders, static_cast<int>(r), faults);
        if (IsBlankRow(row) || !NoFault(faults)) {
            continue;
        }
        plan::Order order;
        order.Label = Cell(row, kOrderLabel);
        order.Width = *ReadNumber(Cell(row, kOrderWidth)).Number;
        if (const auto weight = ReadNumber(Cell(row, kOrderWeight)).Number) {
            order.Kind = plan::DemandKind::Weight;
            order.Weight = *weight;
        } else {
            order.Kind = plan::DemandKind::Strips;
            order.Strips = WholeValue(*ReadWhole(Cell(row, kOrderStrips)).Number);
        }
        order.Under = ReadNumber(Cell(row, kOrderUnder)).Number.value_or(plan::Decimal{});
        order.Over = ReadNumber(Cell(row, kOrderOver)).Number;
        reading.Job.Orders.push_back(order);
    }
    const RowFaults lineFaults = LineFaults(texts.Line);
    Collect(reading.Faults, CellFault::Table::Line, 0, lineFaults);
    plan::LineLimits& line = reading.Job.Line;
    if (!lineFaults[kLineTrimMin]) {
        line.TrimMin = ReadNumber(Cell(texts.Line, kLineTrimMin)).Number.value_or(line.TrimMin);
    }
    if (!lineFaults[kLineTrimMax]) {
        line.TrimMax = ReadNumber(Cell(texts.Line, kLineTrimMax)).Number;
    }
    if (!lineFaults[kLineKnives]) {
        if (const auto knives = ReadWhole(Cell(texts.Line, kLineKnives)).Number) {
            line.Knives = WholeValue(*knives);
        }
    }
    if (!lineFaults[kLineNarrowest]) {
        line.Narrowest = ReadNumber(Cell(texts.Line, kLineNarrowest)).Number;
    }
    return reading;
}

PlannerTexts JobTexts(const plan::Job& job) {
    PlannerTexts texts;
    for (const plan::StockCoil& coil : job.Stock) {
        texts.Stock.push_back({coil.Label, coil.Width.Text(), coil.Weight.Text(),
                               std::to_string(coil.Count), OptionalText(coil.CostPerKg)});
    }
    for (const plan::Order& order : job.Orders) {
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
