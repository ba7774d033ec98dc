#include "app/InputRules.h"

#include <cstdint>

#include "calc/Errors.h"
#include "calc/Normalisation.h"
#include "calc/NumberText.h"
#include "calc/SpecTable.h"

namespace slivra {
namespace {

bool IsDigit(char key) { return key >= '0' && key <= '9'; }

bool IsMoveKey(char key) { return key == kEnterKey || key == kTabKey; }

// Column 3 of the row while its weight is typed: the width default first, then the count of
// the weight text the cell is about to hold, parsed leniently.
void PreviewCount(InputRuleWindow& window, int row, char key) {
    const std::string cellWidth = window.CellText(kWidthColumn, row);
    if (cellWidth.empty() || cellWidth == "0") window.SetCellText(kWidthColumn, row, "10");
    const Extended weight = ParseNumberTextOr(window.CurrentCellTextAfterKey(key), 0);
    const std::string masterWidth = window.EditWidthText();
    const std::string width = window.CellText(kWidthColumn, row);
    // The master width and the width cell are read before the master weight: of two bad
    // texts, the first in that order is the one reported.
    static_cast<void>(ParseIntText(masterWidth));
    static_cast<void>(ParseNumberText(width));
    const std::int32_t masterWeight = ParseIntText(window.EditWeightText());
    const std::int32_t count = TheoreticalCount(weight, masterWidth, width, masterWeight);
    window.SetCellText(kCountColumn, row, IntText(count));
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
    if (col >= kCountColumn) throw EAbort();
    if (IsMoveKey(key)) {
        if (col == kWidthColumn) window.SetCurrentCell(kWeightColumn, row);
        if (col == kWeightColumn)
            window.SetCurrentCell(kWidthColumn, row >= kLastSpecRow ? kFirstSpecRow : row + 1);
        return;
    }
    if (col == kWeightColumn) PreviewCount(window, row, key);
}

}  // namespace slivra
