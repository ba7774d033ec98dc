/*
 * Runs the given work on its own thread, keeps whatever it throws and then raises the ended flag;
 * Wait joins and rethrows.
 */
#include "app/search/WorkThread.h"

#include <utility>

namespace slivra {

WorkThread::WorkThread(std::function<void(std::stop_token)> work)
    : m_thread([this, work = std::move(work)](std::stop_token stop) {
          try {
              work(std::move(stop));
          } catch (...) {
              // An exception leaving a thread's function would end the program, so it is kept for
              // Wait.
              m_error = std::current_exception();
          }
          m_ended.store(true, std::memory_order_release);
      }) {}

bool WorkThread::Ended() const { return m_ended.load(std::memory_order_acquire); }

void WorkThread::Stop() { m_thread.request_stop(); }

void WorkThread::Wait() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_error) {
        std::rethrow_exception(m_error);
    }
}

}  // namespace slivra
