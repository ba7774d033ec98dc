/*
 * Counted work leads, at each check, to a stop, a progress update or a spent budget. Check asks
 * the position callback, Progress weighs it against an estimate from the work done, and Report
 * lets the figure through only if it grows. LiteralPosition is separate state-free arithmetic on
 * counts.
 */
#include "calc/search/SearchWatch.h"

#include <algorithm>
#include <utility>

#include "calc/number/Errors.h"

namespace slivra {

SearchWatch::SearchWatch(const SearchControl& control, std::function<double()> position,
                         std::uint64_t budget, double reported, std::uint64_t unitsBefore)
    : m_control(control),
      m_position(std::move(position)),
      m_budget(budget),
      m_reported(reported),
      m_reportedAt(unitsBefore) {}

double SearchWatch::Progress(double position, double reported, std::uint64_t before,
                             std::uint64_t now) {
    constexpr double kHalfWork = 4294967296.0;
    // While position stays behind, the factors of successive checks cancel, so the share left
    // depends on total units, not on check spacing.
    const double left = (1 - reported) * (static_cast<double>(before) + kHalfWork) /
                        (static_cast<double>(now) + kHalfWork);
    return std::max(position, 1 - left);
}

void SearchWatch::Check() {
    m_nextCheck = m_units + kCheckUnits;
    if (m_control.Stop.stop_requested()) {
        throw EAbort();
    }
    if (m_control.Progress) {
        const std::uint64_t now = m_reportedAt + (m_units - m_unitsAtCheck);
        Report(Progress(m_position ? m_position() : 0.0, m_reported, m_reportedAt, now));
        m_reportedAt = now;
        m_unitsAtCheck = m_units;
    }
    // Tested last, so a stop request wins over a spent budget and the progress is stored before
    // the throw.
    if (m_units > m_budget) {
        throw SearchBudgetSpent();
    }
}

void SearchWatch::Report(double position) {
    // Below 1 until the search has ended; a figure that does not grow is not stored.
    const double figure = std::clamp(position, 0.0, 0.999999);
    // Written negated so that a NaN position is dropped too.
    if (!(figure > m_reported)) {
        return;
    }
    m_reported = figure;
    if (m_control.Progress) {
        m_control.Progress->store(figure, std::memory_order_relaxed);
    }
}

void SearchWatch::Finish() {
    // Later Report calls then store nothing, since their figures stay below 1.
    m_reported = 1;
    if (m_control.Progress) {
        m_control.Progress->store(1.0);
    }
}

double LiteralPosition(const std::int32_t* counts, const std::int64_t* lo, const std::int64_t* hi,
                       int rowCount) {
    double position = 0;
    double share = 1;
    for (int i = 0; i < std::min(rowCount, 3); ++i) {
        const double span = static_cast<double>(hi[i] - lo[i] + 1);
        if (!(span > 0)) {
            break;
        }
        // One step in this row is worth share: {3, 2} in 1..4 x 1..4 gives 2/4 + 1/16 = 0.5625.
        share /= span;
        const std::int64_t n = std::clamp<std::int64_t>(counts[i], lo[i], hi[i]);
        position += static_cast<double>(n - lo[i]) * share;
    }
    return position;
}

}  // namespace slivra
