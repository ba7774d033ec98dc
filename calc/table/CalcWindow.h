#pragma once

#include <string>

#include "calc/table/CoilImage.h"
#include "calc/table/SpecTableWindow.h"

namespace slivra {

// The window's state as the calculation sees it: the controls are the whole state, so the
// calculation reads every input from them afresh and writes its results straight back.
// What it wrote before an error therefore stays written. Beyond the table and the master coil
// boxes it writes the report memo and draws on the diagram views.
class CalcWindow : public virtual SpecTableWindow {
  public:
    virtual void SetMemoText(const std::string& text) = 0;  // Memo1

    // A diagram view found by its name, "Image_" + plan digit + coil digit.
    // Throws std::out_of_range for a name that is not one of the ten.
    virtual CoilImage& FindImage(const std::string& name) = 0;
};

}  // namespace slivra
