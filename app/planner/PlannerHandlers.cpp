#include "app/planner/MainWindowJob.h"
#include "app/planner/PlannerWindow.h"
#include "app/window/FormSlivra.h"

// The main window's handler that opens the stock planning window.

namespace slivra {

void FormSlivra::StockPlanClick() {
    PlannerServices services;
    services.Desktop = m_services;
    auto* planner = new PlannerWindow(services);
    planner->setAttribute(Qt::WA_DeleteOnClose);
    planner->SetTexts(MainWindowJob(*m_state));
    planner->show();
}

}  // namespace slivra
