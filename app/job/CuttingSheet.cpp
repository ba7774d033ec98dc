/*
 * Lays out the cutting sheet of a job and paints it on a paged device or into a PDF. SheetPlans
 * first gathers each plan's report lines and coil drawings, GroupPages then spreads the plans over
 * pages by their computed heights, and the paint functions draw page by page while moving y down.
 * The heights are computed apart from the painting, so a change of spacing in one must be made in
 * the other.
 */
#include "app/job/CuttingSheet.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>

#include "app/job/JobOutput.h"
#include "app/job/SheetPainter.h"
#include "calc/number/NumberText.h"
#include "calc/table/MasterCoil.h"
#include "calc/table/SpecTable.h"

namespace slivra {

namespace {

// The layout, in millimetres.
constexpr double kTextLine = kSheetTextLine;
constexpr double kTableRow = 6;       // a row of the specification rows' table
// Two drawings and the gap between them take 88 + 4 + 88 = 180 mm.
constexpr double kDiagramWidth = 88;  // each coil drawing, two side by side
constexpr double kDiagramGap = 4;
constexpr double kPlanGap = 6;  // after each plan
// Indexed by grid column, label to count; together 100 mm.
constexpr double kTableColumns[] = {16, 28, 28, 28};

constexpr double kTextPoints = kSheetTextPoints;

// The sheet's own headings, in the program's language; what it copies from the window (the
// master coil's labels, the grid's headers, the report lines) stays as the window has it.
QString SheetTitle() { return QCoreApplication::translate("CuttingSheet", "Slivra 分条方案"); }

// One plan of the sheet: its report lines and the drawings of its coils.
struct SheetPlan {
    std::vector<std::string> Lines;
    // Borrowed from the Job, which must outlive the plan.
    std::vector<const RecordedCoilImage*> Coils;
};

// Under a plan that cannot be cut, one line for each coil whose strips need more than the
// usable width: the operator must not take the plan to the slitter.
void AddCannotBeCutLines(std::vector<std::string>& lines, const PlanFigures& plan,
                         const WindowState& state) {
    for (std::size_t coil = 0; coil < plan.Coils.size(); ++coil) {
        if (plan.Coils[coil].Fits) {
            continue;
        }
        const std::int64_t usable = UsableWidth(ParseIntText(state.EditWidthText()));
        // coil counts from 0 while the text numbers coils from 1.
        lines.push_back(QCoreApplication::translate("CuttingSheet",
                                                    "无法分切：第%1卷的条宽合计 %2 超出可用宽度 %3")
                            .arg(coil + 1)
                            .arg(static_cast<double>(plan.Coils[coil].StripsWidth))
                            .arg(usable)
                            .toStdString());
    }
}

std::vector<SheetPlan> SheetPlans(const Job& job) {
    std::vector<SheetPlan> plans;
    // A plan without a picture for its first coil ends the list, even if later ones have pictures.
    // Every plan taken therefore has at least one coil, which DiagramHeight relies on.
    for (int plan = 1; plan <= 5 && job.Image(plan, 1).HasPicture(); ++plan) {
        SheetPlan sheetPlan;
        for (int coil = 1; coil <= 2; ++coil) {
            if (job.Image(plan, coil).HasPicture()) {
                sheetPlan.Coils.push_back(&job.Image(plan, coil));
            }
        }
        plans.push_back(sheetPlan);
    }
    // The report has the same number of lines for every plan: four, or the one-coil line.
    const std::vector<std::string> lines = ReportLines(job.State().MemoText());
    const std::size_t perPlan = plans.empty() ? 0 : lines.size() / plans.size();
    for (std::size_t i = 0; i < plans.size(); ++i) {
        plans[i].Lines.assign(lines.begin() + static_cast<long>(i * perPlan),
                              lines.begin() + static_cast<long>((i + 1) * perPlan));
        // The pictures decide how many plans there are, so the index is checked before the figures
        // are read. The added lines come after the split and so do not disturb perPlan.
        if (i < job.Plans().size()) {
            AddCannotBeCutLines(plans[i].Lines, job.Plans()[i], job.State());
        }
    }
    return plans;
}

// Grid row numbers of the rows that are not empty, in order; the heading's height and its table
// both use this list, so they agree on the row count.
std::vector<int> ShownSpecRows(const WindowState& state) {
    std::vector<int> rows;
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        if (!IsEmptySpecRow(state, row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Scales the first coil's view to the drawing width and keeps its proportions: a 400 by 200 view
// gives 88 * 200 / 400 = 44 mm. The second coil has no say in the height.
double DiagramHeight(const SheetPlan& plan) {
    const QSize view = plan.Coils.front()->ViewSize();
    return kDiagramWidth * view.height() / view.width();
}

// Adds up the same steps by which PaintPlan moves y, including the 2 mm between text and drawings.
double PlanHeight(const SheetPlan& plan) {
    return plan.Lines.size() * kTextLine + 2 + DiagramHeight(plan) + kPlanGap;
}

// The 1 stands for the table's header row: three shown rows take 4 * 6 = 24 mm.
double HeadingHeight(const WindowState& state) {
    return kSheetTitleHeight + 2 * kTextLine + (1 + ShownSpecRows(state).size()) * kTableRow +
           kTextLine + 4;
}

constexpr double kPageHeight = kSheetPageHeight;

std::vector<std::vector<int>> GroupPages(const WindowState& state,
                                         const std::vector<SheetPlan>& plans) {
    // Starting with one empty page gives a job without plans a page for its heading.
    std::vector<std::vector<int>> pages(1);
    double used = HeadingHeight(state);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const double height = PlanHeight(plans[i]);
        // A plan too tall for the space left still goes on a page that has no plan yet; otherwise
        // a blank page, or one with only the heading, would come before it.
        if (used + height > kPageHeight && !pages.back().empty()) {
            pages.emplace_back();
            // Only the first page carries the heading, so later ones start with their full height.
            used = 0;
        }
        // Plans are stored by number from 1; PaintCuttingSheet subtracts 1 to index them.
        pages.back().push_back(static_cast<int>(i) + 1);
        used += height;
    }
    return pages;
}

void PaintHeading(SheetPainter& sheet, const WindowState& state, const QDate& date, double& y) {
    sheet.TitleAndDate(SheetTitle(), date, y);

    sheet.Text(0, y, "单卷重：" + state.EditWeightText() + "    单卷宽：" + state.EditWidthText());
    y += kTextLine * 1.5;

    // The specification rows: label, width, weight and theoretical count, under the grid's
    // own headers.
    double x = 0;
    const double tableWidth =
        kTableColumns[0] + kTableColumns[1] + kTableColumns[2] + kTableColumns[3];
    const std::vector<int> rows = ShownSpecRows(state);
    const double top = y;
    for (int row = 0; row <= static_cast<int>(rows.size()); ++row) {
        const int gridRow = row == 0 ? 0 : rows[row - 1];
        x = 0;
        for (int col = kLabelColumn; col <= kCountColumn; ++col) {
            const std::string text =
                gridRow == 0 ? SpecTableFixedText(col, 0) : state.CellText(col, gridRow);
            // Leaves 1 mm at each side, so a 28 mm column has 26 mm for its text.
            sheet.Text(x + 1, y + 0.8, text, kTableColumns[col] - 2,
                       col == kLabelColumn ? Qt::AlignLeft : Qt::AlignRight);
            x += kTableColumns[col];
        }
        sheet.Line(0, y, tableWidth, y);
        y += kTableRow;
    }
    // The loop rules only the top of each row, so the bottom edge is drawn here.
    sheet.Line(0, y, tableWidth, y);
    x = 0;
    for (const double width : kTableColumns) {
        sheet.Line(x, top, x, y);
        x += width;
    }
    // x has reached the table's full width, so this closes the right edge.
    sheet.Line(x, top, x, y);
    y += kTextLine * 0.5;
    sheet.Text(0, y, "方案列表：");
    // Half a line was already added above the caption, so it is taken off here.
    y += kTextLine + 4 - kTextLine * 0.5;
}

void PaintPlan(SheetPainter& sheet, const SheetPlan& plan, double& y) {
    sheet.SetFont(kTextPoints);
    for (const std::string& line : plan.Lines) {
        sheet.Text(0, y, line);
        y += kTextLine;
    }
    y += 2;
    double x = 0;
    for (const RecordedCoilImage* coil : plan.Coils) {
        sheet.Diagram(x, y, kDiagramWidth, *coil);
        // Puts the second drawing at 88 + 4 = 92 mm.
        x += kDiagramWidth + kDiagramGap;
    }
    y += DiagramHeight(plan) + kPlanGap;
}

}  // namespace

// Uses the same grouping as PaintCuttingSheet, so the plan numbers listed for a page are the ones
// painted on it.
std::vector<std::vector<int>> SheetPages(const Job& job) {
    return GroupPages(job.State(), SheetPlans(job));
}

void PaintCuttingSheet(QPagedPaintDevice& device, const Job& job, const QDate& date) {
    const std::vector<SheetPlan> plans = SheetPlans(job);
    const std::vector<std::vector<int>> pages = GroupPages(job.State(), plans);
    // Grouping comes first because the page count must be known before painting starts; y begins
    // at 0 again on each page.
    PaintSheetPages(device, pages.size(), [&](SheetPainter& sheet, std::size_t page) {
        double y = 0;
        if (page == 0) {
            PaintHeading(sheet, job.State(), date, y);
        }
        for (const int plan : pages[page]) {
            PaintPlan(sheet, plans[plan - 1], y);
        }
    });
}

void WriteCuttingSheetPdf(const Job& job, const std::string& path, const QDate& date) {
    WriteSheetPdf(path, SheetTitle(),
                  [&](QPagedPaintDevice& device) { PaintCuttingSheet(device, job, date); });
}

}  // namespace slivra
