#pragma once

#include <cstdint>
#include <string>

#include "calc/number/Extended.h"
#include "calc/table/StripGroup.h"
#include "diagram/Canvas.h"

class QImage;

namespace slivra {

// Prepares a coil diagram: clear brush, then the background picture unscaled at (0, 0).
void BeginCoilDiagram(Canvas& canvas, const QImage& background);

// Writes a diagram's title at (10, 15), where every coil diagram has it.
void DrawDiagramTitle(Canvas& canvas, const std::string& title);

// Writes the two-coil title at (10, 15); the colon is the ASCII one.
//   DrawCoilTitle(canvas, 3, 2) writes "方案3:第2卷"
void DrawCoilTitle(Canvas& canvas, int plan, int coil);

// Draws a group of Count strips of StripWidth starting at Offset across a coil of width
// CoilWidth, and returns where the next group starts:
// - a cut line from FrontPoint(x) to BackPoint(x) at each x = StripWidth × i + Offset,
//   i = 1 to Count, dotted before the last and solid at the last (nothing at the start); on a
//   canvas with a VisiblePictureWidth the cuts that cannot change its picture are left out,
//   so a count up to 2147483647 draws in the time of its distinct visible lines, for either
//   sign of the coil width; of the cuts whose coordinates leave 32 bits (millions of coil
//   widths off the sheet) only the first 4096 are drawn, and then the first that faults or
//   the last;
// - the row label at LabelPoint(Offset, Offset + StripWidth × Count);
// - the next offset, NextGroupOffset(Offset, StripWidth, Count);
// - the legend RowLabel + "=" + WidthText + "×" + Count at (10, LegendTop).
//   DrawStripGroup(canvas, {305, 0, 10, "10", 6, " A", 15}) -> 60, legend " A=10×6"
// Throws only the arithmetic faults of the positions and the offset (EOverflow, EZeroDivide,
// EInvalidOp; see SheetQuad.h and GroupOffset.h); what was drawn before stays drawn.
std::int32_t DrawStripGroup(Canvas& canvas, const StripGroup& group);

}  // namespace slivra
