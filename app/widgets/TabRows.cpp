#include "app/widgets/TabRows.h"

#include <algorithm>

namespace slivra {

TabRowsLayout LayOutTabRows(const std::vector<int>& tabWidths, int width, int rowHeight,
                            int currentTab) {
    TabRowsLayout layout;
    const int count = static_cast<int>(tabWidths.size());
    layout.TabRects.resize(count);
    layout.RowOfTab.resize(count);
    if (count == 0) {
        return layout;
    }

    // Fill the rows; a tab wider than the whole width gets a row of its own.
    std::vector<std::vector<int>> rows(1);
    int used = 0;
    for (int tab = 0; tab < count; ++tab) {
        if (!rows.back().empty() && used + tabWidths[tab] > width) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(tab);
        layout.RowOfTab[tab] = static_cast<int>(rows.size()) - 1;
        used += tabWidths[tab];
    }
    layout.RowCount = static_cast<int>(rows.size());
    layout.Height = layout.RowCount * rowHeight;

    const int currentRow = layout.RowOfTab[std::clamp(currentTab, 0, count - 1)];
    for (int row = 0; row < layout.RowCount; ++row) {
        // Distance above the lowest line: 0 for the current tab's row.
        const int rise = (row - currentRow + layout.RowCount) % layout.RowCount;
        const int top = layout.Height - (rise + 1) * rowHeight;
        int natural = 0;
        for (int tab : rows[row]) {
            natural += tabWidths[tab];
        }
        const int extra = std::max(0, width - natural);
        const int tabsInRow = static_cast<int>(rows[row].size());
        int left = 0;
        for (int i = 0; i < tabsInRow; ++i) {
            const int tab = rows[row][i];
            // The extra pixels are spread evenly, the remainder to the first tabs.
            const int share = extra / tabsInRow + (i < extra % tabsInRow ? 1 : 0);
            const int tabWidth = tabWidths[tab] + share;
            layout.TabRects[tab] = QRect(left, top, tabWidth, rowHeight);
            left += tabWidth;
        }
    }
    return layout;
}

}  // namespace slivra
