/*
 * Composes the diagram views' names from plan and coil digits, and clears all ten views by looking
 * each one up by name.
 */
#include "calc/table/DiagramImages.h"

#include "calc/number/NumberText.h"

namespace slivra {

std::string DiagramImageName(int plan, int coil) {
    return "Image_" + IntText(plan) + IntText(coil);
}

std::array<std::string, 10> DiagramImageNames() {
    std::array<std::string, 10> names;
    for (int plan = 1; plan <= 5; ++plan) {
        for (int coil = 1; coil <= 2; ++coil) {
            // Two slots per plan: plan 3, coil 2 lands in slot (3 - 1) * 2 + 2 - 1 = 5.
            names[(plan - 1) * 2 + coil - 1] = DiagramImageName(plan, coil);
        }
    }
    return names;
}

void ClearDiagrams(CalcWindow& window) {
    for (const std::string& name : DiagramImageNames()) {
        window.FindImage(name).ClearPicture();
    }
}

}  // namespace slivra
