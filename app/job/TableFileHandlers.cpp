#include <optional>
#include <string>

#include "app/desktop/FileQuestions.h"
#include "app/input/InputsChangeTracker.h"
#include "app/job/TableFileDialogSetup.h"
#include "app/window/FormSlivra.h"
#include "tablefile/TableFile.h"

// The click handlers of the hidden save and load buttons.

namespace slivra {

void FormSlivra::Button_SaveTableClick() {
    const TableFileWindow& table = *m_state;
    const std::optional<std::string> name =
        m_services.Dialogs->AskSaveName(this, TableFileDialogSetup(table, TableFileFolder()));
    if (!name) {
        return;
    }
    if (!MayWriteFile(*m_services.Boxes, this, *name)) {
        return;
    }
    SaveTableFile(table, *name);
    m_inputChanges->TakeInputs();
    ShowFileSaved(*m_services.Boxes, this);
}

void FormSlivra::Button_LoadTableClick() {
    const TableFileWindow& table = *m_state;
    const std::optional<std::string> name =
        m_services.Dialogs->AskOpenName(this, TableFileDialogSetup(table, TableFileFolder()));
    if (!name) {
        return;
    }
    LoadTable(*name);
}

void FormSlivra::LoadTable(const std::string& path) {
    LoadTableFile(*m_state, path);
    m_inputChanges->TakeInputs();
}

}  // namespace slivra
