/*
 * Fills in the spec table's defaults and theoretical counts in place, reading and writing its
 * cells as text. The pass hands each row's parsed weight to the count calculation, which parses
 * both widths itself. The pass skips empty rows and goes on, while the row count stops at the
 * first one.
 */
#include "calc/Normalisation.h"

#include "calc/Arithmetic.h"
#include "calc/NumberText.h"
#include "calc/SpecTable.h"

namespace slivra {

std::int32_t TheoreticalCount(Extended weight, std::string_view masterWidthText,
                              std::string_view widthText, std::int32_t masterWeight) {
    const Extended dividend = Mul(ParseIntText(masterWidthText), weight);
    const Extended divisor = Mul(ParseNumberText(widthText), masterWeight);
    // One division after both exact products keeps a whole quotient whole: 311100 / 31110 is 10,
    // and rounding up leaves it.
    return CeilToInt(Div(dividend, divisor));
}

namespace {

// Only the one-character text "0" counts as zero; "00" or "0.0" stay as typed.
void WriteDefault(CalcWindow& window, int col, int row, const char* fallback) {
    const std::string text = window.CellText(col, row);
    if (text.empty() || text == "0") window.SetCellText(col, row, fallback);
}

}  // namespace

double NormaliseSpecTable(CalcWindow& window, std::int32_t masterWeight) {
    double totalRequiredWeight = 0;
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        if (IsEmptySpecRow(window, row)) {
            for (int col = kCountColumn; col <= kLastPlanColumn; ++col)
                window.SetCellText(col, row, "");
            continue;
        }
        WriteDefault(window, kWidthColumn, row, "10");
        WriteDefault(window, kWeightColumn, row, "100");
        // Read back after the defaults, so an empty weight counts as 100.
        const Extended weight = ParseNumberText(window.CellText(kWeightColumn, row));
        totalRequiredWeight = StoreDouble(Add(weight, totalRequiredWeight));
        // With all rows empty the master width is never parsed here, so a bad one raises nothing.
        const std::int32_t count = TheoreticalCount(
            weight, window.EditWidthText(), window.CellText(kWidthColumn, row), masterWeight);
        window.SetCellText(kCountColumn, row, IntText(count));
    }
    return totalRequiredWeight;
}

int SpecRowCount(const CalcWindow& window) {
    int count = 0;
    for (int row = kFirstSpecRow; row <= kLastSpecRow && !IsEmptySpecRow(window, row); ++row)
        ++count;
    return count;
}

}  // namespace slivra
