#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <stop_token>
#include <thread>

namespace slivra {

// Work on a thread of its own, started at construction. The owning thread watches it (Ended),
// may ask it to stop (Stop, which the work sees on its stop token) and waits for its outcome
// (Wait). Destroying it stops the work and waits for its thread, so nothing of the work
// outlives it.
class WorkThread {
  public:
    explicit WorkThread(std::function<void(std::stop_token)> work);
    ~WorkThread() = default;
    WorkThread(const WorkThread&) = delete;
    WorkThread& operator=(const WorkThread&) = delete;

    // Whether the work has returned or thrown; once true, Wait does not wait.
    bool Ended() const;
    // Asks the work to stop.
    void Stop();
    // Waits for the work to end, then rethrows its error.
    void Wait();

  private:
    std::atomic<bool> m_ended{false};
    std::exception_ptr m_error;
    // Last, so that it is joined before the outcome it writes goes.
    std::jthread m_thread;
};

}  // namespace slivra
