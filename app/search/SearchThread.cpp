/*
 * Runs a search on its own thread, which stores the ranking or the error and then raises the ended
 * flag; the owner polls flag and progress, and Result joins before it reads either outcome.
 */
#include "app/search/SearchThread.h"

#include <utility>

namespace slivra {

SearchThread::SearchThread(PlanSearchFunction search, const PlanSearchInput& input)
    : m_thread([this, search = std::move(search), input](std::stop_token stop) {
          try {
              m_ranking = search(input, SearchControl{std::move(stop), &m_progress});
          } catch (...) {
              m_error = std::current_exception();
          }
          m_ended.store(true, std::memory_order_release);
      }) {}

bool SearchThread::Ended() const { return m_ended.load(std::memory_order_acquire); }

// Relaxed order is enough here: the figure stands alone and announces no other data.
double SearchThread::Progress() const { return m_progress.load(std::memory_order_relaxed); }

void SearchThread::Stop() { m_thread.request_stop(); }

PlanRanking SearchThread::Result() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_error) {
        std::rethrow_exception(m_error);
    }
    return *m_ranking;
}

}  // namespace slivra
