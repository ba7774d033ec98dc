#include "app/InputRules.h"

#include <cstdint>

#include "calc/Arithmetic.h"
#include "calc/Errors.h"
#include "calc/NumberText.h"

namespace slivra {
namespace {

constexpr int kWidthCol = 1;
constexpr int kWeightCol = 2;
constexpr int kCountCol = 3;
constexpr int kLastRow = 5;

bool IsDigit(char key) { return key >= '0' && key <= '9'; }

bool IsMoveKey(char key) { return key == kEnterKey || key == kTabKey; }

// Column 3 of the row while its weight is typed: the width default first, then the count of
// the weight text the cell is about to hold, parsed leniently.
void PreviewCount(InputRuleWindow& window, int row, char key) {
    const std::string width = window.CellText(kWidthCol, row);
    if (width.empty() || width == "0") window.SetCellText(kWidthCol, row, "10");
    const Extended weight = ParseNumberTextOr(window.CurrentCellTextAfterKey(key), 0);
    const std::int32_t masterWidth = ParseIntText(window.EditWidthText());
    const Extended stripWidth = ParseNumberText(window.CellText(kWidthCol, row));
    const std::int32_t masterWeight = ParseIntText(window.EditWeightText());
    const Extended count =
        Div(Mul(masterWidth, weight), Mul(static_cast<Extended>(masterWeight), stripWidth));
    window.SetCellText(kCountCol, row, IntText(CeilToInt(count)));
}

}  // namespace

void EditBoxKeyRule(char key) {
    if (!IsDigit(key) && key != kBackspaceKey && !IsMoveKey(key)) throw EAbort();
}

std::string EditBoxTextOnExit(std::string_view text) {
    if (text.empty() || text == "0") return "1";
    return std::string(text);
}

void GridKeyRule(InputRuleWindow& window, char key) {
    if (!IsDigit(key) && key != '.' && key != kBackspaceKey && !IsMoveKey(key)) throw EAbort();
    const int col = window.CurrentCol();
    const int row = window.CurrentRow();
    if (col >= 3) throw EAbort();
    if (IsMoveKey(key)) {
        if (col == kWidthCol) window.SetCurrentCell(kWeightCol, row);
        if (col == kWeightCol) window.SetCurrentCell(kWidthCol, row >= kLastRow ? 1 : row + 1);
        return;
    }
    if (col == kWeightCol) PreviewCount(window, row, key);
}

}  // namespace slivra
