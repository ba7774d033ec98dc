#include "diagram/SheetQuad.h"

#include "calc/Arithmetic.h"
#include "calc/NumberText.h"

namespace slivra {

namespace {

// 32-bit integer addition that wraps around instead of overflowing.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
    return Low32(std::int64_t{a} + std::int64_t{b});
}

// How far along the edge from the left corner towards the right one the share x / W goes.
PixelPoint64 EdgeStep(PixelPoint left, PixelPoint right, Extended x, std::int32_t coilWidth) {
    const auto step = [&](std::int32_t run) { return TruncToInt(Div(Mul(x, run), coilWidth)); };
    return {step(right.x - left.x), step(right.y - left.y)};
}

// The left corner moved along the edge towards the right corner by the share x / W.
PixelPoint AlongEdge(PixelPoint left, PixelPoint right, Extended x, std::int32_t coilWidth) {
    const PixelPoint64 step = EdgeStep(left, right, x, coilWidth);
    return {WrappingSum(left.x, Low32(step.x)), WrappingSum(left.y, Low32(step.y))};
}

// Half the 64-bit sum of two coordinates, toward zero, less 5.
std::int32_t LabelCoordinate(std::int32_t front, std::int32_t back) {
    return Low32(HalveToZero(std::int64_t{front} + std::int64_t{back}) - 5);
}

}  // namespace

PixelPoint FrontPoint(Extended x, std::int32_t coilWidth) {
    return AlongEdge(SheetQuad::frontLeft, SheetQuad::frontRight, x, coilWidth);
}

PixelPoint BackPoint(Extended x, std::int32_t coilWidth) {
    return AlongEdge(SheetQuad::backLeft, SheetQuad::backRight, x, coilWidth);
}

CutSteps CutStepsAt(Extended x, std::int32_t coilWidth) {
    const PixelPoint64 front = EdgeStep(SheetQuad::frontLeft, SheetQuad::frontRight, x, coilWidth);
    return {front, EdgeStep(SheetQuad::backLeft, SheetQuad::backRight, x, coilWidth)};
}

PixelPoint LabelPoint(std::int32_t offset, Extended groupEnd, std::int32_t coilWidth) {
    const PixelPoint front = FrontPoint(offset, coilWidth);
    const PixelPoint back = BackPoint(groupEnd, coilWidth);
    return {LabelCoordinate(front.x, back.x), LabelCoordinate(front.y, back.y)};
}

}  // namespace slivra
