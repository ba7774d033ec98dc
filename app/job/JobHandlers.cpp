/*
 * Carries out the window's job commands: clearing the table, printing or exporting the sheet,
 * saving or copying a diagram, and loading a file that was handed to the window. Printing and
 * export both work on a separate Job from CalculatedJob, which reuses the shown results while they
 * still match the inputs. The file commands ask for a name, complete its extension, ask whether
 * that file may be written, and only then write. MayReplaceInputs guards changed inputs before a
 * scheduled load and before the window closes.
 */
#include <QBuffer>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "app/desktop/BusyCursor.h"
#include "app/desktop/FileQuestions.h"
#include "app/desktop/WholeFile.h"
#include "app/input/InputsChangeTracker.h"
#include "app/job/CuttingSheet.h"
#include "app/job/Job.h"
#include "app/job/JobMenus.h"
#include "app/job/TableFileDialogSetup.h"
#include "app/widgets/DiagramView.h"
#include "app/widgets/StringGrid.h"
#include "app/window/ControlsWindow.h"
#include "app/window/FormSlivra.h"
#include "calc/table/DiagramImages.h"
#include "calc/table/SpecTable.h"

// The handlers of the job commands that the window has beyond its specified controls.

namespace slivra {

namespace {

using Answer = MessageBoxRequest::Answer;
using Buttons = MessageBoxRequest::Buttons;
using Icon = MessageBoxRequest::Icon;

// The name as typed, with the extension added when it has none.
//   ("job", ".pdf") -> "job.pdf"     ("job.PDF", ".pdf") -> "job.PDF"
std::string WithExtension(const std::string& name, const std::string& extension) {
    // Only the part after the last dot counts as the extension, and whatever it is, it is kept:
    // "job.v2" stays "job.v2".
    return QFileInfo(QString::fromStdString(name)).suffix().isEmpty() ? name + extension : name;
}

// The picture as a PNG file.
void SavePng(const QImage& picture, const std::string& path) {
    // The picture is encoded in memory first, so that WriteWholeFile receives the finished bytes
    // in one piece.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    WriteWholeFile(path, png.data());
}

}  // namespace

void FormSlivra::ClearTableClick() {
    // The caption is the window's question caption in every language.
    const MessageBoxRequest question{tr("是否清空规格表？").toStdString(), "询问", Icon::Question,
                                     Buttons::YesNo, Answer::No};
    // Whatever is not a clear Yes leaves the table alone.
    if (m_services.Boxes->Show(this, question) != Answer::Yes) {
        return;
    }
    // Inputs and result columns of the five rows are both emptied; the two master coil boxes keep
    // their texts.
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        for (int col = kWidthColumn; col <= kLastPlanColumn; ++col) {
            m_grid->SetCellText(col, row, "");
        }
    }
    ClearShownResults();
}

// Takes away everything a calculation put on the window outside the grid. The plan list is emptied
// before the plans are marked again, and the views are repainted only after their pictures have
// been cleared.
void FormSlivra::ClearShownResults() {
    m_state->SetMemoText("");
    m_shownPlans.clear();
    MarkPlansThatCannotBeCut();
    ClearDiagrams(*m_state);
    for (DiagramView* view : m_views) {
        view->update();
    }
    // From here on CalculatedJob has nothing to copy and calculates from the inputs instead.
    m_showsCalculation = false;
}

FileDialogSetup FormSlivra::JobFileDialogSetup(const std::string& description,
                                               const std::string& pattern,
                                               const std::string& extension) const {
    // Starts from the table file's own dialog setup and changes just the filter and the extension
    // of the proposed name.
    FileDialogSetup setup = TableFileDialogSetup(*m_state, TableFileFolder(), m_jobPath);
    setup.FilterDescription = description;
    setup.FilterPattern = pattern;
    const QFileInfo proposed(QString::fromStdString(setup.ProposedName));
    // completeBaseName drops only the last extension: "job.v2.txt" with ".pdf" proposes
    // "job.v2.pdf".
    setup.ProposedName = proposed.completeBaseName().toStdString() + extension;
    return setup;
}

// Returns true when the caller may go on and discard or overwrite the inputs. After Yes the
// tracker is asked again, because the answer alone does not show that a save took place.
bool FormSlivra::MayReplaceInputs() {
    if (!m_inputChanges->Changed()) {
        return true;
    }
    const MessageBoxRequest question{tr("规格表已修改，是否保存？").toStdString(), "询问",
                                     Icon::Question, Buttons::YesNoCancel, Answer::Yes};
    switch (m_services.Boxes->Show(this, question)) {
        case Answer::Yes:
            // A cancelled dialog, a refused overwrite or a failed save leaves them changed.
            RunHandler([this] { Button_SaveTableClick(); });
            return !m_inputChanges->Changed();
        case Answer::No:
            return true;
        default:
            return false;
    }
}

