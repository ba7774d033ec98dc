#pragma once

#include <QDate>
#include <string>
#include <vector>

#include "app/job/Job.h"

class QPagedPaintDevice;

namespace slivra {

// The cutting sheet of a calculated job, for the machine operator: A4 portrait pages with
// 15 mm margins. The first page starts with the title, the date, the master coil (weight and
// width) and the specification rows (width, weight, theoretical count); then each plan has
// its report lines and its coil drawings side by side (the one-coil result its line and its
// one drawing), drawn as vectors over the background picture at the device's resolution, in
// the geometry of the window's diagrams. Every page ends with its number, "第 1 / 2 页".

// The plans of the sheet, in order, as they are put on pages: how many report lines and
// drawings each has decides how many fit. The first page holds two two-coil plans beside its
// heading, each later page three.
//   five plans of four lines -> pages {1, 2}, {3, 4, 5}     the one-coil result -> {1}
std::vector<std::vector<int>> SheetPages(const Job& job);

// Paints the sheet onto the device (a printer or a PDF writer), page after page; sets the
// device to A4 with the margins first. The job has been calculated.
void PaintCuttingSheet(QPagedPaintDevice& device, const Job& job, const QDate& date);

// Writes the sheet as a PDF file at path; the file is replaced only once it is complete.
// Throws EInOutError when the file cannot be written (a missing folder 3, no permission 5).
void WriteCuttingSheetPdf(const Job& job, const std::string& path, const QDate& date);

}  // namespace slivra
