#pragma once

#include <cstdint>

#include "calc/number/Extended.h"
#include "diagram/PixelPoint.h"

namespace slivra {

// The flat sheet of the background picture, in picture pixels. Position 0 across the coil
// lies on the left corners, position W (the coil width) on the right ones; the front edge is
// nearest the viewer, the back edge is where the sheet meets the knives.
struct SheetQuad {
    static constexpr PixelPoint FrontLeft{4, 174};
    static constexpr PixelPoint FrontRight{257, 199};
    static constexpr PixelPoint BackRight{336, 151};
    static constexpr PixelPoint BackLeft{91, 121};
};

// Where position x across a coil of width W meets the sheet's front edge: each coordinate is
// the left corner's plus the truncated x × run / W (multiplied first, then divided, in
// extended precision), kept to its low 32 bits.
//   FrontPoint(10, 305) -> (12, 174)     FrontPoint(60, 305) -> (53, 178)
//   FrontPoint(305, 305) -> (257, 199)
// Throws the arithmetic errors: EZeroDivide or EInvalidOp for W = 0, EInvalidOp when a
// quotient lies outside the signed 64-bit range.
PixelPoint FrontPoint(Extended x, std::int32_t coilWidth);

// The same on the back edge.
//   BackPoint(10, 305) -> (99, 121)     BackPoint(60, 305) -> (139, 126)
PixelPoint BackPoint(Extended x, std::int32_t coilWidth);

// The truncated x × run / W of each coordinate of a cut at position x, in 64 bits: what
// FrontPoint and BackPoint add to their left corners before keeping the low 32 bits. For
// W > 0 each is non-decreasing in x. Throws as FrontPoint and BackPoint, in the same order.
//   CutStepsAt(10, 305) -> front (8, 0), back (8, 0)
struct CutSteps {
    PixelPoint64 Front;
    PixelPoint64 Back;

    friend bool operator==(const CutSteps&, const CutSteps&) = default;
};
CutSteps CutStepsAt(Extended x, std::int32_t coilWidth);

// The top-left corner of a strip group's label: 5 pixels left of and above the midpoint of
// the diagonal from FrontPoint(offset) to BackPoint(groupEnd); the sums are formed in 64 bits
// and halved toward zero.
//   LabelPoint(0, 60, 305) -> (66, 145)     LabelPoint(60, 240, 305) -> (163, 156)
PixelPoint LabelPoint(std::int32_t offset, Extended groupEnd, std::int32_t coilWidth);

}  // namespace slivra
