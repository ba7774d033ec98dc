#pragma once

#include <exception>
#include <string>

namespace slivra {

// The name of an error's kind, as a program reading the results sees it.
//   EConvertError("'x' is not a valid integer value") -> "EConvertError"
//   EInOutError(2) -> "EInOutError"     EZeroDivide() -> "EZeroDivide"
// An error of no kind of the calculation is "Exception".
std::string ErrorKind(const std::exception& error);

}  // namespace slivra
