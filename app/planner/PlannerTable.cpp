/*
 * An editable table of texts that checks its rows with a function given by its owner and shows the
 * faults on the cells. Edits reach it through itemChanged, which rechecks the row and emits
 * Edited. Checking writes to cells and so raises itemChanged itself; m_changing holds the handler
 * off meanwhile. Bulk changes such as SetRows and PasteText set the same flag, check once at the
 * end and emit Edited a single time. A cell without an item counts as empty throughout.
 */
#include "app/planner/PlannerTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <set>

namespace slivra {

namespace {

// The reason for a fault is kept in a data role of its own, apart from the cell's text, for
// CellFault to read.
constexpr int kFaultRole = Qt::UserRole + 1;

// The rows of a block copied from a spreadsheet: lines (CR LF or LF), cells by tabs; the
// line break after the last row makes no row.
std::vector<QStringList> BlockRows(const QString& text) {
    // CR LF has to be replaced before a lone CR, or each would turn into two line breaks.
    // "a\tb\r\nc\r\n" gives the rows {a, b} and {c}, so rows may differ in length.
    QStringList lines = QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    // An empty text splits into one empty line, which is dropped here too; PasteText then finds no
    // rows and changes nothing.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    std::vector<QStringList> rows;
    for (const QString& line : lines) {
        rows.push_back(line.split('\t'));
    }
    return rows;
}

}  // namespace

PlannerTable::PlannerTable(const QStringList& headers, RowCheck check, int startRows,
                           QWidget* parent)
    : QTableWidget(startRows, static_cast<int>(headers.size()), parent),
      m_check(std::move(check)),
      m_startRows(startRows) {
    setHorizontalHeaderLabels(headers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_changing) {
            return;
        }
        // CheckRow stores the reason, tooltip and background in the cells, and each of these can
        // raise itemChanged again; without the flag the handler would call itself.
        m_changing = true;
        CheckRow(item->row());
        m_changing = false;
        emit Edited();
    });
}

QString PlannerTable::Text(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

// Outside a bulk change the write runs the itemChanged handler, so the row is checked and Edited
// emitted as for typing.
void PlannerTable::SetText(int row, int column, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(text);
}

std::vector<TextRow> PlannerTable::Rows() const {
    std::vector<TextRow> rows;
    for (int row = 0; row < rowCount(); ++row) {
        TextRow texts;
        for (int column = 0; column < columnCount(); ++column) {
            texts.push_back(Text(row, column).toStdString());
        }
        rows.push_back(texts);
    }
    return rows;
}

void PlannerTable::SetRows(const std::vector<TextRow>& rows) {
    m_changing = true;
    clearContents();
    // The table keeps at least its starting rows: 3 rows given to a table that started with 20
    // leave 17 empty ones below.
    setRowCount(std::max(static_cast<int>(rows.size()), m_startRows));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            SetText(static_cast<int>(row), column,
                    column < static_cast<int>(rows[row].size())
                        ? QString::fromStdString(rows[row][column])
                        : QString());
        }
    }
    CheckAll();
    m_changing = false;
    emit Edited();
}

void PlannerTable::PasteText(const QString& text) {
    const std::vector<QStringList> block = BlockRows(text);
    if (block.empty()) {
        return;
    }
    // The block goes in at the current cell, or at the top left when there is none. Rows are added
    // to hold it, columns are not: 4 lines pasted at row index 8 of a 10-row table make it 12
    // rows, while cells past the right edge are left out.
    const int top = std::max(currentRow(), 0);
    const int left = std::max(currentColumn(), 0);
    m_changing = true;
    if (top + static_cast<int>(block.size()) > rowCount()) {
        setRowCount(top + static_cast<int>(block.size()));
    }
    for (std::size_t r = 0; r < block.size(); ++r) {
        for (int c = 0; c < block[r].size() && left + c < columnCount(); ++c) {
            SetText(top + static_cast<int>(r), left + c, block[r][c].trimmed());
        }
    }
    CheckAll();
    m_changing = false;
    emit Edited();
}

void PlannerTable::InsertRowBelow() {
    // Without a current row the new one goes to the end.
    const int row = currentRow() < 0 ? rowCount() : currentRow() + 1;
    m_changing = true;
    insertRow(row);
    m_changing = false;
    setCurrentCell(row, std::max(currentColumn(), 0));
    emit Edited();
}

