#include "calc/report/SingleCoilReport.h"

#include "calc/number/Arithmetic.h"
#include "calc/number/NumberText.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/SpecTable.h"

namespace slivra {

PlanFigures WriteSingleCoilReport(CalcWindow& window, std::int32_t masterWeight,
                                  double totalRequiredWeight, double weightPerWidth,
                                  int specRowCount) {
    CoilImage& image = window.FindImage(DiagramImageName(1, 1));
    image.BeginCoilDiagram();

    const std::int32_t masterWidth = ParseIntText(window.EditWidthText());
    // The utilisation is the required weight over the coil's weight, and the edge trim its
    // complement times the width; neither is computed from the strips actually cut.
    const Extended utilisation = Div(totalRequiredWeight, masterWeight);
    const Extended edgeTrim = Mul(masterWidth, Sub(1, utilisation));
    window.SetMemoText("共1卷：利用率为: " + FixedText(utilisation, FixedPattern::Four) +
                       "；边料：" + FixedText(edgeTrim, FixedPattern::Four));
    CoilFigures coil;
    coil.Utilisation = utilisation;
    coil.EdgeTrim = edgeTrim;

    std::int32_t offset = 0;
    for (int row = kFirstSpecRow; row < kFirstSpecRow + specRowCount; ++row) {
        const PlanRow planRow = ReadPlanRow(window, row);
        window.SetCellText(kFirstPlanColumn, row,
                           PlanCellText(planRow.Count, planRow.Width, weightPerWidth));
        // A row of count 0 draws nothing; the later rows keep their own legend lines.
        if (planRow.Count != 0) {
            offset = image.DrawStripGroup({masterWidth, offset, planRow.Width, planRow.WidthText,
                                           planRow.Count, planRow.Label, 15 * row});
            AddStrips(coil,
                      {row, planRow.Width, planRow.Count,
                       planRow.Width * planRow.Count * static_cast<Extended>(weightPerWidth)},
                      masterWidth);
        }
    }
    return PlanFigures{{coil}};
}

}  // namespace slivra
