/*
 * Puts the live controls behind the interfaces that the calculation and the input rules use. It
 * keeps references and pointers to the controls but no text of its own, so each read shows their
 * present state and the controls must outlive it. Texts are converted between UTF-8 and QString on
 * the way, and diagram views are found by name through View.
 */
#include "app/window/ControlsWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>
#include <utility>

#include "app/input/TypedKeyEffect.h"
#include "app/widgets/DiagramView.h"
#include "app/widgets/StringGrid.h"

namespace slivra {

ControlsWindow::ControlsWindow(StringGrid& grid, QLineEdit& weight, QLineEdit& width,
                               QPlainTextEdit& memo, std::map<std::string, DiagramView*> views)
    : m_grid(grid), m_weight(weight), m_width(width), m_memo(memo), m_views(std::move(views)) {}

std::string ControlsWindow::CellText(int col, int row) const { return m_grid.CellText(col, row); }

void ControlsWindow::SetCellText(int col, int row, const std::string& text) {
    m_grid.SetCellText(col, row, text);
}

std::string ControlsWindow::EditWeightText() const { return m_weight.text().toStdString(); }

std::string ControlsWindow::EditWidthText() const { return m_width.text().toStdString(); }

void ControlsWindow::SetEditWeightText(const std::string& text) {
    m_weight.setText(QString::fromStdString(text));
}

void ControlsWindow::SetEditWidthText(const std::string& text) {
    m_width.setText(QString::fromStdString(text));
}

void ControlsWindow::SetMemoText(const std::string& text) {
    QString lines = QString::fromStdString(text);
    lines.replace("\r\n", "\n");
    m_memo.setPlainText(lines);
}

// Lookup shared by FindImage, Drawing and ShowDrawing. The pointer found is dereferenced
// unchecked, so the map given to the constructor must hold no null.
DiagramView& ControlsWindow::View(const std::string& name) const {
    const auto found = m_views.find(name);
    if (found == m_views.end()) {
        throw std::out_of_range("No diagram view named " + name);
    }
    return *found->second;
}

CoilImage& ControlsWindow::FindImage(const std::string& name) { return View(name).Drawing(); }

const RecordedCoilImage& ControlsWindow::Drawing(const std::string& name) const {
    return View(name).Record();
}

void ControlsWindow::ShowDrawing(const std::string& name, const RecordedCoilImage& drawing) {
    View(name).ShowDrawing(drawing);
}

int ControlsWindow::CurrentCol() const { return m_grid.CurrentCol(); }

int ControlsWindow::CurrentRow() const { return m_grid.CurrentRow(); }

void ControlsWindow::SetCurrentCell(int col, int row) { m_grid.SetCurrentCell(col, row); }

std::string ControlsWindow::CurrentCellTextAfterKey(char key) const {
    if (const QLineEdit* editor = m_grid.OpenEditor()) {
        // A copy of the editor's state, so working out the key's effect leaves the editor alone.
        // With nothing selected, selectionStart() is -1 and the length 0.
        const LineEditorState state{editor->text(), editor->cursorPosition(),
                                    editor->selectionStart(), editor->selectionLength(),
                                    editor->maxLength()};
        return TextAfterTypedKey(state, key).toStdString();
    }
    // With no editor open there is no caret or selection to pass, only the cell's text.
    const QString cell = QString::fromStdString(m_grid.CellText(CurrentCol(), CurrentRow()));
    return CellTextAfterTypedKey(cell, key).toStdString();
}

std::string MemoText(const QPlainTextEdit& memo) {
    QString text = memo.toPlainText();
    // Reverses the replacement in SetMemoText: "a\r\nb" is stored there as "a\nb" and comes back
    // here as "a\r\nb".
    text.replace("\n", "\r\n");
    return text.toStdString();
}

}  // namespace slivra