void PlannerTable::RemoveSelectedRows() {
    // The set holds a row once even if several ranges touch it, and keeps the rows sorted for the
    // removal below.
    std::set<int> rows;
    for (const QTableWidgetSelectionRange& range : selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            rows.insert(row);
        }
    }
    if (rows.empty() && currentRow() >= 0) {
        rows.insert(currentRow());
    }
    if (rows.empty()) {
        return;
    }
    m_changing = true;
    // Removal goes from the bottom up, so that the indices still to come stay valid: taking out
    // row 2 first would turn row 5 into row 4.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        removeRow(*row);
    }
    if (rowCount() < m_startRows) {
        setRowCount(m_startRows);
    }
    m_changing = false;
    emit Edited();
}

// Swaps the current row with the one by rows away; a move past either end does nothing.
void PlannerTable::MoveCurrentRow(int by) {
    const int from = currentRow();
    const int to = from + by;
    if (from < 0 || to < 0 || to >= rowCount()) {
        return;
    }
    m_changing = true;
    for (int column = 0; column < columnCount(); ++column) {
        // Both items are taken out before either is set, because setItem deletes an item it
        // replaces. The items move whole, so their fault marks go along with the texts, and a cell
        // without an item is swapped as empty.
        QTableWidgetItem* a = takeItem(from, column);
        QTableWidgetItem* b = takeItem(to, column);
        setItem(from, column, b);
        setItem(to, column, a);
    }
    m_changing = false;
    // The current cell follows the moved row, so pressing the key again moves the same row on.
    setCurrentCell(to, currentColumn());
    emit Edited();
}

void PlannerTable::ClearSelectedCells() {
    m_changing = true;
    // selectedItems lists just the cells that have an item; the others are empty already.
    for (QTableWidgetItem* cell : selectedItems()) {
        cell->setText(QString());
    }
    CheckAll();
    m_changing = false;
    emit Edited();
}

QString PlannerTable::CellFault(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->data(kFaultRole).toString() : QString();
}

QColor PlannerTable::FaultColour() { return QColor(255, 205, 205); }

// Runs the check on the row's texts and writes the outcome to its cells. A result shorter than the
// row, or without a value for a column, means no fault there. Callers set m_changing first, since
// these writes raise itemChanged.
void PlannerTable::CheckRow(int row) {
    TextRow texts;
    for (int column = 0; column < columnCount(); ++column) {
        texts.push_back(Text(row, column).toStdString());
    }
    const RowFaults faults = m_check(static_cast<std::size_t>(row), texts);
    for (int column = 0; column < columnCount(); ++column) {
        const QString reason = column < static_cast<int>(faults.size()) && faults[column]
                                   ? *faults[column]
                                   : QString();
        // An empty cell without a fault is left without an item; one with a fault, such as a
        // required text not yet typed, needs an item to carry the mark.
        if (reason.isEmpty() && !item(row, column)) {
            continue;
        }
        if (!item(row, column)) {
            setItem(row, column, new QTableWidgetItem);
        }
        QTableWidgetItem* cell = item(row, column);
        cell->setData(kFaultRole, reason);
        cell->setToolTip(reason);
        // An empty brush takes a former fault's colour off again.
        cell->setBackground(reason.isEmpty() ? QBrush() : QBrush(FaultColour()));
    }
}

void PlannerTable::CheckAll() {
    for (int row = 0; row < rowCount(); ++row) {
        CheckRow(row);
    }
}

void PlannerTable::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out so that Insert, Delete and the arrows on the number pad work
    // like the main keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QApplication::clipboard()->text());
    } else if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        InsertRowBelow();
    } else if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        RemoveSelectedRows();
    } else if (event->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        ClearSelectedCells();
    } else if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
               mods == Qt::AltModifier) {
        MoveCurrentRow(event->key() == Qt::Key_Up ? -1 : 1);
    } else {
        QTableWidget::keyPressEvent(event);
        // Returns before accept() so that the base class decides whether the event was handled.
        return;
    }
    event->accept();
}

}  // namespace slivra
