/*
 * A table of text cells on QTableWidget whose current cell is kept out of row 0 and column 0.
 * Callers name cells as column, row and give sizes without the grid line, while Qt takes row,
 * column and sizes with it; the small accessors convert between the two. Cell text lives in the
 * items, but an open editor holds the newer text until it is committed. Mouse events go first to
 * column sizing in row 0, then to fixed cells, then to Qt, with a press remembered until its
 * release decides whether to open the editor.
 */
#include "app/widgets/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/widgets/FittedFont.h"

namespace slivra {
namespace {

constexpr int kGridLine = 1;         // each cell's grid line, right and bottom
constexpr int kFrameWidth = 2;       // the sunken border
constexpr int kSizingReach = 3;      // how far from a column's edge a drag still sizes it
constexpr int kMinimumColWidth = 1;  // inside width a column can be dragged down to

// Cell editors as one-line boxes without input methods, so that every character reaches the
// key rules as a key press. The hook sees the editor's events first; Tab leaves the grid as
// it does when no editor is open.
class CellEditorDelegate : public QStyledItemDelegate {
  public:
    // The hook is held by reference to the grid's own member, so one set after the delegate was
    // made takes effect at once.
    CellEditorDelegate(StringGrid* grid, const std::function<bool(QObject*, QEvent*)>& hook)
        : QStyledItemDelegate(grid), m_grid(grid), m_hook(hook) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAttribute(Qt::WA_InputMethodEnabled, false);
        return editor;
    }

  protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (m_hook && m_hook(editor, event)) {
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                // Shift turns Tab into a step back, as does Backtab, whichever way the platform
                // reports the combination.
                const bool next =
                    key == Qt::Key_Tab &&
                    !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
                // The text is committed before the focus moves on. Returning true then keeps Qt's
                // delegate from treating Tab as a step to the next cell's editor.
                m_grid->CloseEditor();
                m_grid->FocusNextControl(next);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

    // A cell's text starts kTextLeft pixels into the cell and is clipped at its right edge,
    // in the grid's font narrowed where it would not fit (StringGrid::CellTextFont); the
    // background, selection and focus are the style's.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // The text is taken out of the option, so that the style draws everything but the text,
        // which is then drawn below in the fitted font.
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        // The painter is shared with the cells drawn after this one, so clip, font and pen must be
        // put back.
        painter->save();
        painter->setClipRect(cell.rect);
        painter->setFont(m_grid->CellTextFont(index.column(), index.row()));
        const bool selected = cell.state & QStyle::State_Selected;
        painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(cell.rect.adjusted(StringGrid::kTextLeft, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }

    // Fixed cells are disabled items, so that they can never become current or be selected;
    // they are drawn in the colours of enabled ones all the same.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state |= QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Active);
    }

  private:
    StringGrid* m_grid;
    const std::function<bool(QObject*, QEvent*)>& m_hook;
};

}  // namespace

StringGrid::StringGrid(const std::vector<int>& colWidths, int rowHeight, int rowCount,
                       QColor fixedColour, QWidget* parent)
    : QTableWidget(rowCount, static_cast<int>(colWidths.size()), parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The smallest section is one pixel of inside width plus one of grid line, so 2.
    horizontalHeader()->setMinimumSectionSize(kMinimumColWidth + kGridLine);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight + kGridLine);
    for (int col = 0; col < ColCount(); ++col) {
        SetColWidth(col, colWidths[col]);
    }
    for (int row = 0; row < RowCount(); ++row) {
        setRowHeight(row, rowHeight + kGridLine);
    }

    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kFrameWidth);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    // With Qt's cell-to-cell Tab switched off, Tab leaves the grid instead.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click on the current cell opens its editor at once (see mouseReleaseEvent): Qt's own
    // trigger for it waits for a double click and swallows a key typed meanwhile.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Without tracking, moves arrive only while a button is held, and the sizing cursor could not
    // follow a hovering mouse.
    viewport()->setMouseTracking(true);
    setItemDelegate(new CellEditorDelegate(this, m_editorEventHook));

    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            auto* cell = new QTableWidgetItem();
            if (IsFixed(col, row)) {
                cell->setFlags(Qt::NoItemFlags);
                cell->setBackground(fixedColour);
            } else {
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            }
            setItem(row, col, cell);
        }
    }
    // A grid with a single row or column has no cell (1, 1) to start on.
    if (ColCount() > 1 && RowCount() > 1) {
        SetCurrentCell(1, 1);
    }
}

