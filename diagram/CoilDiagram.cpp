#include "diagram/CoilDiagram.h"

#include <QImage>

#include "calc/Arithmetic.h"
#include "calc/GroupOffset.h"
#include "calc/NumberText.h"
#include "diagram/SheetQuad.h"

namespace slivra {

namespace {

constexpr std::int32_t kTextLeft = 10;
constexpr std::int32_t kTitleTop = 15;

}  // namespace

void BeginCoilDiagram(Canvas& canvas, const QImage& background) {
    canvas.SetBrushClear();
    canvas.DrawPicture({0, 0}, background);
}

void DrawCoilTitle(Canvas& canvas, int plan, int coil) {
    canvas.TextOut({kTextLeft, kTitleTop}, "方案" + IntText(plan) + ":第" + IntText(coil) + "卷");
}

std::int32_t DrawStripGroup(Canvas& canvas, std::int32_t coilWidth, std::int32_t offset,
                            Extended stripWidth, const std::string& widthText, std::int32_t count,
                            const std::string& rowLabel, std::int32_t legendTop) {
    for (std::int32_t i = 1; i <= count; ++i) {
        const Extended x = Add(Mul(stripWidth, i), offset);
        canvas.SetPenStyle(i < count ? PenStyle::Dotted : PenStyle::Solid);
        canvas.MoveTo(FrontPoint(x, coilWidth));
        canvas.LineTo(BackPoint(x, coilWidth));
    }
    const Extended groupEnd = Add(offset, Mul(stripWidth, count));
    canvas.TextOut(LabelPoint(offset, groupEnd, coilWidth), rowLabel);
    const std::int32_t next = NextGroupOffset(offset, stripWidth, count);
    canvas.TextOut({kTextLeft, legendTop}, rowLabel + "=" + widthText + "×" + IntText(count));
    return next;
}

}  // namespace slivra
