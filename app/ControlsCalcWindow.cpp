/*
 * Lets the calculation read its input from the live controls and write its results back to them.
 * Text crosses as UTF-8 std::string, and line breaks are converted between the report's CR LF and
 * the memo's LF.
 */
#include "app/ControlsCalcWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

#include "app/DiagramView.h"
#include "app/StringGrid.h"

namespace slivra {

// Keeps references and unowned pointers, so the controls and views must outlive this object.
ControlsCalcWindow::ControlsCalcWindow(StringGrid& grid, QLineEdit& weight, QLineEdit& width,
                                       QPlainTextEdit& memo,
                                       std::map<std::string, DiagramView*> views)
    : m_grid(grid), m_weight(weight), m_width(width), m_memo(memo), m_views(std::move(views)) {}

std::string ControlsCalcWindow::CellText(int col, int row) const {
    return m_grid.CellText(col, row);
}

void ControlsCalcWindow::SetCellText(int col, int row, const std::string& text) {
    m_grid.SetCellText(col, row, text);
}

std::string ControlsCalcWindow::EditWeightText() const { return m_weight.text().toStdString(); }

std::string ControlsCalcWindow::EditWidthText() const { return m_width.text().toStdString(); }

void ControlsCalcWindow::SetMemoText(const std::string& text) {
    QString lines = QString::fromStdString(text);
    lines.replace("\r\n", "\n");
    m_memo.setPlainText(lines);
}

// The image belongs to its view, so the reference is good only as long as the view lives.
CoilImage& ControlsCalcWindow::FindImage(const std::string& name) {
    const auto found = m_views.find(name);
    if (found == m_views.end()) {
        throw std::out_of_range("No diagram view named " + name);
    }
    return found->second->Image();
}

std::string MemoText(const QPlainTextEdit& memo) {
    QString text = memo.toPlainText();
    // toPlainText separates lines with a bare LF, so no CR gets doubled here.
    text.replace("\n", "\r\n");
    return text.toStdString();
}

}  // namespace slivra
