#pragma once

#include <limits>

namespace slivra {

// Every calculation runs in the x87 80-bit extended format: a 64-bit significand, round to
// nearest with ties to even. The figures of the reports depend on it to the last digit.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Slivra needs long double to be the 80-bit extended format with a 64-bit "
              "significand (x86-64 with GCC or Clang); this platform's long double is not");
static_assert(std::numeric_limits<double>::digits == 53, "double must be IEEE 754 binary64");

}  // namespace slivra
