/*
 * Turns a plan into the texts of two read-only tables, the patterns and the orders made.
 * PatternRow and MadeRow build the cells of one row, and the two fill functions collect the rows
 * and pass them to Fill, which replaces the table's whole contents. The made table is then gone
 * through a second time to mark the rows that OutsideRange reports. The row functions must give
 * their cells in the order and number of their headers, and plan.Orders must run parallel to
 * job.Orders, as one index serves both.
 */
#include "app/planner/PlanTables.h"

#include <QCoreApplication>
#include <QTableWidget>

#include "app/planner/PatternDrawing.h"
#include "app/planner/PlanFigureText.h"
#include "app/planner/PlannerTable.h"

namespace slivra {

namespace {

void Fill(QTableWidget& table, const QStringList& headers, const std::vector<QStringList>& rows) {
    // Clearing deletes the old cells with their backgrounds and tooltips, so no mark of an earlier
    // plan survives. It removes the headers too, which is why they are set again each time, after
    // the column count.
    table.clear();
    table.setColumnCount(static_cast<int>(headers.size()));
    table.setHorizontalHeaderLabels(headers);
    table.setRowCount(static_cast<int>(rows.size()));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            auto* cell = new QTableWidgetItem(rows[row][column]);
            // Leaving out Qt::ItemIsEditable makes the cell read-only while its text can still be
            // selected.
            cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table.setItem(static_cast<int>(row), column, cell);
        }
    }
}

// An exact decimal text as a double, whatever the regional settings.
double Number(const std::string& text) { return QString::fromStdString(text).toDouble(); }

}  // namespace

QStringList PatternsHeaders() {
    return {QCoreApplication::translate("PlanTables", "花式"),
            QCoreApplication::translate("PlanTables", "母卷"),
            QCoreApplication::translate("PlanTables", "卷数"),
            QCoreApplication::translate("PlanTables", "分条"),
            QCoreApplication::translate("PlanTables", "刀位(mm)"),
            QCoreApplication::translate("PlanTables", "切边(mm)"),
            QCoreApplication::translate("PlanTables", "利用率(%)")};
}

QStringList MadeHeaders() {
    return {QCoreApplication::translate("PlanTables", "订单"),
            QCoreApplication::translate("PlanTables", "宽度(mm)"),
            QCoreApplication::translate("PlanTables", "产出"),
            QCoreApplication::translate("PlanTables", "范围")};
}

QStringList PatternRow(const plan::Job& job, const plan::Plan& plan, std::size_t index) {
    const plan::PlannedPattern& pattern = plan.Patterns[index];
    const QString stock = QString::fromStdString(CoilText(job.Stock[pattern.Stock]));
    QStringList runs;
    // Neighbouring strips of one order are joined: strips of orders A, A, B with widths 300, 300
    // and 125 read "A 300×2 + B 125×1".
    for (const StripRun& run : StripRuns(pattern)) {
        runs << QString("%1 %2×%3")
                    .arg(QString::fromStdString(OrderLabel(job, run.Order)),
                         QString::fromStdString(job.Orders[run.Order].Width.Text()))
                    .arg(run.Count);
    }
    QStringList knives;
    for (const plan::Decimal& knife : pattern.Knives) {
        knives << QString::fromStdString(knife.Text());
    }
    return {QString::number(index + 1),
            stock,
            QString::number(pattern.Coils),
            runs.join(" + "),
            knives.join(", "),
            QString::fromStdString(pattern.EdgeTrim.Text()),
            PercentText(pattern.Utilisation * 100)};
}

QStringList MadeRow(const plan::Job& job, const plan::Plan& plan, std::size_t order) {
    const plan::OrderMade& made = plan.Orders[order];
    // The kind of demand decides whether the output is a count of strips or a weight; the range is
    // in the same measure.
    const bool strips = job.Orders[order].Kind == plan::DemandKind::Strips;
    const QString low = QString::fromStdString(made.Low);
    const QString range = made.High ? low + " – " + QString::fromStdString(*made.High) : "≥ " + low;
    return {QString::fromStdString(OrderLabel(job, order)),
            QString::fromStdString(job.Orders[order].Width.Text()),
            strips ? QCoreApplication::translate("PlanTables", "%1 条").arg(made.MadeStrips)
                   : FigureText(made.MadeWeight),
            range};
}

// Compares what was made with the limits read back from the texts that MadeRow shows. Both limits
// belong to the range, so 10 strips against a low of "10" are inside. Without an upper limit just
// the lower one can fail.
bool OutsideRange(const plan::Job& job, const plan::Plan& plan, std::size_t order) {
    const plan::OrderMade& made = plan.Orders[order];
    if (job.Orders[order].Kind == plan::DemandKind::Strips) {
        return made.MadeStrips < Number(made.Low) ||
               (made.High && made.MadeStrips > Number(*made.High));
    }
    // The plan was checked exactly; the allowance only keeps the doubles' last digit from
    // marking a weight that lies on its limit.
    const double slack = 1e-9;
    // The allowance is relative to the limit: with "1100" as the upper limit, a weight counts as
    // outside from about 1100.0000011 kg on.
    return made.MadeWeight < Number(made.Low) * (1 - slack) ||
           (made.High && made.MadeWeight > Number(*made.High) * (1 + slack));
}

void FillPatternsTable(QTableWidget& table, const plan::Job& job, const plan::Plan& plan) {
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < plan.Patterns.size(); ++i) {
        rows.push_back(PatternRow(job, plan, i));
    }
    Fill(table, PatternsHeaders(), rows);
}

void FillMadeTable(QTableWidget& table, const plan::Job& job, const plan::Plan& plan) {
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < plan.Orders.size(); ++i) {
        rows.push_back(MadeRow(job, plan, i));
    }
    Fill(table, MadeHeaders(), rows);
    // Marking has to come after Fill, which creates the cells anew. item() gives a cell for each
    // column here because MadeRow returns as many texts as there are headers.
    for (std::size_t i = 0; i < plan.Orders.size(); ++i) {
        if (!OutsideRange(job, plan, i)) {
            continue;
        }
        for (int column = 0; column < table.columnCount(); ++column) {
            table.item(static_cast<int>(i), column)->setBackground(PlannerTable::FaultColour());
            table.item(static_cast<int>(i), column)
                ->setToolTip(QCoreApplication::translate("PlanTables", "产出不在范围内"));
        }
    }
}

}  // namespace slivra
