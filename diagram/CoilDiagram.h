#pragma once

#include <cstdint>
#include <string>

#include "calc/Extended.h"
#include "diagram/Canvas.h"

class QImage;

namespace slivra {

// Prepares a coil diagram: clear brush, then the background picture unscaled at (0, 0).
void BeginCoilDiagram(Canvas& canvas, const QImage& background);

// Writes the two-coil title at (10, 15); the colon is the ASCII one.
//   DrawCoilTitle(canvas, 3, 2) writes "方案3:第2卷"
void DrawCoilTitle(Canvas& canvas, int plan, int coil);

// Draws a group of count strips of stripWidth starting at offset across a coil of width
// coilWidth, and returns where the next group starts:
// - a cut line from FrontPoint(x) to BackPoint(x) at each x = stripWidth × i + offset,
//   i = 1 to count, dotted before the last and solid at the last (nothing at the start); on a
//   canvas with a VisiblePictureWidth the cuts that cannot change its picture are left out,
//   so a count up to 2147483647 draws in the time of its distinct visible lines;
// - the row label at LabelPoint(offset, offset + stripWidth × count);
// - the next offset, NextGroupOffset(offset, stripWidth, count);
// - the legend rowLabel + "=" + widthText + "×" + count at (10, legendTop).
//   DrawStripGroup(canvas, 305, 0, 10, "10", 6, " A", 15) -> 60, legend " A=10×6"
// Throws only the arithmetic faults of the positions and the offset (EOverflow, EZeroDivide,
// EInvalidOp; see SheetQuad.h and calc/GroupOffset.h); what was drawn before stays drawn.
std::int32_t DrawStripGroup(Canvas& canvas, std::int32_t coilWidth, std::int32_t offset,
                            Extended stripWidth, const std::string& widthText, std::int32_t count,
                            const std::string& rowLabel, std::int32_t legendTop);

}  // namespace slivra
