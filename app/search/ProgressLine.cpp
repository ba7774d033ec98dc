#include "app/search/ProgressLine.h"

#include <algorithm>

#include "app/search/ProgressTexts.h"

namespace slivra {

namespace {

constexpr std::chrono::milliseconds kRewriteEvery(200);

}  // namespace

ProgressLine::ProgressLine(const std::atomic<double>& progress,
                           std::function<void(const std::string&)> write,
                           std::chrono::milliseconds delay)
    : m_progress(progress), m_write(std::move(write)), m_thread([this, delay] { Run(delay); }) {}

ProgressLine::~ProgressLine() {
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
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
    if (m_wake.wait_for(lock, delay, [this] { return m_done; })) {
        return;
    }
    std::size_t written = 0;
    do {
        const std::string text =
            Text(m_progress.load(), std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::steady_clock::now() - start));
        // Spaces over what a longer earlier text left.
        m_write("\r" + text + std::string(written > text.size() ? written - text.size() : 0, ' '));
        written = std::max(written, text.size());
    } while (!m_wake.wait_for(lock, kRewriteEvery, [this] { return m_done; }));
    m_write("\r" + std::string(written, ' ') + "\r");
}

}  // namespace slivra
