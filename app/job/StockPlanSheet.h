#pragma once

#include <QDate>
#include <string>

#include "plan/Job.h"
#include "plan/Plan.h"

class QPagedPaintDevice;

namespace slivra {

// The cutting sheet of a stock plan: A4 portrait pages with 15 mm margins; the title, the date
// and the plan's status, bound and totals, then one section for each pattern: its coils (how
// many, of which stock row and label), the knife positions from the edge, the strips' weights,
// the edge trim and utilisation, and the coil drawn by the diagram module (each group of
// strips labelled with its order's row number). Every page ends with its number.
void PaintStockPlanSheet(QPagedPaintDevice& device, const plan::Job& job, const plan::Plan& plan,
                         const QDate& date);

// Writes the sheet as a PDF file at path; the file is replaced only once it is complete.
// Throws EInOutError when the file cannot be written.
void WriteStockPlanSheetPdf(const plan::Job& job, const plan::Plan& plan, const std::string& path,
                            const QDate& date);

}  // namespace slivra
