#include <QCloseEvent>
#include <QTimer>

#include "app/FormSlivra.h"
#include "app/InputsChangeTracker.h"
#include "app/StringGrid.h"
#include "calc/SpecTable.h"

// The handlers of the job commands that the window has beyond its specified controls.

namespace slivra {

namespace {

using Answer = MessageBoxRequest::Answer;
using Buttons = MessageBoxRequest::Buttons;
using Icon = MessageBoxRequest::Icon;

const MessageBoxRequest kClearQuestion{"是否清空规格表？", "询问", Icon::Question, Buttons::YesNo,
                                       Answer::No};
const MessageBoxRequest kSaveQuestion{"规格表已修改，是否保存？", "询问", Icon::Question,
                                      Buttons::YesNoCancel, Answer::Yes};

}  // namespace

void FormSlivra::ClearTableClick() {
    if (m_services.Boxes->Show(this, kClearQuestion) != Answer::Yes) {
        return;
    }
    for (int row = kFirstSpecRow; row <= kLastSpecRow; ++row) {
        for (int col = kWidthColumn; col <= kLastPlanColumn; ++col) {
            m_grid->SetCellText(col, row, "");
        }
    }
}

bool FormSlivra::MayClose() {
    if (!m_inputChanges->Changed()) {
        return true;
    }
    switch (m_services.Boxes->Show(this, kSaveQuestion)) {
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

void FormSlivra::LoadTableWhenShown(const std::string& path) {
    if (isVisible()) {
        ScheduleLoad(path);
    } else {
        m_loadWhenShown = path;
    }
}

void FormSlivra::ScheduleLoad(const std::string& path) {
    // From the event loop: after the window has come up or the drop has ended, so that an
    // error dialog has the window to stand on.
    QTimer::singleShot(0, this, [this, path] { RunHandler([this, &path] { LoadTable(path); }); });
}

void FormSlivra::closeEvent(QCloseEvent* event) {
    if (MayClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace slivra
