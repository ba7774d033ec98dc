#pragma once

#include <chrono>
#include <string>

namespace slivra {

// The texts of a search's progress, in the progress window and on the command line.

// A progress figure (0 to 1) in percent with two decimals, rounded down, so that 100.00%
// means the search has ended: 0.42175 -> "42.17%", 0.9999999 -> "99.99%", 1 -> "100.00%".
// A figure outside 0 to 1 counts as the nearer end, one that is not a number as 0.
std::string PercentText(double figure);

// The time a search has run, in minutes and seconds, with the hours in front once there are
// any: 5 s -> "0:05", 754 s -> "12:34", 3723 s -> "1:02:03".
std::string ElapsedText(std::chrono::seconds elapsed);

}  // namespace slivra
