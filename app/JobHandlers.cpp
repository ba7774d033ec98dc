#include "app/FormSlivra.h"
#include "app/StringGrid.h"
#include "calc/SpecTable.h"

// The handlers of the job commands that the window has beyond its specified controls.

namespace slivra {

namespace {

const MessageBoxRequest kClearQuestion{
    "是否清空规格表？", "询问", MessageBoxRequest::Icon::Question,
    MessageBoxRequest::Buttons::YesNo, MessageBoxRequest::Answer::No};

}  // namespace

void FormSlivra::ClearTableClick() {
    if (m_services.Boxes->Show(this, kClearQuestion) != MessageBoxRequest::Answer::Yes) {
        return;
    }
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        for (int col = kWidthColumn; col <= kLastPlanColumn; ++col) {
            m_grid->SetCellText(col, row, "");
        }
    }
}

}  // namespace slivra