// Returns a job with results in one of two ways: a copy of what the window shows, or a fresh
// calculation from its present inputs. The fresh one runs on the job's own state, so the window's
// grid and memo are not written. An exception from the calculation passes through to the caller.
std::unique_ptr<Job> FormSlivra::CalculatedJob() {
    const BusyCursor busy;
    const QSize viewSize = m_views[0]->size();
    // A view without a size yet would give the drawings an empty area, so the standard size takes
    // its place.
    auto job = std::make_unique<Job>(viewSize.isEmpty() ? Job::kDiagramViewSize : viewSize);
    // Both conditions are needed: the first tells that results are on the window, the second that
    // the inputs have not changed since they were calculated.
    if (m_showsCalculation && !m_calculatedInputs->Changed()) {
        job->TakeShown(
            *m_state, MemoText(*m_memo),
            [this](int plan, int coil) -> const auto& { return Image(plan, coil)->Record(); },
            m_shownPlans);
        return job;
    }
    job->TakeInputs(*m_state);
    job->Calculate();
    return job;
}

void FormSlivra::PrintSheetClick() {
    // Calculated before the printer is involved, so a failing calculation ends the command here.
    const std::unique_ptr<Job> job = CalculatedJob();
    const QDate date = QDate::currentDate();
    // The function refers to the local job and date, so it may run only while this Print call
    // lasts.
    m_services.Printer->Print(
        this, [&job, &date](QPagedPaintDevice& device) { PaintCuttingSheet(device, *job, date); });
}

void FormSlivra::ExportPdfClick() {
    const std::unique_ptr<Job> job = CalculatedJob();
    const std::optional<std::string> name = m_services.Dialogs->AskSaveName(
        this, JobFileDialogSetup(tr("PDF文件(*.pdf)").toStdString(), "*.pdf", ".pdf"));
    if (!name) {
        return;
    }
    // The extension is added before the overwrite question, so the question concerns the very file
    // that is written.
    const std::string path = WithExtension(*name, ".pdf");
    if (!MayWriteFile(*m_services.Boxes, this, path)) {
        return;
    }
    WriteCuttingSheetPdf(*job, path, QDate::currentDate());
    ShowFileSaved(*m_services.Boxes, this);
}

void FormSlivra::SaveDiagramClick() {
    DiagramView* view = m_jobMenus->DiagramMenuView();
    // There is no view before the diagram menu was first opened.
    if (!view || !view->Image().HasPicture()) {
        return;
    }
    // The views stand in the order plan 1 coil 1, plan 1 coil 2, plan 2 coil 1 and so on: index 5
    // gives plan 5 / 2 + 1 = 3 and coil 5 % 2 + 1 = 2.
    const auto index = std::find(m_views.begin(), m_views.end(), view) - m_views.begin();
    const std::string caption =
        DiagramCaption(static_cast<int>(index) / 2 + 1, static_cast<int>(index) % 2 + 1)
            .toStdString();
    FileDialogSetup setup = JobFileDialogSetup(tr("PNG图片(*.png)").toStdString(), "*.png", ".png");
    // The diagram's caption replaces the name derived from the table file.
    setup.ProposedName = caption + ".png";
    const std::optional<std::string> name = m_services.Dialogs->AskSaveName(this, setup);
    if (!name) {
        return;
    }
    const std::string path = WithExtension(*name, ".png");
    if (!MayWriteFile(*m_services.Boxes, this, path)) {
        return;
    }
    SavePng(view->Image().Picture(), path);
    ShowFileSaved(*m_services.Boxes, this);
}

void FormSlivra::CopyDiagramClick() {
    DiagramView* view = m_jobMenus->DiagramMenuView();
    if (view && view->Image().HasPicture()) {
        m_services.ClipboardText->SetImage(view->Image().Picture());
    }
}

// A path given while the window is hidden is only remembered, and a later one replaces it.
void FormSlivra::LoadTableWhenShown(const std::string& path) {
    if (isVisible()) {
        ScheduleLoad(path);
    } else {
        m_loadWhenShown = path;
    }
}

// The path is copied into the timer's function, which runs after this method has returned. With
// the window as the timer's context, the call is dropped if the window is destroyed first. Whether
// the inputs may be replaced is asked when the load runs, not when it is scheduled.
void FormSlivra::ScheduleLoad(const std::string& path) {
    // From the event loop: after the window has come up or the drop has ended, so that an
    // error dialog has the window to stand on.
    QTimer::singleShot(0, this, [this, path] {
        RunHandler([this, &path] {
            if (MayReplaceInputs()) {
                LoadTable(path);
            }
        });
    });
}

void FormSlivra::closeEvent(QCloseEvent* event) {
    if (MayReplaceInputs()) {
        event->accept();
    } else {
        // An ignored close event keeps the window open, as after Cancel or a save that did not
        // happen.
        event->ignore();
    }
}

}  // namespace slivra
