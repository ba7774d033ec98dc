#pragma once

#include <QRect>
#include <vector>

namespace slivra {

// Where the tabs of a page control with several rows of tabs lie. Tabs fill rows in their
// order, as many to a row as fit the width; each row is then widened to the full width, its
// tabs sharing the extra pixels. The row that holds the current tab lies next to the pages
// (the lowest), the rows after it above it in their order, then the rows before it, so the
// rows keep their cyclic order.
//   widths {60, 60, 60}, width 130, current 0 -> row 0 tabs 0 and 1 at the bottom, tab 2 above
//   widths {60, 60, 60}, width 130, current 2 -> tab 2 at the bottom, tabs 0 and 1 above
struct TabRowsLayout {
    std::vector<QRect> TabRects;  // one per tab, in the header's coordinates
    std::vector<int> RowOfTab;    // the row each tab fills in (0 the first row)
    int RowCount = 0;
    int Height = 0;  // RowCount * rowHeight
};

TabRowsLayout LayOutTabRows(const std::vector<int>& tabWidths, int width, int rowHeight,
                            int currentTab);

}  // namespace slivra
