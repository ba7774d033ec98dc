#include "app/input/InputRules.h"

#include <cstdint>

#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "calc/table/DefaultTexts.h"
#include "calc/table/Normalisation.h"
#include "calc/table/SpecTable.h"

namespace slivra {
namespace {

bool IsDigit(char key) { return key >= '0' && key <= '9'; }

bool IsMoveKey(char key) { return key == kEnterKey || key == kTabKey; }

// Column 3 of the row while its weight is typed: the width default first, then the count of
// the weight text the cell is about to hold, parsed leniently.
void PreviewCount(InputRuleWindow& window, int row, char key) {
    if (NeedsDefault(window.CellText(kWidthColumn, row))) {
        window.SetCellText(kWidthColumn, row, kDefaultWidthText);
    }
    const Extended weight = ParseNumberTextOr(window.CurrentCellTextAfterKey(key), 0);
    // Reads the master width, the width cell and then the master weight: of two bad texts, the
    // first in that order is the one reported.
    const std::int32_t count =
        TheoreticalCount(weight, window.EditWidthText(), window.CellText(kWidthColumn, row),
                         window.EditWeightText());
    window.SetCellText(kCountColumn, row, IntText(count));
}

}  // namespace

void EditBoxKeyRule(char key) {
    if (!IsDigit(key) && key != kBackspaceKey && !IsMoveKey(key)) {
        throw EAbort();
    }
}

std::string EditBoxTextOnExit(std::string_view text) {
    if (NeedsDefault(text)) {
        return "1";
    }
    return std::string(text);
}

void GridKeyRule(InputRuleWindow& window, char key) {
    if (!IsDigit(key) && key != '.' && key != kBackspaceKey && !IsMoveKey(key)) {
        throw EAbort();
    }
    const int col = window.CurrentCol();
    const int row = window.CurrentRow();
    if (col >= kCountColumn) {
        throw EAbort();
    }
    if (IsMoveKey(key)) {
        if (col == kWidthColumn) {
            window.SetCurrentCell(kWeightColumn, row);
        }
        if (col == kWeightColumn) {
            window.SetCurrentCell(kWidthColumn, row >= kLastSpecRow ? kFirstSpecRow : row + 1);
        }
        return;
    }
    if (col == kWeightColumn) {
        PreviewCount(window, row, key);
    }
}

}  // namespace slivra
