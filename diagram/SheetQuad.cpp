#include "diagram/SheetQuad.h"

#include "calc/Arithmetic.h"
#include "calc/NumberText.h"

namespace slivra {

namespace {

// 32-bit integer addition that wraps around instead of overflowing.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
    return Low32(std::int64_t{a} + std::int64_t{b});
}

// The left corner moved along the edge towards the right corner by the share x / W.
PixelPoint AlongEdge(PixelPoint left, PixelPoint right, Extended x, std::int32_t coilWidth) {
    const auto step = [&](std::int32_t run) {
        return Low32(TruncToInt(Div(Mul(x, run), coilWidth)));
    };
    return {WrappingSum(left.x, step(right.x - left.x)),
            WrappingSum(left.y, step(right.y - left.y))};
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

PixelPoint LabelPoint(std::int32_t offset, Extended groupEnd, std::int32_t coilWidth) {
    const PixelPoint front = FrontPoint(offset, coilWidth);
    const PixelPoint back = BackPoint(groupEnd, coilWidth);
    return {LabelCoordinate(front.x, back.x), LabelCoordinate(front.y, back.y)};
}

}  // namespace slivra
