#pragma once

#include <cstdint>
#include <string_view>

#include "calc/number/Extended.h"
#include "calc/table/CalcWindow.h"

namespace slivra {

// The number of strips of a row's width that reach its required weight:
// C = (W x weight) / (width x masterWeight), the two products and the quotient in extended
// precision in that order, rounded up. A whole quotient gives itself, any fraction the next
// strip. The calculation, the typing preview and the table loader all count with it; they
// differ only in how the weight is parsed (strictly, or leniently with 0) and in the order
// their texts are read, which decides the error when two are bad.
//   TheoreticalCount(100, 305, 10, 510) -> 6       (305 x 100 / 5100 = 5.98)
//   TheoreticalCount(1020, 305, 61, 510) -> 10     (exactly 10, no extra strip)
// Throws EZeroDivide when width x masterWeight is 0 (EInvalidOp when the dividend is 0 as
// well), EOverflow beyond the extended range, EInvalidOp when the count leaves the 32-bit
// range.
std::int32_t TheoreticalCount(Extended weight, std::int32_t masterWidth, Extended width,
                              std::int32_t masterWeight);

// The same with the master width and the width read from their texts, in that order, as the
// calculation does with its master weight already read.
//   TheoreticalCount(100, "305", "10", 510) -> 6
// Throws EConvertError for a text that is not an integer or a number, then as above.
std::int32_t TheoreticalCount(Extended weight, std::string_view masterWidthText,
                              std::string_view widthText, std::int32_t masterWeight);

// The same with the master weight read from its text last, the order of the typing preview.
//   TheoreticalCount(100, "305", "10", "510") -> 6
//   TheoreticalCount(100, "305", "1.2.3", "x") throws EConvertError for "1.2.3"
std::int32_t TheoreticalCount(Extended weight, std::string_view masterWidthText,
                              std::string_view widthText, std::string_view masterWeightText);

// Whether a width, weight or master coil text counts as missing and gets its default: only
// the empty text and the one-character text "0" do.
//   NeedsDefault("0") -> true    NeedsDefault("00") -> false    NeedsDefault(" 0") -> false
bool NeedsDefault(std::string_view text);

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
