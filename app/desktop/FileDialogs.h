#pragma once

#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace slivra {

// How a file dialog is set up. Texts and paths are UTF-8.
struct FileDialogSetup {
    std::string InitialFolder;
    std::string FilterDescription;  // "规格表文件(*.tbl)"
    std::string FilterPattern;      // "*.tbl"
    std::string ProposedName;       // "510×305.tbl"

    bool operator==(const FileDialogSetup&) const = default;
};

// Modal file dialogs, one per question. A name typed without an extension comes back as
// typed; the save dialog asks nothing about an existing file and the open dialog accepts a
// name whether or not the file exists. Both return no name when the user cancels.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> AskSaveName(QWidget* owner,
                                                   const FileDialogSetup& setup) = 0;
    virtual std::optional<std::string> AskOpenName(QWidget* owner,
                                                   const FileDialogSetup& setup) = 0;
};

// The real dialogs (QFileDialog).
std::shared_ptr<FileDialogs> DesktopFileDialogs();

}  // namespace slivra
