#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace slivra {

// A progress line on a terminal while a long search runs: once the delay has passed, the line
// "Searching plans: 42.17% (0:15)" is written and rewritten in place ("\r") every few tenths
// of a second from the figure (0 to 1) that the search stores, with the time since the line
// was made; when the line goes it is blanked, so a search that ends within the delay writes
// nothing.
//   ProgressLine line(progress, write);  ... search ...  (destructor ends it)
class ProgressLine {
  public:
    ProgressLine(const std::atomic<double>& progress, std::function<void(const std::string&)> write,
                 std::chrono::milliseconds delay = std::chrono::seconds(1));
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The text of the line for a figure and a time: "Searching plans: 42.00% (0:15)" for 0.42
    // after 15 seconds.
    static std::string Text(double progress, std::chrono::seconds elapsed);

  private:
    void Run(std::chrono::milliseconds delay);

    const std::atomic<double>& m_progress;
    std::function<void(const std::string&)> m_write;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

}  // namespace slivra
