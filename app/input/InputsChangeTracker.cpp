/*
 * Compares a stored snapshot of the input texts with a fresh reading of the window; the comparison
 * is by text, so "1" and "01" differ.
 */
#include "app/input/InputsChangeTracker.h"

#include "calc/table/SpecTable.h"

namespace slivra {

// m_window is declared before m_taken, so it is bound before Inputs() reads through it.
InputsChangeTracker::InputsChangeTracker(const TableFileWindow& window)
    : m_window(window), m_taken(Inputs()) {}

void InputsChangeTracker::TakeInputs() { m_taken = Inputs(); }

bool InputsChangeTracker::Changed() const { return Inputs() != m_taken; }

std::array<std::string, 12> InputsChangeTracker::Inputs() const {
    // The two coil texts fill slots 0 and 1, then five rows of two cells fill 2 to 11.
    std::array<std::string, 12> inputs{m_window.EditWeightText(), m_window.EditWidthText()};
    std::size_t next = 2;
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        inputs[next++] = m_window.CellText(kWidthColumn, row);
        inputs[next++] = m_window.CellText(kWeightColumn, row);
    }
    return inputs;
}

}  // namespace slivra
