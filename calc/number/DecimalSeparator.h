#pragma once

namespace slivra {

// The one process-wide setting: the decimal separator that every number parse and every
// fixed-decimal text uses. "." unless the window layer sets it from the system locale.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

}  // namespace slivra
