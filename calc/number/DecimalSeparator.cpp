/*
 * Keeps the separator in one relaxed atomic, so concurrent reads and writes are no data race but
 * order no other memory.
 */
#include "calc/number/DecimalSeparator.h"

#include <atomic>

namespace slivra {

namespace {
std::atomic<char> g_decimalSeparator{'.'};
}

char DecimalSeparator() { return g_decimalSeparator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char separator) {
    g_decimalSeparator.store(separator, std::memory_order_relaxed);
}

}  // namespace slivra
