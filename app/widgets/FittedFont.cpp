#include "app/widgets/FittedFont.h"

#include <QFontMetrics>
#include <algorithm>

namespace slivra {
namespace {

constexpr int kNarrowestStretch = 1;  // Qt's lower bound for a stretch
constexpr int kRoundingSteps = 4;     // how far the rounding may let a wider stretch fit

int Advance(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

}  // namespace

QFont FittedFont(const QFont& font, const QString& text, int width) {
    const int natural = Advance(font, text);
    if (natural <= width) {
        return font;
    }
    // Glyph advances scale with the stretch but are rounded glyph by glyph: start a little
    // above the proportional stretch and narrow until the text fits, so the widest stretch
    // that fits is found.
    QFont narrowed = font;
    int stretch =
        std::clamp(100 * std::max(width, 0) / natural + kRoundingSteps, kNarrowestStretch, 99);
    narrowed.setStretch(stretch);
    while (stretch > kNarrowestStretch && Advance(narrowed, text) > width) {
        narrowed.setStretch(--stretch);
    }
    return narrowed;
}

}  // namespace slivra
