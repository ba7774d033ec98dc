#pragma once

#include <cstdint>
#include <string>

#include "calc/table/StripGroup.h"

namespace slivra {

// One diagram view (Image_11 to Image_52) as the calculation draws on it. The diagram
// module implements it over a canvas; the calculation only calls these operations.
class CoilImage {
  public:
    virtual ~CoilImage() = default;

    // Removes the view's picture (ClearDiagrams calls this on all ten views).
    virtual void ClearPicture() = 0;

    // Clear brush (creating the white canvas if the view has none), background at (0, 0).
    virtual void BeginCoilDiagram() = 0;

    // "方案" + plan + ":第1卷" or ":第2卷" at (10, 15).
    virtual void DrawCoilTitle(int plan, int coil) = 0;

    // Draws the group's strips, its label and its legend line; returns the next group's
    // offset.
    virtual std::int32_t DrawStripGroup(const StripGroup& group) = 0;
};

}  // namespace slivra
