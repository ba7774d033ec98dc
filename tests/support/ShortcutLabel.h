/*
 * Turns a shortcut of the plan search into the fixed upper-case text that labels its fact, by a
 * plain switch over string literals, so the caller has nothing to free.
 */
#pragma once

#include "calc/search/PlanSearch.h"

namespace slivra {

// The label of a shortcut's fact in the search's map (calc/search/README.md).
inline const char* ShortcutLabel(Shortcut shortcut) {
    switch (shortcut) {
        case Shortcut::Replays:
            return "REPLAY";
        case Shortcut::Chains:
            return "CHAIN";
        case Shortcut::MixedRuns:
            return "MIXED-RUN";
        case Shortcut::SuffixTable:
            return "SUFFIX-TABLE";
        case Shortcut::SumWindow:
            return "SUM-WINDOW";
        case Shortcut::LatticeCap:
            return "LATTICE-CAP";
        case Shortcut::OneText:
            return "ONE-TEXT";
        case Shortcut::TextUp:
            return "TEXT-UP";
        case Shortcut::TextDown:
            return "TEXT-DOWN";
        case Shortcut::HighSlots:
            return "HIGH-SLOTS";
        case Shortcut::CountedTotals:
            return "COUNTED-TOTALS";
        case Shortcut::CountedWalk:
            return "COUNTED-WALK";
        case Shortcut::DenseTotals:
            return "DENSE-TOTALS";
        case Shortcut::SumBinade:
            return "SUM-BINADE";
    }
    // Reached by a value that matches no case above. As the switch has no default, a compiler that
    // warns about unhandled enumerators can point out a shortcut added without a label.
    return "?";
}

}  // namespace slivra
