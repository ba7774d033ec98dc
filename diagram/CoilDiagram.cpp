#include "diagram/CoilDiagram.h"

#include <QImage>
#include <limits>
#include <optional>

#include "calc/number/Arithmetic.h"
#include "calc/number/Errors.h"
#include "calc/number/NumberText.h"
#include "diagram/GroupOffset.h"
#include "diagram/SheetQuad.h"

namespace slivra {

namespace {

constexpr std::int32_t kTextLeft = 10;
constexpr std::int32_t kTitleTop = 15;
// How many columns outside the picture both ends of a line must lie for it to change nothing.
constexpr std::int64_t kOutsideMargin = 2;
// How many cuts with wrapped coordinates a group draws at most (see StripCuts).
constexpr std::int32_t kWrappedCuts = 4096;

// The cut lines of one strip group: cut i (1 to count) at x = stripWidth × i + offset.
//
// Drawing every cut costs time in the count, which may reach the 32-bit limit. On a canvas
// that allows it (VisiblePictureWidth), DrawAll leaves out cuts that cannot change the picture,
// so the time follows the number of distinct visible lines, whatever the sign of the coil
// width (a table file may hold a negative one). What that rests on, for W other than 0:
// - x is non-decreasing in i for stripWidth > 0 and non-increasing for stripWidth < 0 (each
//   extended operation rounds monotonically), and so is each 64-bit step of CutStepsAt
//   (multiplied by a positive run, divided by W, truncated: all monotone); the steps move the
//   way x does for W > 0 and the other way for W < 0.
// - Equal steps give equal end points, whatever the low-32-bit wrap of the coordinates does.
//   So the cuts with the steps of cut a form one unbroken run a..b, and the dotted ones among
//   them draw the same line again and again: drawing cut a alone leaves the same picture. The
//   run's end is found by bisection.
// - Once both ends of a cut lie beyond the picture on the side the cuts move to, with x
//   coordinates that fit in 32 bits (so what is drawn is the true coordinate), every later cut
//   lies beyond it too for as long as its x coordinates still fit and it computes without a
//   fault: it draws nothing visible and is left out. Leaving the 32-bit range and faulting
//   (an x or a quotient out of range) both come only with growing |x|, so the cuts that do
//   are a tail, whose first one is found by bisection; from there every cut is drawn again
//   (a wrapped coordinate may land anywhere), and a fault is raised by the same drawing the
//   full loop would raise it in. The last cut is drawn even when it lies beyond, so the
//   canvas ends with the pen and position the full loop leaves.
// - Likewise, while both ends of a cut lie outside the picture on the side the cuts come from,
//   with x coordinates that fit in 32 bits, it draws nothing visible; the later cuts move
//   towards the picture, so |x| shrinks and they fit and compute without a fault for as long
//   as they stay outside. Those cuts are a run from the first, whose end is found by
//   bisection and left out. (A group whose offset wrapped past the 32-bit limit starts far to
//   the left of the picture and may take millions of steps to reach it.)
// - A cut whose coordinates no longer fit in 32 bits lies millions of coil widths off the
//   sheet, and its wrapped coordinates are no true position: at most kWrappedCuts of them are
//   drawn per group (so a group of the 32-bit limit cannot take the time and memory of
//   drawing or recording them all). After those, the drawing goes on at the first cut that
//   faults, which raises the fault the full loop raises, or else at the last cut.
// For W = 0 the first cut faults, so there is nothing to leave out.
class StripCuts {
  public:
    StripCuts(Canvas& canvas, std::int32_t coilWidth, std::int32_t offset, Extended stripWidth,
              std::int32_t count)
        : m_canvas(canvas),
          m_coilWidth(coilWidth),
          m_offset(offset),
          m_stripWidth(stripWidth),
          m_count(count) {}

    void DrawAll() const {
        const std::optional<std::int32_t> width = m_canvas.VisiblePictureWidth();
        std::int32_t i = 1;
        if (width && m_coilWidth != 0) {
            std::int32_t wrappedLeft = kWrappedCuts;
            while (i < m_count) {
                const std::optional<CutSteps> steps = Steps(i);
                if (!steps) {
                    Draw(i++);  // raises the fault that Steps met
                    continue;
                }
                if (!Fits(*steps) && wrappedLeft-- == 0) {
                    i = FirstFaulting(i);
                    continue;
                }
                if (Beyond(*steps, *width) && Fits(*steps)) {
                    i = EndOfUnwrapped(i);  // cuts i to that one less stay beyond
                    continue;
                }
                if (Before(*steps, *width) && Fits(*steps)) {
                    i = EndOfBefore(i, *width);  // cuts i to that one less stay before
                    continue;
                }
                Draw(i);
                i = LastWithSteps(i, *steps) + 1;
            }
        }
        // A 64-bit index, as i = count = 2147483647 would overflow on the increment.
        for (std::int64_t k = i; k <= m_count; ++k) {
            Draw(static_cast<std::int32_t>(k));
        }
    }

  private:
    void Draw(std::int32_t i) const {
        const Extended x = Add(Mul(m_stripWidth, i), m_offset);
        m_canvas.SetPenStyle(i < m_count ? PenStyle::Dotted : PenStyle::Solid);
        m_canvas.MoveTo(FrontPoint(x, m_coilWidth));
        m_canvas.LineTo(BackPoint(x, m_coilWidth));
    }

    // The steps of cut i, or nothing where computing them faults.
    std::optional<CutSteps> Steps(std::int32_t i) const {
        try {
            return CutStepsAt(Add(Mul(m_stripWidth, i), m_offset), m_coilWidth);
        } catch (const Exception&) {
            return std::nullopt;
        }
    }

