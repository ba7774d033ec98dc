#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/ApplicationTitle.h"
#include "app/desktop/BusyCursor.h"
#include "app/desktop/ErrorDialogText.h"
#include "app/desktop/WebsiteAddress.h"
#include "app/input/InputsChangeTracker.h"
#include "app/input/TypedKeyCode.h"
#include "app/search/SearchBesideWindow.h"
#include "app/widgets/StringGrid.h"
#include "app/window/CalcWindowCopy.h"
#include "app/window/FormSlivra.h"
#include "calc/CalcClick.h"
#include "calc/number/Errors.h"
#include "calc/table/SpecTable.h"

namespace slivra {

void FormSlivra::Button_CalcClick() {
    const BusyCursor busy;
    // The calculation runs on a copy of the window: its writes reach the window when they are
    // to show, and not at all when the user cancels the report.
    CalcWindowCopy copy(*m_state);
    const auto writeOnWindow = [this, &copy] {
        m_showsCalculation = false;  // until this calculation has run to its end
        m_shownPlans.clear();
        MarkPlansThatCannotBeCut();
        copy.WriteOn(*m_state);
    };
    ReportStep step;
    try {
        step = CalcBeforeReport(copy);
    } catch (...) {
        writeOnWindow();
        throw;
    }
    if (step.Search) {
        // The normalised table and the cleared diagrams show while the plan search runs.
        writeOnWindow();
    }
    // Nothing of the window's own is used beside it.
    const ReportFunction report = m_services.Report;
    const PlanSearchFunction search = m_services.PlanSearch;
    std::vector<PlanFigures> plans;
    bool cancelled = false;
    try {
        cancelled = RunBesideWindow(*this, [&](const SearchControl& control) {
            copy.StopDrawingOn(control.Stop);
            plans = report(copy, step,
                           [&](const PlanSearchInput& input) { return search(input, control); });
        });
    } catch (...) {
        writeOnWindow();
        throw;
    }
    if (cancelled) {
        throw EAbort();
    }
    writeOnWindow();
    m_shownPlans = std::move(plans);
    m_calculatedInputs->TakeInputs();
    m_showsCalculation = true;
    MarkPlansThatCannotBeCut();
}

void FormSlivra::MarkPlansThatCannotBeCut() {
    for (int plan = 1; plan <= kDiagramCount / 2; ++plan) {
        const bool cannot =
            plan <= static_cast<int>(m_shownPlans.size()) && !m_shownPlans[plan - 1].CanBeCut();
        const int col = kFirstPlanColumn + plan - 1;
        for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
            m_grid->SetCellMark(
                col, row,
                cannot ? std::optional<QString>(tr("此方案无法分切：条宽合计超出可用宽度"))
                       : std::nullopt);
        }
    }
}

void FormSlivra::Button_CopyClick() {
    m_memo->selectAll();
    // An empty memo has nothing selected, and copying nothing leaves the clipboard as it was.
    if (!m_memo->document()->isEmpty()) {
        m_services.ClipboardText->SetText(MemoText(*m_memo));
    }
}

void FormSlivra::Image_LetterClick() {
    // The window holds no contact address: the shell gets an empty target.
    m_services.Shell->Open("");
}

void FormSlivra::Image_VelmoraClick() { m_services.Shell->Open(WebsiteAddress()); }

void FormSlivra::ShowError(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error)) {
        return;
    }
    MessageBoxRequest request;
    request.Text = ErrorDialogText(error);
    request.Caption = kApplicationTitle;
    request.BoxIcon = MessageBoxRequest::Icon::Stop;
    request.BoxButtons = MessageBoxRequest::Buttons::Ok;
    m_services.Boxes->Show(this, request);
}

bool FormSlivra::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowError(error);
    } catch (...) {
        ShowError(Exception("Unknown error"));
    }
    return false;
}

bool FormSlivra::FilterTypedKey(QWidget* target, QKeyEvent* event,
                                const std::function<void(char&)>& handler,
                                const std::function<bool()>& targetStillTakesKeys) {
    if (event == m_keyResent) {
        return false;
    }
    const std::optional<unsigned char> code = TypedKeyCode(*event);
    if (!code) {
        return false;
    }
    char key = static_cast<char>(*code);
    if (!RunHandler([&] { handler(key); }) || key == 0 || !targetStillTakesKeys()) {
        return true;
    }
    if (static_cast<unsigned char>(key) == *code) {
        return false;
    }
    QKeyEvent changed = TypedKeyEvent(static_cast<unsigned char>(key), *event);
    if (changed.key() != 0) {
        m_keyResent = &changed;
        QCoreApplication::sendEvent(target, &changed);
        m_keyResent = nullptr;
    }
    return true;
}

bool FormSlivra::FilterEditorEvent(QObject* editor, QEvent* event) {
    if (event->type() != QEvent::KeyPress || m_grid->IsHandingOnKey(event)) {
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(editor);
    if (!box) {
        return false;
    }
    // A key handler that moves the current cell closes this editor; the key then goes nowhere.
    return FilterTypedKey(
        box, static_cast<QKeyEvent*>(event), [this](char& key) { StringGrid1KeyPress(key); },
        [this, box] { return m_grid->OpenEditor() == box; });
}

bool FormSlivra::eventFilter(QObject* watched, QEvent* event) {
    auto* box = watched == m_editWeight  ? m_editWeight
                : watched == m_editWidth ? m_editWidth
                                         : nullptr;
    if (box && event->type() == QEvent::KeyPress) {
        return FilterTypedKey(
            box, static_cast<QKeyEvent*>(event),
            [this, box](char& key) { Edit_WeightKeyPress(box, key); }, [] { return true; });
    }
    if (box && event->type() == QEvent::FocusOut) {
        // Only a move of the focus to another control is leaving the box; a menu, a dialog
        // or another window taking the focus for a while is not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            RunHandler([this, box] { Edit_WeightExit(box); });
        }
        return false;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        return FilterTypedKey(
            m_grid, static_cast<QKeyEvent*>(event), [this](char& key) { StringGrid1KeyPress(key); },
            [] { return true; });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace slivra
