#pragma once

#include <QDate>
#include <string>
#include <vector>

#include "plan/Job.h"
#include "plan/Plan.h"

class QPagedPaintDevice;

namespace slivra {

// The cutting sheet of a plan, for the machine operator, on the pages of the main window's
// sheet (A4, page numbers): the title, the date, the plan's totals and its proof, then one
// section per pattern: the coils it is cut on (stock label, width, count), the knife positions
// from the edge in mm, each run of strips with its width, count and the weight of one strip,
// and the pattern's drawing as vectors.

// The lines of text of a pattern's section, before its drawing.
//   3 coils of "S1" 1000 mm cut 3 x 300 of order A, trim 100, 1000 kg a coil
//     -> {"花式1", "母卷：S1 1000mm × 3卷", "刀位(mm)：50, 350, 650, 950",
//         "A：300mm × 3条，每条 300.0kg", "切边 100mm，利用率 90.00%"}
std::vector<std::string> PatternSheetLines(const plan::Job& job, const plan::Plan& plan,
                                           std::size_t pattern);

// The patterns on each page, counted from 0: the first page holds the heading too.
std::vector<std::vector<std::size_t>> PlanSheetPages(const plan::Job& job, const plan::Plan& plan);

// Paints the sheet on the device (a printer or a PDF writer), page after page.
void PaintPlanSheet(QPagedPaintDevice& device, const plan::Job& job, const plan::Plan& plan,
                    const QDate& date);

// Writes the sheet as a PDF file at path; throws as WriteSheetPdf does.
void WritePlanSheetPdf(const plan::Job& job, const plan::Plan& plan, const std::string& path,
                       const QDate& date);

// The plan's totals and proof, as the window and the sheet show them.
//   {"用料 3000.0 kg，下界 3000.0 kg：最优", "切边损耗 300.0 kg（10.00%），用卷 3，余 0，花式 1"}
std::vector<std::string> PlanTotalsLines(const plan::Plan& plan);

}  // namespace slivra
