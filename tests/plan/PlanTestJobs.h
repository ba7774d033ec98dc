#pragma once

#include <string>
#include <string_view>

#include "plan/Job.h"

namespace slivra::plan::test {

// A decimal from its text; the tests' own numbers are always valid.
Decimal Dec(std::string_view text);

StockCoil Coil(std::string_view width, std::string_view weight, long count, std::string label = "");
Order WeightOrder(std::string_view width, std::string_view weight, std::string_view under = "0",
                  std::string_view over = "", std::string label = "");
Order StripOrder(std::string_view width, long strips, std::string_view under = "0",
                 std::string_view over = "", std::string label = "");

}  // namespace slivra::plan::test
