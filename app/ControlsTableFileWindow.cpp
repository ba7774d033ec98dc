/*
 * Gives the table file code access to the grid and the two master coil boxes, converting between
 * QString and UTF-8 std::string. It keeps no copy of the text, so each read sees what the controls
 * hold at that moment.
 */
#include "app/ControlsTableFileWindow.h"

#include <QLineEdit>

#include "app/StringGrid.h"

namespace slivra {

ControlsTableFileWindow::ControlsTableFileWindow(StringGrid& grid, QLineEdit& weight,
                                                 QLineEdit& width)
    : m_grid(grid), m_weight(weight), m_width(width) {}

std::string ControlsTableFileWindow::CellText(int col, int row) const {
    return m_grid.CellText(col, row);
}

void ControlsTableFileWindow::SetCellText(int col, int row, const std::string& text) {
    m_grid.SetCellText(col, row, text);
}

std::string ControlsTableFileWindow::EditWeightText() const {
    return m_weight.text().toStdString();
}

std::string ControlsTableFileWindow::EditWidthText() const { return m_width.text().toStdString(); }

// QLineEdit's setText emits textChanged but not textEdited.
void ControlsTableFileWindow::SetEditWeightText(const std::string& text) {
    m_weight.setText(QString::fromStdString(text));
}

void ControlsTableFileWindow::SetEditWidthText(const std::string& text) {
    m_width.setText(QString::fromStdString(text));
}

}  // namespace slivra
