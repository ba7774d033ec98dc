#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace slivra {

// How long a calculation on the command line runs before its progress line shows.
inline constexpr std::chrono::milliseconds kProgressLineDelay{500};

// A progress line on a terminal while a long calculation runs: once the delay has passed, the
// line "Searching plans: 42.17% (0:15)" is written and rewritten in place ("\r") every few
// tenths of a second from the figure (0 to 1) that the work stores, with the time since the
// line was made. A zero delay shows it at once, however soon the work ends.
//
// When the line goes, one that shows is written a last time with the time the work took and
// ended with a newline, so that it stays above what follows: at 100.00% once the work has
// ended (Finish), at the figure it came to where the work failed (the line destroyed without
// Finish). A calculation that ends within the delay writes nothing.
//   ProgressLine line(progress, write);  ... work ...  line.Finish();
class ProgressLine {
  public:
    ProgressLine(const std::atomic<double>& progress, std::function<void(const std::string&)> write,
                 std::chrono::milliseconds delay = kProgressLineDelay);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The work has ended: ends the line at 100.00%. Once it returns nothing more is written.
    void Finish();

    // The text of the line for a figure and a time: "Searching plans: 42.00% (0:15)" for 0.42
    // after 15 seconds.
    static std::string Text(double progress, std::chrono::seconds elapsed);

  private:
    void Run(std::chrono::milliseconds delay);
    void End(bool finished);

    const std::atomic<double>& m_progress;
    std::function<void(const std::string&)> m_write;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_finished = false;
    std::thread m_thread;
};

}  // namespace slivra
