#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "calc/search/SearchControl.h"

namespace slivra {

// Counts a plan search's work in units of a few operations (a probe of a subtree, a table
// entry, an offered combination) and, at the first unit after every kCheckUnits, looks at
// the stop request, stores the progress and throws SearchBudgetSpent once the units pass the
// budget. A unit costs well under a microsecond, so the
// stop request is seen within a millisecond of work or so.
// What a watch throws at a check past its budget of units: the caller goes another way.
struct SearchBudgetSpent {};

class SearchWatch {
  public:
    static constexpr std::uint64_t kCheckUnits = 1024;
    static constexpr std::uint64_t kNoBudget = std::numeric_limits<std::uint64_t>::max();

    // position gives the share of the search done so far; it is asked at each check only.
    // A watch that follows another part of one search starts from the progress it reported.
    SearchWatch(const SearchControl& control, std::function<double()> position,
                std::uint64_t budget = kNoBudget, double reported = 0);

    // Counts units of work; throws EAbort at a check that finds a stop requested.
    void Tick(std::uint64_t units = 1) {
        m_units += units;
        if (m_units >= m_nextCheck) {
            Check();
        }
    }

    // Stores a progress figure: clamped to [0, 1) and kept only where it grows.
    void Report(double position);
    // Stores the final progress of 1.
    void Finish();

    std::uint64_t Units() const { return m_units; }
    double Reported() const { return m_reported; }

  private:
    void Check();

    const SearchControl& m_control;
    std::function<double()> m_position;
    std::uint64_t m_units = 0;
    std::uint64_t m_nextCheck = kCheckUnits;
    std::uint64_t m_budget;
    double m_reported;
};

// The share of a box of counts (row i from lo[i] to hi[i]) that comes before `counts` in
// the literal order, read from the first three rows: {2, 1} in the box 1..4 x 1..4 -> 0.25.
// A count below its row's range counts as its lowest, one above as its highest.
double LiteralPosition(const std::int32_t* counts, const std::int64_t* lo, const std::int64_t* hi,
                       int rowCount);

}  // namespace slivra
