#pragma once

#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;

namespace slivra {

// A grid of text cells in the manner of the window's specification table: the first row and
// the first column are fixed header cells (painted in the header colour, never current,
// never selected, never edited); the other cells take a range selection and open a one-line
// editor on a typed character, F2, a double click or a click on the current cell. Column
// widths change by dragging a column's right edge in the header row; rows keep their height.
//
// Cells are addressed as (column, row), both from 0. A cell being edited reads as its
// editor's text at every moment, and writing it writes the editor too.
class StringGrid : public QTableWidget {
    Q_OBJECT

  public:
    // Widths and the height are those of a cell's inside; each cell's grid line comes on top.
    StringGrid(const std::vector<int>& colWidths, int rowHeight, int rowCount, QColor fixedColour,
               QWidget* parent = nullptr);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }

    std::string CellText(int col, int row) const;
    void SetCellText(int col, int row, const std::string& text);
    // Marks a data cell as holding a result that cannot be used: a light red background and
    // the tooltip given; nullopt takes the mark away.
    void SetCellMark(int col, int row, const std::optional<QString>& tooltip);
    bool HasCellMark(int col, int row) const;

    int CurrentCol() const { return currentColumn(); }
    int CurrentRow() const { return currentRow(); }
    // Makes a data cell the current one (closing an editor open on another cell); a fixed
    // cell or one outside the grid is refused and nothing changes.
    void SetCurrentCell(int col, int row);

    // The editor open on the current cell, or nullptr while none is open.
    QLineEdit* OpenEditor() const;
    // The editor open on a cell, or nullptr.
    QLineEdit* EditorAt(int col, int row) const;

    // A cell's text starts this many pixels into the cell.
    static constexpr int kTextLeft = 2;
    // The font a cell's text is drawn in: the grid's font, narrowed where the text would
    // not fit the cell after kTextLeft (FittedFont).
    QFont CellTextFont(int col, int row) const;

    int ColWidth(int col) const;  // a cell's inside, without its grid line
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    QRect CellRect(int col, int row) const;  // in the viewport's coordinates

    // Called with every event of every cell editor before the editor or the grid acts on it;
    // returning true consumes the event.
    void SetEditorEventHook(std::function<bool(QObject*, QEvent*)> hook);
    // True while the grid hands on to a just-opened editor the key press that opened it.
    bool IsHandingOnKey(const QEvent* event) const { return event == m_keyHandedOn; }

    // Takes the editor's text into its cell and closes it; the grid keeps the focus.
    void CloseEditor();
    // Moves the focus to the next or previous control in the window's tab order.
    void FocusNextControl(bool next);

  protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool IsFixed(int col, int row) const { return col == 0 || row == 0; }
    int SizingColumnAt(const QPoint& pos) const;  // -1 when pos is on no column's sizing edge

    std::function<bool(QObject*, QEvent*)> m_editorEventHook;
    const QEvent* m_keyHandedOn = nullptr;
    bool m_pressedOnCurrent = false;
    int m_sizingCol = -1;
    int m_sizingStartX = 0;
    int m_sizingStartWidth = 0;
};

}  // namespace slivra
