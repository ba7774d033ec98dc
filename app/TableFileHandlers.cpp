/*
 * Saves and loads the specification table under a name the user picks. Both handlers take the
 * window's state as the table, ask for a name through the window's services and stop without
 * change when none is given.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/FormSlivra.h"
#include "app/TableFileDialogSetup.h"
#include "tablefile/TableFile.h"

// The click handlers of the hidden save and load buttons.

namespace slivra {
namespace {

// A file, not a folder, of that name is there (through a link too).
bool FileExists(const std::string& path) {
    // With an error code the query reports failure without throwing, and a missing path simply
    // counts as no file.
    std::error_code ignored;
    const auto status = std::filesystem::status(path, ignored);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

using Answer = MessageBoxRequest::Answer;
using Buttons = MessageBoxRequest::Buttons;
using Icon = MessageBoxRequest::Icon;

const MessageBoxRequest kOverwriteQuestion{"文件已经存在，是否覆盖这个文件？", "询问",
                                           Icon::Question, Buttons::YesNo, Answer::No};
const MessageBoxRequest kSavedMessage{"文件已经保存！", "提示", Icon::Information, Buttons::Ok,
                                      Answer::Ok};

}  // namespace

void FormSlivra::Button_SaveTableClick() {
    TableFileWindow& table = *m_state;
    const std::optional<std::string> name =
        m_services.Dialogs->AskSaveName(this, TableFileDialogSetup(table, TableFileFolder()));
    if (!name) {
        return;
    }
    // The desktop file dialog has its own overwrite prompt switched off, so this is the only
    // question; it is skipped for a new name.
    if (FileExists(*name) && m_services.Boxes->Show(this, kOverwriteQuestion) != Answer::Yes) {
        return;
    }
    SaveTableFile(table, *name);
    // Reached only when the save did not throw.
    m_services.Boxes->Show(this, kSavedMessage);
}

void FormSlivra::Button_LoadTableClick() {
    TableFileWindow& table = *m_state;
    const std::optional<std::string> name =
        m_services.Dialogs->AskOpenName(this, TableFileDialogSetup(table, TableFileFolder()));
    if (!name) {
        return;
    }
    LoadTableFile(table, *name);
}

}  // namespace slivra
