#pragma once

#include <string>

#include "app/InputRules.h"

namespace slivra {

class FormSlivra;

// The input rules' view of the window: StringGrid1's cells and current cell, the master
// coil boxes, and what a typed key makes of the current cell, read from its open editor's
// caret and selection, or from the cell itself while no editor is open.
class FormInputRuleWindow : public InputRuleWindow {
  public:
    explicit FormInputRuleWindow(FormSlivra& form) : m_form(form) {}

    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    int CurrentCol() const override;
    int CurrentRow() const override;
    void SetCurrentCell(int col, int row) override;
    std::string EditWeightText() const override;
    std::string EditWidthText() const override;
    std::string CurrentCellTextAfterKey(char key) const override;

  private:
    FormSlivra& m_form;
};

}  // namespace slivra
