/*
 * Answers the input rules' questions from the form's controls, looked up afresh on each call. For
 * a typed key it works out the text that would result, without changing the cell or its editor.
 */
#include "app/FormInputRuleWindow.h"

#include <QLineEdit>

#include "app/FormSlivra.h"
#include "app/StringGrid.h"
#include "app/TypedKeyEffect.h"

namespace slivra {

std::string FormInputRuleWindow::CellText(int col, int row) const {
    return m_form.StringGrid1()->CellText(col, row);
}

void FormInputRuleWindow::SetCellText(int col, int row, const std::string& text) {
    m_form.StringGrid1()->SetCellText(col, row, text);
}

int FormInputRuleWindow::CurrentCol() const { return m_form.StringGrid1()->CurrentCol(); }

int FormInputRuleWindow::CurrentRow() const { return m_form.StringGrid1()->CurrentRow(); }

void FormInputRuleWindow::SetCurrentCell(int col, int row) {
    m_form.StringGrid1()->SetCurrentCell(col, row);
}

std::string FormInputRuleWindow::EditWeightText() const {
    return m_form.Edit_Weight()->text().toStdString();
}

std::string FormInputRuleWindow::EditWidthText() const {
    return m_form.Edit_Width()->text().toStdString();
}

std::string FormInputRuleWindow::CurrentCellTextAfterKey(char key) const {
    const StringGrid& grid = *m_form.StringGrid1();
    // An open editor goes first, because the key acts at its caret and on its selection.
    if (const QLineEdit* editor = grid.OpenEditor()) {
        // Without a selection selectionStart is -1 and selectionLength 0.
        const LineEditorState state{editor->text(), editor->cursorPosition(),
                                    editor->selectionStart(), editor->selectionLength(),
                                    editor->maxLength()};
        return TextAfterTypedKey(state, key).toStdString();
    }
    // With no editor there is no caret, so a separate rule derives the text from the whole cell.
    const QString cell = QString::fromStdString(grid.CellText(CurrentCol(), CurrentRow()));
    return CellTextAfterTypedKey(cell, key).toStdString();
}

}  // namespace slivra
