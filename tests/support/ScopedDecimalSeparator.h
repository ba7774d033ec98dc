#pragma once

#include "calc/number/DecimalSeparator.h"

namespace slivra::test {

// The decimal separator is the one process-wide setting: this sets it for as long as the
// object lives and gives back the one it found.
//   { const ScopedDecimalSeparator comma(','); ParseNumberText("1,5") -> 1.5 }  then "." again
class ScopedDecimalSeparator {
  public:
    explicit ScopedDecimalSeparator(char separator) : m_saved(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    ~ScopedDecimalSeparator() { SetDecimalSeparator(m_saved); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

  private:
    char m_saved;
};

}  // namespace slivra::test