std::string StringGrid::CellText(int col, int row) const {
    // Typed text reaches the item only on commit, so an open editor is asked first. A cell without
    // an item reads as empty.
    if (const QLineEdit* editor = EditorAt(col, row)) {
        return editor->text().toStdString();
    }
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text().toStdString() : std::string();
}

void StringGrid::SetCellText(int col, int row, const std::string& text) {
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        return;
    }
    const QString value = QString::fromStdString(text);
    cell->setText(value);
    // An open editor gets the text too, since CellText reads the editor first and CloseEditor
    // commits what it holds.
    if (QLineEdit* editor = EditorAt(col, row)) {
        editor->setText(value);
    }
}

void StringGrid::SetCellMark(int col, int row, const std::optional<QString>& tooltip) {
    QTableWidgetItem* cell = item(row, col);
    // Fixed cells keep their own colour in the same background role, so setting or clearing a mark
    // there would wipe it out.
    if (!cell || IsFixed(col, row)) {
        return;
    }
    // Without a tooltip an invalid QVariant is stored, which is what makes HasCellMark answer
    // false again. An empty tooltip still marks the cell.
    cell->setData(Qt::BackgroundRole, tooltip ? QVariant(QColor(255, 200, 200)) : QVariant());
    cell->setToolTip(tooltip.value_or(QString()));
}

bool StringGrid::HasCellMark(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell && cell->data(Qt::BackgroundRole).isValid();
}

void StringGrid::SetCurrentCell(int col, int row) {
    // A position in row 0 or column 0, or beyond the grid, is ignored and the current cell stays
    // as it was.
    if (col < 1 || row < 1 || col >= ColCount() || row >= RowCount()) {
        return;
    }
    setCurrentCell(row, col);
}

QLineEdit* StringGrid::OpenEditor() const { return EditorAt(CurrentCol(), CurrentRow()); }

// Gives null when the cell has no editor open, so callers can use the result as the test for one.
QLineEdit* StringGrid::EditorAt(int col, int row) const {
    return qobject_cast<QLineEdit*>(indexWidget(model()->index(row, col)));
}

int StringGrid::ColWidth(int col) const { return columnWidth(col) - kGridLine; }

void StringGrid::SetColWidth(int col, int width) { setColumnWidth(col, width + kGridLine); }

int StringGrid::RowHeight(int row) const { return rowHeight(row) - kGridLine; }

QFont StringGrid::CellTextFont(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    // The room is the inside width less the inset at which the delegate starts the text; the two
    // must stay in step or fitted text would be clipped. The item's text is measured, not that of
    // an open editor.
    return FittedFont(font(), cell ? cell->text() : QString(), ColWidth(col) - kTextLeft);
}

QRect StringGrid::CellRect(int col, int row) const { return visualRect(model()->index(row, col)); }

void StringGrid::SetEditorEventHook(std::function<bool(QObject*, QEvent*)> hook) {
    m_editorEventHook = std::move(hook);
}

void StringGrid::CloseEditor() {
    if (QLineEdit* editor = OpenEditor()) {
        // Commit comes first because closing discards the editor along with its text. NoHint keeps
        // Qt from opening another cell's editor afterwards.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void StringGrid::FocusNextControl(bool next) {
    // The item view's own override moves between cells; the scroll area's moves the focus on to
    // the next control, which is what leaving the grid means.
    QAbstractScrollArea::focusNextPrevChild(next);  // NOLINT(bugprone-parent-virtual-call)
}

QModelIndex StringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex moved = QTableWidget::moveCursor(cursorAction, modifiers);
    // An invalid index means there is nowhere to go; clamping its -1 values would turn it into a
    // jump to (1, 1).
    if (!moved.isValid()) {
        return moved;
    }
    // A target in the fixed row or column is pulled back inside: row 0, column 3 becomes row 1,
    // column 3.
    return model()->index(std::max(moved.row(), 1), std::max(moved.column(), 1));
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // Control characters (Backspace for one) open no editor and search nothing.
    if (state() != EditingState && !event->text().isEmpty() &&
        event->text().at(0).unicode() < 0x20 && event->key() != Qt::Key_Return &&
        event->key() != Qt::Key_Enter && event->key() != Qt::Key_Tab &&
        event->key() != Qt::Key_Backtab && event->key() != Qt::Key_Escape) {
        // Accepted, so that the key does not travel on to the parent widget.
        event->accept();
        return;
    }
    m_keyHandedOn = event;
    QTableWidget::keyPressEvent(event);
    // The event belongs to the caller and is gone after this call, so the pointer must not be
    // kept.
    m_keyHandedOn = nullptr;
}

