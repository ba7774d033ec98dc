/*
 * Lays out and paints a stock plan as pages of sections, one section for each pattern. Painting
 * takes two passes: the first measures every section and shares the patterns out among pages, the
 * second paints each page from that list. Measuring and painting build their text lines with the
 * same helpers, and the heights counted in the first pass have to equal the steps by which the
 * second moves y down. The PDF writer is the same painting run on the device that WriteSheetPdf
 * supplies.
 */
#include "app/job/StockPlanSheet.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <cmath>

#include "app/job/Job.h"
#include "app/job/SheetPainter.h"
#include "plan/PlanText.h"

namespace slivra {

namespace {

// The layout, in millimetres, beside the sheets' own (SheetPainter.h).
constexpr double kTextLine = kSheetTextLine;
constexpr double kTextPoints = kSheetTextPoints;
// Leaves room to spare in the 180 mm between the margins.
constexpr double kDiagramWidth = 120;
constexpr double kSectionGap = 6;
// Knife positions and strip weights a line holds; longer lists go on to the next line.
constexpr std::size_t kKnivesPerLine = 10;
// Fewer than the knives, as each entry holds an order number as well as a weight.
constexpr std::size_t kWeightsPerLine = 8;

// The lookup happens at each call, so the text follows the translation installed when the sheet is
// painted. QT_TRANSLATE_NOOP at the callers only marks the literal for the translation tools, and
// its context has to be the one used here.
QString Translated(const char* text) { return QCoreApplication::translate("StockPlanSheet", text); }

QString SheetTitle() { return Translated(QT_TRANSLATE_NOOP("StockPlanSheet", "Slivra 库存排产")); }

// SheetPainter::Diagram is given only a width, so the height it takes up is worked out here from
// the proportions of the view. The double comes first in the product, which keeps the division
// from being a whole-number one.
double DiagramHeight() {
    return kDiagramWidth * Job::kDiagramViewSize.height() / Job::kDiagramViewSize.width();
}

// The lines of a list, at most `each` parts to a line.
std::vector<std::string> ListLines(const std::vector<std::string>& parts, std::size_t each) {
    std::vector<std::string> lines;
    // Twelve parts at ten to a line give one line of ten and one of two; an empty list gives no
    // lines at all, so it takes no height either.
    for (std::size_t i = 0; i < parts.size(); i += each) {
        std::string line;
        for (std::size_t k = i; k < std::min(parts.size(), i + each); ++k) {
            line += (line.empty() ? "" : " ") + parts[k];
        }
        lines.push_back(line);
    }
    return lines;
}

// The positions are printed as their exact decimal text, not rounded.
std::vector<std::string> KnifeLines(const plan::PlannedPattern& pattern) {
    std::vector<std::string> knives;
    for (const plan::Decimal& knife : pattern.Knives) {
        knives.push_back(knife.Text());
    }
    return ListLines(knives, kKnivesPerLine);
}

// Each entry is the order's row number, counted from 1, then a colon and the strip's weight to one
// decimal: a strip of order index 2 starts with "3:". Strips and StripWeights run in parallel.
std::vector<std::string> WeightLines(const plan::PlannedPattern& pattern) {
    std::vector<std::string> weights;
    for (std::size_t s = 0; s < pattern.Strips.size(); ++s) {
        weights.push_back(std::to_string(pattern.Strips[s] + 1) + ":" +
                          plan::Rounded(pattern.StripWeights[s], 1));
    }
    return ListLines(weights, kWeightsPerLine);
}

// Has to match what PaintSection adds to y, or sections overlap or run over the foot. The 2 lines
// are the section's heading and the edge trim line; the 2 mm are the space above the drawing. With
// 12 knives and 11 strips there are 2 + 2 + 2 = 6 lines, so 31.2 + 2 + 6 = 39.2 mm besides the
// drawing.
double SectionHeight(const plan::PlannedPattern& pattern) {
    const std::size_t lines = 2 + KnifeLines(pattern).size() + WeightLines(pattern).size();
    return static_cast<double>(lines) * kTextLine + 2 + DiagramHeight() + kSectionGap;
}

// The pattern's coil drawn as the window draws a coil: one group for each run of strips of one
// order, from the edge trim's first cut on.
RecordedCoilImage PatternDrawing(const plan::Job& job, const plan::PlannedPattern& pattern) {
    RecordedCoilImage image(Job::kDiagramViewSize, DiagramBackground());
    image.BeginCoilDiagram();
    const plan::StockCoil& coil = job.Stock[pattern.Stock];
    // The drawing takes the coil width and the offsets in whole millimetres, so both are rounded
    // to the nearest; the strip width below keeps its fraction.
    const auto coilWidth = static_cast<std::int32_t>(std::lround(coil.Width.ToDouble()));
    std::int32_t legend = 15;
    // Strips of orders 0, 0, 1 give a group of two starting at Knives[0] and a group of one
    // starting at Knives[2]. Only neighbours are joined: an order that comes back later in the
    // pattern gets another group. Knives needs an entry for the first strip of each run.
    for (std::size_t s = 0; s < pattern.Strips.size();) {
        std::size_t next = s;
        while (next < pattern.Strips.size() && pattern.Strips[next] == pattern.Strips[s]) {
            ++next;
        }
        const plan::Order& order = job.Orders[pattern.Strips[s]];
        StripGroup group;
        group.CoilWidth = coilWidth;
        group.Offset = static_cast<std::int32_t>(std::lround(pattern.Knives[s].ToDouble()));
        // Converted before the division so that the fraction survives: 125500000 millionths become
        // 125.5.
        group.StripWidth = static_cast<Extended>(order.Width.Millionths) / 1'000'000;
        group.WidthText = order.Width.Text();
        group.Count = static_cast<std::int32_t>(next - s);
        group.RowLabel = " " + std::to_string(pattern.Strips[s] + 1);
        group.LegendTop = legend;
        image.DrawStripGroup(group);
        // Each group's legend sits 15 below the one before: 15, 30, 45.
        legend += 15;
        s = next;
    }
    return image;
}

// Paints one section with its top at y and leaves y at the top of the next one. Every step down
// here is counted in SectionHeight, so a line added or removed must be changed in both.
void PaintSection(SheetPainter& sheet, const plan::Job& job, const plan::Plan& plan, std::size_t p,
                  double& y) {
    const plan::PlannedPattern& pattern = plan.Patterns[p];
    const plan::StockCoil& coil = job.Stock[pattern.Stock];
    sheet.SetFont(kTextPoints, true);
    // Patterns and stock rows are numbered from 1 on paper; a coil without a label is named by its
    // row, as "#3" for index 2.
    sheet.Text(0, y,
               Translated(QT_TRANSLATE_NOOP("StockPlanSheet", "方案 %1：%2 卷 %3（%4 mm，%5 kg）"))
                   .arg(p + 1)
                   .arg(pattern.Coils)
                   .arg(QString::fromStdString(
                       coil.Label.empty() ? "#" + std::to_string(pattern.Stock + 1) : coil.Label))
                   .arg(QString::fromStdString(coil.Width.Text()))
                   .arg(QString::fromStdString(coil.Weight.Text()))
                   .toStdString());
    sheet.SetFont(kTextPoints);
    y += kTextLine;
    const std::vector<std::string> knives = KnifeLines(pattern);
    // Only the first line carries the caption; the others are indented by four spaces.
    for (std::size_t line = 0; line < knives.size(); ++line) {
        sheet.Text(0, y,
                   line == 0
                       ? Translated(QT_TRANSLATE_NOOP("StockPlanSheet", "刀位（mm，自边起）：%1"))
                             .arg(QString::fromStdString(knives[line]))
                             .toStdString()
                       : "    " + knives[line]);
        y += kTextLine;
    }
    const std::vector<std::string> weights = WeightLines(pattern);
    for (std::size_t line = 0; line < weights.size(); ++line) {
        sheet.Text(0, y,
                   line == 0
                       ? Translated(QT_TRANSLATE_NOOP("StockPlanSheet", "条重（订单:kg）：%1"))
                             .arg(QString::fromStdString(weights[line]))
                             .toStdString()
                       : "    " + weights[line]);
        y += kTextLine;
    }
    // Utilisation is held as a fraction, so it is multiplied by 100 here, unlike the percentages
    // in the sheet's heading.
    sheet.Text(0, y,
               Translated(QT_TRANSLATE_NOOP("StockPlanSheet", "边料 %1 mm，利用率 %2 %"))
                   .arg(QString::fromStdString(pattern.EdgeTrim.Text()))
                   .arg(QString::fromStdString(plan::Rounded(pattern.Utilisation * 100, 2)))
                   .toStdString());
    y += kTextLine + 2;
    sheet.Diagram(0, y, kDiagramWidth, PatternDrawing(job, pattern));
    y += DiagramHeight() + kSectionGap;
}

}  // namespace

void PaintStockPlanSheet(QPagedPaintDevice& device, const plan::Job& job, const plan::Plan& plan,
                         const QDate& date) {
    // The patterns of each page, as many as fit below the heading or the page's top.
    const double heading = kSheetTitleHeight + 2 * kTextLine + 2;
    // Starts with one page, so a plan without patterns still gets its title and totals. The
    // heading takes 9 + 10.4 + 2 = 21.4 mm of the 259 mm page, leaving 237.6 mm for sections on
    // the first page.
    std::vector<std::vector<std::size_t>> pages(1);
    double used = heading;
    for (std::size_t p = 0; p < plan.Patterns.size(); ++p) {
        const double height = SectionHeight(plan.Patterns[p]);
        // An empty page takes its section whatever the height; without that test a very tall
        // section would leave a blank page before it.
        if (used + height > kSheetPageHeight && !pages.back().empty()) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(p);
        used += height;
    }
    PaintSheetPages(device, pages.size(), [&](SheetPainter& sheet, std::size_t page) {
        double y = 0;
        if (page == 0) {
            // This also leaves the font at 10 points, which the two lines of totals rely on.
            sheet.TitleAndDate(SheetTitle(), date, y);
            sheet.Text(0, y,
                       Translated(QT_TRANSLATE_NOOP("StockPlanSheet",
                                                    "状态：%1，母卷重量 %2 kg，下界 %3，差距 %4 %"))
                           .arg(plan::StatusWord(plan.Status))
                           .arg(QString::fromStdString(plan.MasterWeight))
                           .arg(QString::fromStdString(plan::Rounded(plan.LowerBound, 3)))
                           .arg(QString::fromStdString(plan::Rounded(plan.GapPercent, 3)))
                           .toStdString());
            sheet.Text(0, y + kTextLine,
                       Translated(QT_TRANSLATE_NOOP(
                                      "StockPlanSheet",
                                      "用卷 %1，余卷 %2，边料损失 %3 kg（%4 %），方案 %5 个"))
                           .arg(plan.CoilsUsed)
                           .arg(plan.CoilsLeft)
                           .arg(QString::fromStdString(plan::Rounded(plan.TrimLossKg, 1)))
                           .arg(QString::fromStdString(plan::Rounded(plan.TrimLossPercent, 2)))
                           .arg(plan.Patterns.size())
                           .toStdString());
            // The same amount that heading reserves for the two lines and the space after them.
            y += 2 * kTextLine + 2;
        }
        for (const std::size_t p : pages[page]) {
            PaintSection(sheet, job, plan, p, y);
        }
    });
}

void WriteStockPlanSheetPdf(const plan::Job& job, const plan::Plan& plan, const std::string& path,
                            const QDate& date) {
    WriteSheetPdf(path, SheetTitle(),
                  [&](QPagedPaintDevice& device) { PaintStockPlanSheet(device, job, plan, date); });
}

}  // namespace slivra
