#pragma once

#include <cstdint>
#include <string_view>

#include "calc/CalcWindow.h"
#include "calc/Extended.h"

namespace slivra {

// The number of strips of a row's width that reach its required weight: with the master
// width W parsed from its text, C = (W x weight) / (width x masterWeight) in extended
// precision, rounded up. The weight comes parsed, so that the calculation (strict parse) and
// the typing preview and table loader (lenient parse) share the rest.
//   TheoreticalCount(100, "305", "10", 510) -> 6      (305 x 100 / 5100 = 5.98)
//   TheoreticalCount(1020, "305", "61", 510) -> 10    (exactly 10, no extra strip)
// Throws, in this order: EConvertError when masterWidthText is not an integer, EConvertError
// when widthText is not a number, EZeroDivide when width x masterWeight is 0 (EInvalidOp
// when the dividend is 0 as well), EOverflow beyond the extended range, EInvalidOp when the
// quotient leaves the 32-bit range.
std::int32_t TheoreticalCount(Extended weight, std::string_view masterWidthText,
                              std::string_view widthText, std::int32_t masterWeight);

// The normalisation pass over rows 1 to 5: an empty row gets its columns 3 to 8 emptied; a
// width that is empty or exactly "0" becomes "10", a weight that is empty or exactly "0"
// becomes "100"; each non-empty row's weight is added to the total (rounded to a double at
// each row) and its theoretical count written into column 3. Returns TotalRequiredWeight.
// Throws at the row where a conversion or division fails, with the earlier rows and that
// row's defaults (and for a bad width its weight in the total) already done.
double NormaliseSpecTable(CalcWindow& window, std::int32_t masterWeight);

// The rows before the first empty row: 0 to 5.
int SpecRowCount(const CalcWindow& window);

}  // namespace slivra
