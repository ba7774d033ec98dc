#include <QPushButton>
#include <optional>
#include <string>

#include "app/desktop/FileQuestions.h"
#include "app/input/InputsChangeTracker.h"
#include "app/job/TableFileDialogSetup.h"
#include "app/window/FormSlivra.h"
#include "calc/number/Errors.h"
#include "tablefile/TableFile.h"

// The click handlers of the hidden save and load buttons.

namespace slivra {

void FormSlivra::Button_SaveTableClick() {
    const TableFileWindow& table = *m_state;
    const std::optional<std::string> name = m_services.Dialogs->AskSaveName(
        this, TableFileDialogSetup(table, TableFileFolder(), m_jobPath));
    if (!name) {
        return;
    }
    if (!MayWriteFile(*m_services.Boxes, this, *name)) {
        return;
    }
    SaveTableFile(table, *name);
    m_inputChanges->TakeInputs();
    m_jobPath = *name;
    ShowFileSaved(*m_services.Boxes, this);
}

void FormSlivra::Button_LoadTableClick() {
    const TableFileWindow& table = *m_state;
    const std::optional<std::string> name = m_services.Dialogs->AskOpenName(
        this, TableFileDialogSetup(table, TableFileFolder(), m_jobPath));
    if (!name) {
        return;
    }
    LoadTable(*name);
}

void FormSlivra::LoadTableCommand() {
    if (MayReplaceInputs()) {
        m_buttonLoadTable->click();
    }
}

void FormSlivra::LoadTable(const std::string& path) {
    // A file that cannot be read leaves the window as it was; once it is read, the report and
    // the diagrams of the earlier table go with its plan columns, a failing line or not.
    try {
        LoadTableFile(*m_state, path);
    } catch (const EInOutError&) {
        throw;
    } catch (...) {
        ClearShownResults();
        throw;
    }
    ClearShownResults();
    m_inputChanges->TakeInputs();
    m_jobPath = path;
}

}  // namespace slivra
