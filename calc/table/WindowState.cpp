/*
 * Keeps the cell texts in an array indexed row first, although callers pass the column first, and
 * the views as pointers under their names. Cell access goes through one range check, and a view
 * must be bound before it can be found.
 */
#include "calc/table/WindowState.h"

#include <algorithm>
#include <stdexcept>

#include "calc/table/DiagramImages.h"

namespace slivra {

namespace {

void CheckCell(int col, int row) {
    // Needed before each access, because the array's own indexing does not check its bounds.
    if (col < 0 || col >= kSpecTableColumns || row < 0 || row >= kSpecTableRows) {
        throw std::out_of_range("no cell at column " + std::to_string(col) + ", row " +
                                std::to_string(row));
    }
}

}  // namespace

WindowState::WindowState() {
    for (int row = 0; row < kSpecTableRows; ++row) {
        for (int col = 0; col < kSpecTableColumns; ++col) {
            m_cells[row][col] = SpecTableFixedText(col, row);
        }
    }
}

std::string WindowState::CellText(int col, int row) const {
    CheckCell(col, row);
    return m_cells[row][col];
}

void WindowState::SetCellText(int col, int row, const std::string& text) {
    CheckCell(col, row);
    m_cells[row][col] = text;
}

void WindowState::BindImage(const std::string& name, CoilImage& image) {
    const auto names = DiagramImageNames();
    // Checked before the map is touched, so a refused name leaves the existing bindings as they
    // were.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        throw std::out_of_range("no diagram image named " + name);
    }
    m_images[name] = &image;
}

CoilImage& WindowState::FindImage(const std::string& name) {
    // Looked up with find, since the map's [] would insert a null pointer for an unbound name.
    const auto found = m_images.find(name);
    if (found == m_images.end()) {
        throw std::out_of_range("no diagram image bound to " + name);
    }
    return *found->second;
}

}  // namespace slivra
