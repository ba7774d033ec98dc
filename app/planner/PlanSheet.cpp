/*
 * Lays out and paints the cutting sheet of a plan. PlanSheetPages first shares the patterns out
 * over pages by estimated heights, and PaintPlanSheet then paints those pages from the same text
 * lines, advancing y from the top of each page. The heights in SectionHeight and HeadingHeight
 * have to match the steps the painting takes, otherwise sections run over the page's end or leave
 * gaps. The PDF writer reuses the painting on a device of its own.
 */
#include "app/planner/PlanSheet.h"

#include <QCoreApplication>

#include "app/job/SheetPainter.h"
#include "app/planner/PatternDrawing.h"
#include "app/planner/PlanFigureText.h"

namespace slivra {

namespace {

constexpr double kDiagramWidth = 100;
constexpr double kSectionGap = 6;
constexpr std::size_t kKnivesPerLine = 12;

QString SheetTitle() { return QCoreApplication::translate("PlanSheet", "Slivra 排刀裁切单"); }

// Keeps the proportions of the pattern drawing: 100 * 198 / 424 gives a height of about 46.7.
double DiagramHeight() {
    return kDiagramWidth * kPatternDrawingSize.height() / kPatternDrawingSize.width();
}

// The terms mirror PaintPlanSheet: the text lines, 2 of space before the drawing, the drawing and
// the gap after it. Change both together.
double SectionHeight(const plan::Job& job, const plan::Plan& plan, std::size_t pattern) {
    return PatternSheetLines(job, plan, pattern).size() * kSheetTextLine + 2 + DiagramHeight() +
           kSectionGap;
}

// The extra line is the blank one that PaintPlanSheet leaves between the totals and the first
// section.
double HeadingHeight(const plan::Plan& plan) {
    return kSheetTitleHeight + (PlanTotalsLines(plan).size() + 1) * kSheetTextLine;
}

}  // namespace

std::vector<std::string> PlanTotalsLines(const plan::Plan& plan) {
    // An infeasible plan gets a single line with its reason, in place of the totals and the proof.
    if (plan.Status == plan::PlanStatus::Infeasible) {
        return {QCoreApplication::translate("PlanSheet", "无可行方案：%1")
                    .arg(QString::fromStdString(plan.Reason))
                    .toStdString()};
    }
    // Any feasible status other than Optimal is shown with its gap instead of the proof.
    const QString proof = plan.Status == plan::PlanStatus::Optimal
                              ? QCoreApplication::translate("PlanSheet", "最优")
                              : QCoreApplication::translate("PlanSheet", "差距 %1%")
                                    .arg(PercentText(plan.GapPercent));
    const QString unit = plan.CostObjective ? QCoreApplication::translate("PlanSheet", "成本")
                                            : QCoreApplication::translate("PlanSheet", "用料");
    const QString kg = plan.CostObjective ? QString() : QStringLiteral(" kg");
    // %3 stands twice, so that the unit follows both the objective and the bound; for a cost
    // objective it is empty.
    return {QCoreApplication::translate("PlanSheet", "%1 %2%3，下界 %4%3：%5")
                .arg(unit, FigureText(plan.Objective), kg, FigureText(plan.LowerBound), proof)
                .toStdString(),
            QCoreApplication::translate(
                "PlanSheet", "母卷用重 %1 kg，切边损耗 %2 kg（%3%），用卷 %4，余 %5，花式 %6")
                .arg(QString::fromStdString(plan.MasterWeight), FigureText(plan.TrimLossKg),
                     PercentText(plan.TrimLossPercent))
                .arg(plan.CoilsUsed)
                .arg(plan.CoilsLeft)
                .arg(plan.Patterns.size())
                .toStdString()};
}

std::vector<std::string> PatternSheetLines(const plan::Job& job, const plan::Plan& plan,
                                           std::size_t index) {
    const plan::PlannedPattern& pattern = plan.Patterns[index];
    const plan::StockCoil& coil = job.Stock[pattern.Stock];
    std::vector<std::string> lines;
    lines.push_back(
        QCoreApplication::translate("PlanSheet", "花式%1").arg(index + 1).toStdString());
    lines.push_back(QCoreApplication::translate("PlanSheet", "母卷：%1 × %2卷")
                        .arg(QString::fromStdString(CoilText(coil)))
                        .arg(pattern.Coils)
                        .toStdString());
    // Long knife lists are broken after 12 positions: 30 knives give lines of 12, 12 and 6. The
    // comma depends on the whole list, not on the line, so a broken line ends with one and just
    // the last knife goes without. A pattern without knives gets no such line.
    for (std::size_t first = 0; first < pattern.Knives.size(); first += kKnivesPerLine) {
        QString knives = first == 0 ? QCoreApplication::translate("PlanSheet", "刀位(mm)：")
                                    : QStringLiteral("        ");
        for (std::size_t k = first; k < std::min(first + kKnivesPerLine, pattern.Knives.size());
             ++k) {
            knives += QString::fromStdString(pattern.Knives[k].Text());
            if (k + 1 < pattern.Knives.size()) {
                knives += ", ";
            }
        }
        lines.push_back(knives.toStdString());
    }
    for (const StripRun& run : StripRuns(pattern)) {
        // StripWeights is indexed by strip, as Strips is, so the weight of the run's first strip
        // stands for the whole run.
        lines.push_back(QCoreApplication::translate("PlanSheet", "%1：%2mm × %3条，每条 %4kg")
                            .arg(QString::fromStdString(OrderLabel(job, run.Order)),
                                 QString::fromStdString(job.Orders[run.Order].Width.Text()))
                            .arg(run.Count)
                            .arg(FigureText(pattern.StripWeights[run.First]))
                            .toStdString());
    }
    // Utilisation is a fraction, 0.9 for 90.00%.
    lines.push_back(QCoreApplication::translate("PlanSheet", "切边 %1mm，利用率 %2%")
                        .arg(QString::fromStdString(pattern.EdgeTrim.Text()),
                             PercentText(pattern.Utilisation * 100))
                        .toStdString());
    return lines;
}

std::vector<std::vector<std::size_t>> PlanSheetPages(const plan::Job& job, const plan::Plan& plan) {
    // There is one page from the start, so a plan without patterns still gets its heading printed.
    std::vector<std::vector<std::size_t>> pages(1);
    double used = HeadingHeight(plan);
    for (std::size_t i = 0; i < plan.Patterns.size(); ++i) {
        const double height = SectionHeight(job, plan, i);
        // A section goes to a new page when it does not fit, but never leaves an empty page
        // behind. So the first pattern stays under the heading whatever its height, and a section
        // taller than a page gets one page rather than none.
        if (used + height > kSheetPageHeight && !pages.back().empty()) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(i);
        used += height;
    }
    return pages;
}

void PaintPlanSheet(QPagedPaintDevice& device, const plan::Job& job, const plan::Plan& plan,
                    const QDate& date) {
    // The pages are worked out once, before painting, because the number of pages has to be known
    // when PaintSheetPages starts.
    const std::vector<std::vector<std::size_t>> pages = PlanSheetPages(job, plan);
    PaintSheetPages(device, pages.size(), [&](SheetPainter& sheet, std::size_t page) {
        double y = 0;
        if (page == 0) {
            sheet.TitleAndDate(SheetTitle(), date, y);
            for (const std::string& line : PlanTotalsLines(plan)) {
                sheet.Text(0, y, line);
                y += kSheetTextLine;
            }
            y += kSheetTextLine;
        }
        for (const std::size_t pattern : pages[page]) {
            const std::vector<std::string> lines = PatternSheetLines(job, plan, pattern);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // The font is set for every line, since the flag is on for the pattern number
                // alone and has to go off again for the lines after it.
                sheet.SetFont(kSheetTextPoints, i == 0);
                sheet.Text(0, y, lines[i]);
                y += kSheetTextLine;
            }
            y += 2;
            sheet.Diagram(
                0, y, kDiagramWidth,
                PatternDrawing(job, plan.Patterns[pattern], static_cast<int>(pattern) + 1),
                kPatternDrawingSize);
            y += DiagramHeight() + kSectionGap;
        }
    });
}

void WritePlanSheetPdf(const plan::Job& job, const plan::Plan& plan, const std::string& path,
                       const QDate& date) {
    WriteSheetPdf(path, SheetTitle(),
                  [&](QPagedPaintDevice& device) { PaintPlanSheet(device, job, plan, date); });
}

}  // namespace slivra
