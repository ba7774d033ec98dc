/*
 * Runs a terminal progress line on its own thread, which sleeps on a condition variable between
 * rewrites. Finish and the destructor both go through End, which sets the flags under the mutex,
 * wakes the thread and joins it. The closing text is written by the thread itself.
 */
#include "app/search/ProgressLine.h"

#include <algorithm>

#include "app/search/ProgressTexts.h"

namespace slivra {

namespace {

constexpr std::chrono::milliseconds kRewriteEvery(200);

}  // namespace

// m_thread is declared last, so the mutex, condition variable and flags exist before Run uses
// them.
ProgressLine::ProgressLine(const std::atomic<double>& progress,
                           std::function<void(const std::string&)> write,
                           std::chrono::milliseconds delay)
    : m_progress(progress), m_write(std::move(write)), m_thread([this, delay] { Run(delay); }) {}

ProgressLine::~ProgressLine() { End(false); }

void ProgressLine::Finish() { End(true); }

void ProgressLine::End(bool finished) {
    // After Finish the thread is already joined, so the destructor's End does nothing.
    if (!m_thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
        m_finished = finished;
    }
    m_wake.notify_all();
    m_thread.join();
}

std::string ProgressLine::Text(double progress, std::chrono::seconds elapsed) {
    return "Searching plans: " + PercentText(progress) + " (" + ElapsedText(elapsed) + ")";
}

void ProgressLine::Run(std::chrono::milliseconds delay) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(m_mutex);
    // A zero delay skips this wait, so the loop below still writes once when m_done is already
    // set.
    if (delay > std::chrono::milliseconds(0) &&
        m_wake.wait_for(lock, delay, [this] { return m_done; })) {
        return;
    }
    std::size_t written = 0;
    const auto write = [&](double figure, const std::string& end) {
        const std::string text = Text(figure, std::chrono::duration_cast<std::chrono::seconds>(
                                                  std::chrono::steady_clock::now() - start));
        // Spaces over what a longer earlier text left.
        m_write("\r" + text + std::string(written > text.size() ? written - text.size() : 0, ' ') +
                end);
        // Keeps the longest length so far: after "10.00%" a line with "9.50%" is one character
        // shorter and gets one space.
        written = std::max(written, text.size());
    };
    do {
        write(m_progress.load(), "");
    } while (!m_wake.wait_for(lock, kRewriteEvery, [this] { return m_done; }));
    write(m_finished ? 1.0 : m_progress.load(), "\n");
}

}  // namespace slivra
