#pragma once

#include <array>
#include <map>
#include <string>

#include "calc/table/CalcWindow.h"
#include "calc/table/DefaultTexts.h"
#include "calc/table/SpecTable.h"

namespace slivra {

// The window's state without a window, for the calculation and the table file alike: the
// 9 x 6 cell texts, the two edit texts, the memo text and the ten diagram views, each bound by
// its name to a CoilImage that the owner keeps alive. It starts as the window does: the fixed
// header texts and row labels, the master coil 510 / 305, an empty memo and the other cells
// empty.
class WindowState : public CalcWindow {
  public:
    WindowState();

    // Throws std::out_of_range for a cell outside the 9 x 6 grid.
    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;

    std::string EditWeightText() const override { return m_editWeight; }
    std::string EditWidthText() const override { return m_editWidth; }
    void SetEditWeightText(const std::string& text) override { m_editWeight = text; }
    void SetEditWidthText(const std::string& text) override { m_editWidth = text; }

    const std::string& MemoText() const { return m_memo; }
    void SetMemoText(const std::string& text) override { m_memo = text; }

    // Binds one of the ten names "Image_11" to "Image_52" to a view; rebinding replaces it.
    // Throws std::out_of_range for any other name.
    void BindImage(const std::string& name, CoilImage& image);
    // Throws std::out_of_range for a name that is not one of the ten, or one not bound.
    CoilImage& FindImage(const std::string& name) override;

  private:
    std::array<std::array<std::string, kSpecTableColumns>, kSpecTableRows> m_cells;
    std::string m_editWeight = kStartMasterWeightText;
    std::string m_editWidth = kStartMasterWidthText;
    std::string m_memo;
    std::map<std::string, CoilImage*> m_images;
};

}  // namespace slivra
