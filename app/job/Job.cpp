/*
 * Fills a window state held in memory and gives back its texts, drawings and plan figures. The
 * constructor binds the ten drawings to the state first, then Load or TakeInputs supplies the
 * inputs for Calculate. TakeShown is the other way in: it copies results that are already
 * finished, so no calculation has to follow it.
 */
#include "app/job/Job.h"

#include "calc/CalcClick.h"
#include "calc/search/PlanSearch.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/SpecTable.h"
#include "tablefile/TableFile.h"

namespace slivra {

namespace {

// Two slots for each plan: plan 1 has 0 and 1, plan 3 coil 2 gives (3 - 1) * 2 + 2 - 1 = 5, and
// plan 5 coil 2 gives 9, the last of the ten.
int ImageIndex(int plan, int coil) { return (plan - 1) * 2 + coil - 1; }

}  // namespace

Job::Job(QSize diagramViewSize) {
    const QImage background = DiagramBackground();
    for (int plan = 1; plan <= 5; ++plan) {
        for (int coil = 1; coil <= 2; ++coil) {
            auto& image = m_images[ImageIndex(plan, coil)];
            image = std::make_unique<RecordedCoilImage>(diagramViewSize, background);
            m_state.BindImage(DiagramImageName(plan, coil), *image);
        }
    }
}

const RecordedCoilImage& Job::Image(int plan, int coil) const {
    // at() throws std::out_of_range for an index beyond the array, as plan 6 coil 1 would give
    // (10).
    return *m_images.at(ImageIndex(plan, coil));
}

void Job::TakeInputs(const TableFileWindow& window) {
    m_state.SetEditWeightText(window.EditWeightText());
    m_state.SetEditWidthText(window.EditWidthText());
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        for (const int col : {kWidthColumn, kWeightColumn}) {
            m_state.SetCellText(col, row, window.CellText(col, row));
        }
    }
}

void Job::TakeShown(const SpecTableWindow& window, const std::string& memo,
                    const std::function<const RecordedCoilImage&(int plan, int coil)>& shown,
                    std::vector<PlanFigures> plans) {
    m_plans = std::move(plans);
    m_state.SetEditWeightText(window.EditWeightText());
    m_state.SetEditWidthText(window.EditWidthText());
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        for (int col = kWidthColumn; col <= kLastPlanColumn; ++col) {
            m_state.SetCellText(col, row, window.CellText(col, row));
        }
    }
    m_state.SetMemoText(memo);
    // The drawings are assigned into the objects bound in the constructor; the pointers themselves
    // stay as they were.
    for (int plan = 1; plan <= 5; ++plan) {
        for (int coil = 1; coil <= 2; ++coil) {
            *m_images[ImageIndex(plan, coil)] = shown(plan, coil);
        }
    }
}

void Job::Load(const std::string& path) { LoadTableFile(m_state, path); }

void Job::Calculate(const SearchControl& control) {
    // Emptied before the call: when the calculation throws, the assignment below never happens,
    // and the figures of an earlier run would otherwise remain.
    m_plans.clear();
    m_plans = Button_CalcClick(
        m_state, [&control](const PlanSearchInput& input) { return SearchPlans(input, control); });
}

QImage DiagramBackground() { return QImage(":/slivra/background.jpg"); }

}  // namespace slivra
