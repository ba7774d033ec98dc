#pragma once

#include <atomic>
#include <stop_token>

namespace slivra {

// How a caller on another thread watches and stops a plan search.
struct SearchControl {
    // A stop request ends the search by throwing EAbort; the search looks at it at least
    // every few milliseconds of work.
    std::stop_token Stop;
    // Where set, the search stores its progress there: a figure from 0 to 1 that only grows,
    // and 1 when the search ends.
    std::atomic<double>* Progress = nullptr;
};

}  // namespace slivra
