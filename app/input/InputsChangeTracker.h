#pragma once

#include <array>
#include <string>

#include "tablefile/TableFileWindow.h"

namespace slivra {

// Whether the job's inputs have changed since they were last taken (at start, after a load
// and after a save): the two master coil boxes and the width and weight cells of rows 1 to 5,
// the texts a table file keeps. The computed columns play no part, and inputs changed back to
// what was taken count as unchanged.
class InputsChangeTracker {
  public:
    // Takes the window's inputs now; the window must outlive the tracker.
    explicit InputsChangeTracker(const TableFileWindow& window);

    void TakeInputs();
    bool Changed() const;

  private:
    std::array<std::string, 12> Inputs() const;

    const TableFileWindow& m_window;
    std::array<std::string, 12> m_taken;
};

}  // namespace slivra
