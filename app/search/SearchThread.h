#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include "calc/search/PlanRanking.h"
#include "calc/search/PlanSearchInput.h"
#include "calc/search/SearchControl.h"

namespace slivra {

// A plan search as the calculation calls it: SearchPlans, or a stand-in of a test.
using PlanSearchFunction = std::function<PlanRanking(const PlanSearchInput&, const SearchControl&)>;

// One plan search on a thread of its own, started at construction on a copy of its input.
// The owning thread watches it (Ended, Progress), may stop it (Stop) and collects the outcome
// (Result). Destroying it stops the search and waits for its thread, so nothing of the search
// outlives it.
class SearchThread {
  public:
    SearchThread(PlanSearchFunction search, const PlanSearchInput& input);
    ~SearchThread() = default;
    SearchThread(const SearchThread&) = delete;
    SearchThread& operator=(const SearchThread&) = delete;

    // Whether the search has returned or thrown; once true, Result does not wait.
    bool Ended() const;
    // The search's progress figure, 0 to 1.
    double Progress() const;
    // Asks the search to stop; it ends soon after by throwing EAbort.
    void Stop();
    // Waits for the search to end, then returns its ranking or rethrows its error.
    PlanRanking Result();

  private:
    std::atomic<double> m_progress{0};
    std::atomic<bool> m_ended{false};
    std::optional<PlanRanking> m_ranking;
    std::exception_ptr m_error;
    // Last, so that it is joined before the outcome it writes goes.
    std::jthread m_thread;
};

}  // namespace slivra
