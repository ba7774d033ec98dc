/*
 * Works on the window's cell texts in place: defaults are written into the cells first and the
 * numbers are then parsed back from those cells, so the count agrees with what the table shows.
 * The text overloads only parse and then hand over to the numeric one. The pass visits all five
 * rows, whereas the row count stops at the first gap, so a filled row below an empty one adds to
 * the total weight but not to the row count.
 */
#include "calc/table/Normalisation.h"

#include "calc/number/Arithmetic.h"
#include "calc/number/NumberText.h"
#include "calc/table/DefaultTexts.h"
#include "calc/table/SpecTable.h"

namespace slivra {

namespace {

void WriteDefault(CalcWindow& window, int col, int row, const char* fallback) {
    if (NeedsDefault(window.CellText(col, row))) {
        window.SetCellText(col, row, fallback);
    }
}

}  // namespace

std::int32_t TheoreticalCount(Extended weight, std::int32_t masterWidth, Extended width,
                              std::int32_t masterWeight) {
    const Extended dividend = Mul(masterWidth, weight);
    const Extended divisor = Mul(width, masterWeight);
    return CeilToInt(Div(dividend, divisor));
}

std::int32_t TheoreticalCount(Extended weight, std::string_view masterWidthText,
                              std::string_view widthText, std::int32_t masterWeight) {
    // Parsing in separate statements fixes which bad text is reported first; as arguments of one
    // call, their order would be unspecified.
    const std::int32_t masterWidth = ParseIntText(masterWidthText);
    const Extended width = ParseNumberText(widthText);
    return TheoreticalCount(weight, masterWidth, width, masterWeight);
}

std::int32_t TheoreticalCount(Extended weight, std::string_view masterWidthText,
                              std::string_view widthText, std::string_view masterWeightText) {
    const std::int32_t masterWidth = ParseIntText(masterWidthText);
    const Extended width = ParseNumberText(widthText);
    return TheoreticalCount(weight, masterWidth, width, ParseIntText(masterWeightText));
}

bool NeedsDefault(std::string_view text) { return text.empty() || text == "0"; }

double NormaliseSpecTable(CalcWindow& window, std::int32_t masterWeight) {
    double totalRequiredWeight = 0;
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        if (IsEmptySpecRow(window, row)) {
            for (int col = kCountColumn; col <= kLastPlanColumn; ++col) {
                window.SetCellText(col, row, "");
            }
            continue;
        }
        WriteDefault(window, kWidthColumn, row, kDefaultWidthText);
        WriteDefault(window, kWeightColumn, row, kDefaultWeightText);
        const Extended weight = ParseNumberText(window.CellText(kWeightColumn, row));
        totalRequiredWeight = StoreDouble(Add(weight, totalRequiredWeight));
        // The strings returned by the window are temporaries that live until this call ends, so
        // the views into them stay valid only here.
        const std::int32_t count = TheoreticalCount(
            weight, window.EditWidthText(), window.CellText(kWidthColumn, row), masterWeight);
        window.SetCellText(kCountColumn, row, IntText(count));
    }
    return totalRequiredWeight;
}

int SpecRowCount(const CalcWindow& window) {
    int count = 0;
    // With rows 1, 2 and 4 filled the result is 2. The bound is tested first, so row 6 is not
    // read.
    for (int row = kFirstSpecRow; row <= kLastSpecRow && !IsEmptySpecRow(window, row); ++row) {
        ++count;
    }
    return count;
}

}  // namespace slivra
