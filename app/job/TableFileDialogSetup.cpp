/*
 * Works out where the table file dialogs open and which name they propose, from the window's texts
 * and the last job's path.
 */
#include "app/job/TableFileDialogSetup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace slivra {

std::string TableFileFolder(const std::string& programFolder, const std::string& documentsFolder) {
    const QFileInfo program(QString::fromStdString(programFolder));
    // A path that is missing or is not a folder also gives the documents folder.
    return program.isDir() && program.isWritable() ? programFolder : documentsFolder;
}

// Needs the application object to exist, since Qt takes the program's folder from it.
std::string TableFileFolder() {
    return TableFileFolder(
        QCoreApplication::applicationDirPath().toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
}

FileDialogSetup TableFileDialogSetup(const TableFileWindow& window, const std::string& folder,
                                     const std::optional<std::string>& lastJob) {
    FileDialogSetup setup;
    setup.InitialFolder = folder;
    setup.FilterDescription = "规格表文件(*.tbl)";
    setup.FilterPattern = "*.tbl";
    setup.ProposedName = window.EditWeightText() + "×" + window.EditWidthText() + ".tbl";
    if (lastJob) {
        // The path is split by its text alone, so the file need not exist any more.
        const QFileInfo job(QString::fromStdString(*lastJob));
        setup.InitialFolder = job.absolutePath().toStdString();
        setup.ProposedName = job.fileName().toStdString();
    }
    return setup;
}

}  // namespace slivra
