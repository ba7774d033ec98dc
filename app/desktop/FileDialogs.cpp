/*
 * Asks for a file name with a modal Qt dialog; saving and opening share one routine and differ
 * only in the accept mode. Names come back in UTF-8 with the platform's separators, or as no value
 * when the user cancels.
 */
#include "app/desktop/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace slivra {
namespace {

// Qt reads a filter's patterns from the parentheses at its end; a description that already
// ends with its pattern in parentheses is used as it stands.
QString NameFilter(const FileDialogSetup& setup) {
    QString description = QString::fromStdString(setup.FilterDescription);
    const QString pattern = QString::fromStdString(setup.FilterPattern);
    // With pattern "*.tbl", "Table" becomes "Table (*.tbl)", while "Table (*.tbl)" stays as it is.
    if (description.endsWith("(" + pattern + ")")) {
        return description;
    }
    return description + " (" + pattern + ")";
}

std::optional<std::string> Ask(QWidget* owner, const FileDialogSetup& setup,
                               QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    // Applies to opening too, so the returned name may be of a file that does not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The save handler asks about overwriting itself; without this option the user could be asked
    // twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(NameFilter(setup));
    // Set before the name is selected, so that a bare proposed name lands in this folder.
    dialog.setDirectory(QString::fromStdString(setup.InitialFolder));
    dialog.selectFile(QString::fromStdString(setup.ProposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

class QtFileDialogs : public FileDialogs {
  public:
    std::optional<std::string> AskSaveName(QWidget* owner, const FileDialogSetup& setup) override {
        return Ask(owner, setup, QFileDialog::AcceptSave);
    }
    std::optional<std::string> AskOpenName(QWidget* owner, const FileDialogSetup& setup) override {
        return Ask(owner, setup, QFileDialog::AcceptOpen);
    }
};

}  // namespace

std::shared_ptr<FileDialogs> DesktopFileDialogs() { return std::make_shared<QtFileDialogs>(); }

}  // namespace slivra
