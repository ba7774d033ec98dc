/*
 * Draws one pattern of a plan as a coil diagram record and supplies the texts and strip runs that
 * other views of the plan share. PatternDrawing scales the exact widths and knives to whole 32-bit
 * units through DrawingUnit, draws the cut at the first knife, then hands each run from StripRuns
 * to the diagram module as a strip group. Indices in the pattern refer to the stock and orders of
 * the same job, so both arguments must belong together.
 */
#include "app/planner/PatternDrawing.h"

#include <QCoreApplication>
#include <limits>
#include <numeric>

#include "app/job/Job.h"
#include "diagram/CoilDiagram.h"
#include "diagram/SheetQuad.h"

namespace slivra {

namespace {

// The unit of the drawing's positions, in millionths of a millimetre: the finest that makes
// every knife a whole number, coarser where the coil would not fit in 32 bits (a difference
// far below a pixel).
std::int64_t DrawingUnit(const plan::Decimal& width, const std::vector<plan::Decimal>& knives) {
    std::int64_t unit = width.Millionths;
    for (const plan::Decimal& knife : knives) {
        unit = std::gcd(unit, knife.Millionths);
    }
    // The second bound is the width divided by the 32-bit maximum, rounded up: 3000 mm is
    // 3000000000 millionths and needs a unit of at least 2. The 1 keeps the later divisions valid
    // when the width and all knives are zero.
    const std::int64_t most = std::numeric_limits<std::int32_t>::max();
    return std::max({unit, (width.Millionths + most - 1) / most, std::int64_t{1}});
}

}  // namespace

std::string CoilText(const plan::StockCoil& coil) {
    const std::string width = coil.Width.Text() + "mm";
    return coil.Label.empty() ? width : coil.Label + " " + width;
}

std::vector<StripRun> StripRuns(const plan::PlannedPattern& pattern) {
    std::vector<StripRun> runs;
    for (std::size_t i = 0; i < pattern.Strips.size(); ++i) {
        // Only the last run is compared, so an order that comes back after another one starts a
        // new run.
        if (runs.empty() || runs.back().Order != pattern.Strips[i]) {
            runs.push_back({pattern.Strips[i], i, 0});
        }
        ++runs.back().Count;
    }
    return runs;
}

std::string OrderLabel(const plan::Job& job, std::size_t order) {
    const std::string& label = job.Orders[order].Label;
    if (!label.empty()) {
        return label;
    }
    return QCoreApplication::translate("PatternDrawing", "订单%1")
        .arg(static_cast<qulonglong>(order + 1))
        .toStdString();
}

CanvasRecord PatternDrawing(const plan::Job& job, const plan::PlannedPattern& pattern, int number) {
    const plan::StockCoil& coil = job.Stock[pattern.Stock];
    CanvasRecord record(kPatternDrawingSize.width());
    BeginCoilDiagram(record, DiagramBackground());
    DrawDiagramTitle(record, QCoreApplication::translate("PatternDrawing", "花式%1：%2 × %3卷")
                                 .arg(number)
                                 .arg(QString::fromStdString(CoilText(coil)))
                                 .arg(pattern.Coils)
                                 .toStdString());
    // Without knives the record holds just the title; front() below needs at least one knife.
    if (pattern.Knives.empty()) {
        return record;
    }

    // For a 1000 mm coil with knives at 50, 350, 650 and 950 the unit is 50 mm, so the coil is 20
    // wide and a 300 mm strip 6.
    const std::int64_t unit = DrawingUnit(coil.Width, pattern.Knives);
    const auto units = [unit](const plan::Decimal& value) {
        return static_cast<std::int32_t>(value.Millionths / unit);
    };
    const std::int32_t coilWidth = units(coil.Width);
    record.SetPenStyle(PenStyle::Solid);
    record.MoveTo(FrontPoint(units(pattern.Knives.front()), coilWidth));
    record.LineTo(BackPoint(units(pattern.Knives.front()), coilWidth));
    const std::vector<StripRun> runs = StripRuns(pattern);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const plan::Order& order = job.Orders[runs[i].Order];
        StripGroup group;
        group.CoilWidth = coilWidth;
        group.Offset = units(pattern.Knives[runs[i].First]);
        group.StripWidth = static_cast<Extended>(order.Width.Millionths / unit);
        group.WidthText = order.Width.Text();
        group.Count = static_cast<std::int32_t>(runs[i].Count);
        group.RowLabel = OrderLabel(job, runs[i].Order);
        group.LegendTop = 15 * static_cast<std::int32_t>(i) + 30;
        DrawStripGroup(record, group);
    }
    return record;
}

}  // namespace slivra
