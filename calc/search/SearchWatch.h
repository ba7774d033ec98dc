#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "calc/search/SearchControl.h"

namespace slivra {

// Counts a plan search's work in units of a few operations (a probe of a subtree, a table
// entry, an offered combination) and, at the first unit after every kCheckUnits, looks at
// the stop request, stores the progress and throws SearchBudgetSpent once the units pass the
// budget. A unit costs well under a microsecond, so the stop request is seen within a
// millisecond of work or so, and the progress grows many times a second.
// What a watch throws at a check past its budget of units: the caller goes another way.
struct SearchBudgetSpent {};

class SearchWatch {
  public:
    static constexpr std::uint64_t kCheckUnits = 1024;
    static constexpr std::uint64_t kNoBudget = std::numeric_limits<std::uint64_t>::max();

    // position gives the share of the search done so far; it is asked at each check only.
    // A watch that follows other parts of one search starts from the progress they reported
    // and the units they counted.
    SearchWatch(const SearchControl& control, std::function<double()> position,
                std::uint64_t budget = kNoBudget, double reported = 0,
                std::uint64_t unitsBefore = 0);

    // The progress a check stores, from the progress r reported at the check before, after
    // `before` units in all, and the units in all now: the position where it is ahead, and
    // otherwise r with the share left, 1 - r, shrunk as the work grows, by the factor
    // (before + H) / (now + H), H = 2^32 units (about three minutes): the share left of a
    // search half done at H units. So a search whose work lies in a small part of the literal
    // order, or a part that follows no order, still shows its progress grow at every check.
    //   Progress(0.25, 0, 0, 2^32) -> 0.5;  Progress(0.25, 0.75, 0, 1024) -> 0.75000006
    static double Progress(double position, double reported, std::uint64_t before,
                           std::uint64_t now);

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
    std::uint64_t m_reportedAt;        // the units in all of the search at the last check
    std::uint64_t m_unitsAtCheck = 0;  // this watch's units then
};

// The share of a box of counts (row i from lo[i] to hi[i]) that comes before `counts` in
// the literal order, read from the first three rows: {2, 1} in the box 1..4 x 1..4 -> 0.25.
// A count below its row's range counts as its lowest, one above as its highest.
double LiteralPosition(const std::int32_t* counts, const std::int64_t* lo, const std::int64_t* hi,
                       int rowCount);

}  // namespace slivra