int StringGrid::SizingColumnAt(const QPoint& pos) const {
    // Sizing works only in the first row, at whatever height it is currently scrolled to.
    if (RowCount() == 0 || pos.y() < rowViewportPosition(0) ||
        pos.y() >= rowViewportPosition(0) + rowHeight(0)) {
        return -1;
    }
    // Searched from the right, so that where the zones of narrow columns overlap the right one
    // wins. With edges at 50 and 52, x = 50 lies in both zones (47 to 52 and 49 to 54) and picks
    // the second column, which can thus be dragged wide again.
    for (int col = ColCount() - 1; col >= 0; --col) {
        const int edge = columnViewportPosition(col) + columnWidth(col);
        if (pos.x() >= edge - kSizingReach && pos.x() < edge + kSizingReach) {
            return col;
        }
    }
    return -1;
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int col = SizingColumnAt(pos);
        if (col >= 0) {
            setFocus(Qt::MouseFocusReason);
            // The drag keeps its starting point and width, and returns before Qt sees the press,
            // so sizing leaves selection and current cell alone.
            m_sizingCol = col;
            m_sizingStartX = pos.x();
            m_sizingStartWidth = ColWidth(col);
            return;
        }
    }
    const QModelIndex index = indexAt(pos);
    // A press on a fixed cell only takes the focus; passing it on could disturb the selection.
    if (index.isValid() && IsFixed(index.column(), index.row())) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    // Must be worked out before the base class runs, since that makes the pressed cell current and
    // each click would then look like one on the current cell.
    m_pressedOnCurrent = event->button() == Qt::LeftButton && index.isValid() &&
                         index == currentIndex() && event->modifiers() == Qt::NoModifier;
    QTableWidget::mousePressEvent(event);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_sizingCol >= 0) {
        // The width is measured from where the drag began, not from the last move. Starting at 40
        // with x = 100, x = 90 gives 30, and x = 50 would give -10 and is held at 1; moving back
        // to 90 gives 30 again.
        SetColWidth(m_sizingCol,
                    std::max(kMinimumColWidth, m_sizingStartWidth + pos.x() - m_sizingStartX));
        return;
    }
    // The cursor changes only while no button is held, so dragging out a selection across an edge
    // does not make it flicker.
    if (event->buttons() == Qt::NoButton) {
        if (SizingColumnAt(pos) >= 0) {
            viewport()->setCursor(Qt::SplitHCursor);
        } else {
            viewport()->unsetCursor();
        }
    }
    QTableWidget::mouseMoveEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (m_sizingCol >= 0 && event->button() == Qt::LeftButton) {
        m_sizingCol = -1;
        return;
    }
    // The release must fall on the same cell as the press, so dragging away from the current cell
    // selects without opening the editor.
    const bool openEditor = m_pressedOnCurrent && event->button() == Qt::LeftButton &&
                            indexAt(event->position().toPoint()) == currentIndex();
    m_pressedOnCurrent = false;
    QTableWidget::mouseReleaseEvent(event);
    // Opened only after the base class has finished with the release, and not if an editor is
    // already open by then.
    if (openEditor && state() != EditingState) {
        edit(currentIndex());
    }
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click arrives here rather than in mousePressEvent; on a sizing
    // edge it is dropped, so that it cannot reach the cell beneath.
    if (SizingColumnAt(event->position().toPoint()) >= 0) {
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

}  // namespace slivra
