#include "diagram/SheetQuad.h"

#include "calc/number/Arithmetic.h"
#include "calc/number/NumberText.h"

namespace slivra {

namespace {

// 32-bit integer addition that wraps around instead of overflowing.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
    return Low32(std::int64_t{a} + std::int64_t{b});
}

// How far along the edge from the left corner towards the right one the share x / W goes.
PixelPoint64 EdgeStep(PixelPoint left, PixelPoint right, Extended x, std::int32_t coilWidth) {
    const auto step = [&](std::int32_t run) { return TruncToInt(Div(Mul(x, run), coilWidth)); };
    return {step(right.X - left.X), step(right.Y - left.Y)};
}

// The left corner moved along the edge towards the right corner by the share x / W.
PixelPoint AlongEdge(PixelPoint left, PixelPoint right, Extended x, std::int32_t coilWidth) {
    const PixelPoint64 step = EdgeStep(left, right, x, coilWidth);
    return {WrappingSum(left.X, Low32(step.X)), WrappingSum(left.Y, Low32(step.Y))};
}

// Half the 64-bit sum of two coordinates, toward zero, less 5.
std::int32_t LabelCoordinate(std::int32_t front, std::int32_t back) {
    return Low32(HalveToZero(std::int64_t{front} + std::int64_t{back}) - 5);
}

}  // namespace

PixelPoint FrontPoint(Extended x, std::int32_t coilWidth) {
    return AlongEdge(SheetQuad::FrontLeft, SheetQuad::FrontRight, x, coilWidth);
}

PixelPoint BackPoint(Extended x, std::int32_t coilWidth) {
    return AlongEdge(SheetQuad::BackLeft, SheetQuad::BackRight, x, coilWidth);
}

CutSteps CutStepsAt(Extended x, std::int32_t coilWidth) {
    const PixelPoint64 front = EdgeStep(SheetQuad::FrontLeft, SheetQuad::FrontRight, x, coilWidth);
    return {front, EdgeStep(SheetQuad::BackLeft, SheetQuad::BackRight, x, coilWidth)};
}

PixelPoint LabelPoint(std::int32_t offset, Extended groupEnd, std::int32_t coilWidth) {
    const PixelPoint front = FrontPoint(offset, coilWidth);
    const PixelPoint back = BackPoint(groupEnd, coilWidth);
    return {LabelCoordinate(front.X, back.X), LabelCoordinate(front.Y, back.Y)};
}

}  // namespace slivra
