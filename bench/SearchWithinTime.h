#pragma once

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "calc/number/Errors.h"
#include "calc/search/PlanRanking.h"
#include "calc/search/SearchControl.h"

namespace slivra {

// The CPU seconds of the calling thread so far.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs `search` (a callable taking a SearchControl) on this thread, stopping it after `seconds`
// of wall time; std::nullopt where stopped. `cpu` gets the CPU seconds it took.
template <typename Search>
std::optional<PlanRanking> WithinTime(double seconds, double& cpu, Search search) {
    std::stop_source stop;
    std::mutex mutex;
    std::condition_variable_any done;
    bool finished = false;
    std::jthread timer([&] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, std::chrono::duration<double>(seconds),
                           [&] { return finished; })) {
            stop.request_stop();
        }
    });
    SearchControl control;
    control.Stop = stop.get_token();
    const double start = ThreadSeconds();
    std::optional<PlanRanking> ranking;
    try {
        ranking = search(control);
    } catch (const EAbort&) {
    }
    cpu = ThreadSeconds() - start;
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_all();
    return ranking;
}

}  // namespace slivra