    // Whether both ends lie outside the picture on the side the cuts move to.
    bool Beyond(const CutSteps& steps, std::int32_t width) const {
        return Outside(steps, width, true);
    }

    // Whether both ends lie outside the picture on the side the cuts come from.
    bool Before(const CutSteps& steps, std::int32_t width) const {
        return Outside(steps, width, false);
    }

    // Whether both ends lie outside the picture on the side the cuts move to (ahead) or on the
    // side they come from.
    bool Outside(const CutSteps& steps, std::int32_t width, bool ahead) const {
        if (!(m_stripWidth > 0) && !(m_stripWidth < 0)) {
            return false;  // every cut is the same line
        }
        const bool rightward = ((m_stripWidth > 0) == (m_coilWidth > 0)) == ahead;
        const auto outside = [&](std::int64_t step, std::int32_t corner) {
            return rightward ? step >= width + kOutsideMargin - corner
                             : step <= -1 - kOutsideMargin - corner;
        };
        return outside(steps.Front.X, SheetQuad::FrontLeft.X) &&
               outside(steps.Back.X, SheetQuad::BackLeft.X);
    }

    // The last of the dotted cuts from first on that have the steps of cut first.
    std::int32_t LastWithSteps(std::int32_t first, const CutSteps& steps) const {
        std::int32_t same = first;
        std::int32_t differs = m_count;  // the solid last cut is always drawn on its own
        while (differs - same > 1) {
            const std::int32_t middle = same + (differs - same) / 2;
            (Steps(middle) == steps ? same : differs) = middle;
        }
        return same;
    }

    // Whether the x coordinates fit in 32 bits, so the low 32 bits drawn are the coordinates
    // themselves.
    static bool Fits(const CutSteps& steps) {
        const auto fits = [](std::int64_t step, std::int32_t corner) {
            return step >= std::numeric_limits<std::int32_t>::min() - std::int64_t{corner} &&
                   step <= std::numeric_limits<std::int32_t>::max() - std::int64_t{corner};
        };
        return fits(steps.Front.X, SheetQuad::FrontLeft.X) &&
               fits(steps.Back.X, SheetQuad::BackLeft.X);
    }
    // Whether cut i computes without a fault and fits in 32 bits.
    bool Unwrapped(std::int32_t i) const {
        const std::optional<CutSteps> steps = Steps(i);
        return steps && Fits(*steps);
    }

    // Cut first lies beyond the picture and fits in 32 bits: the first cut after it that faults
    // or no longer fits, or else the last cut. The cuts in between lie beyond the picture too,
    // and are left out; the last cut is kept so the canvas ends as after the full loop.
    std::int32_t EndOfUnwrapped(std::int32_t first) const {
        return FirstWithout(first, [this](std::int32_t i) { return Unwrapped(i); });
    }

    // Cut first lies before the picture and fits in 32 bits: the first cut after it that does
    // not, or else the last cut. The cuts in between are left out.
    std::int32_t EndOfBefore(std::int32_t first, std::int32_t width) const {
        return FirstWithout(first, [this, width](std::int32_t i) {
            const std::optional<CutSteps> steps = Steps(i);
            return steps && Fits(*steps) && Before(*steps, width);
        });
    }

    // Cut first computes without a fault: the first later cut that faults, or else the last
    // cut. Faulting comes only with growing |x|, so the faulting cuts are a tail.
    std::int32_t FirstFaulting(std::int32_t first) const {
        return FirstWithout(first, [this](std::int32_t i) { return Steps(i).has_value(); });
    }

    // Cut first has the property, and the cuts without it are a tail: the first cut of that
    // tail, or else the last cut, found by bisection.
    template <class Property>
    std::int32_t FirstWithout(std::int32_t first, const Property& has) const {
        if (has(m_count)) {
            return m_count;
        }
        std::int32_t with = first;
        std::int32_t without = m_count;
        while (without - with > 1) {
            const std::int32_t middle = with + (without - with) / 2;
            (has(middle) ? with : without) = middle;
        }
        return without;
    }

    Canvas& m_canvas;
    std::int32_t m_coilWidth;
    std::int32_t m_offset;
    Extended m_stripWidth;
    std::int32_t m_count;
};

}  // namespace

void BeginCoilDiagram(Canvas& canvas, const QImage& background) {
    canvas.SetBrushClear();
    canvas.DrawPicture({0, 0}, background);
}

void DrawDiagramTitle(Canvas& canvas, const std::string& title) {
    canvas.TextOut({kTextLeft, kTitleTop}, title);
}

void DrawCoilTitle(Canvas& canvas, int plan, int coil) {
    DrawDiagramTitle(canvas, "方案" + IntText(plan) + ":第" + IntText(coil) + "卷");
}

std::int32_t DrawStripGroup(Canvas& canvas, const StripGroup& group) {
    StripCuts(canvas, group.CoilWidth, group.Offset, group.StripWidth, group.Count).DrawAll();
    const Extended groupEnd = Add(group.Offset, Mul(group.StripWidth, group.Count));
    canvas.TextOut(LabelPoint(group.Offset, groupEnd, group.CoilWidth), group.RowLabel);
    const std::int32_t next = NextGroupOffset(group.Offset, group.StripWidth, group.Count);
    canvas.TextOut({kTextLeft, group.LegendTop},
                   group.RowLabel + "=" + group.WidthText + "×" + IntText(group.Count));
    return next;
}

}  // namespace slivra
