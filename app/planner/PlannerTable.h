#pragma once

#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/planner/PlannerTexts.h"

namespace slivra {

// One table of the stock planning window (the stock or the orders), edited from the keyboard:
// Insert adds a row below the current one (or at the end), Ctrl+Delete removes the selected
// rows, Alt+Up and Alt+Down move the current row, Delete empties the selected cells, Ctrl+V
// pastes a block copied from a spreadsheet (rows by lines, cells by tabs) from the current
// cell on, adding rows as it needs. After every change each row is checked at once: a cell
// that cannot be read is marked (its background and its tooltip, the reason).
class PlannerTable : public QTableWidget {
    Q_OBJECT

  public:
    // The faults of a row (counted from 0) of the table.
    using RowCheck = std::function<RowFaults(std::size_t row, const TextRow&)>;

    PlannerTable(const QStringList& headers, RowCheck check, int startRows,
                 QWidget* parent = nullptr);

    // Every row, blank ones included, in order; and all of them replaced (at least
    // startRows rows are kept).
    std::vector<TextRow> Rows() const;
    void SetRows(const std::vector<TextRow>& rows);

    // Pastes tab-separated text at the current cell (the top-left one without a current
    // cell); cells beyond the last column are left out.
    void PasteText(const QString& text);
    void InsertRowBelow();
    void RemoveSelectedRows();
    void MoveCurrentRow(int by);
    void ClearSelectedCells();

    // The reason the cell is marked; empty when it reads.
    QString CellFault(int row, int column) const;

    // The colour of a cell that cannot be read.
    static QColor FaultColour();

  signals:
    // The cells changed, by typing or by one of the operations above.
    void Edited();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CheckRow(int row);
    void CheckAll();
    QString Text(int row, int column) const;
    void SetText(int row, int column, const QString& text);

    RowCheck m_check;
    int m_startRows;
    bool m_changing = false;  // while an operation changes many cells: one Edited at its end
};

}  // namespace slivra
