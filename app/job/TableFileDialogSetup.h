#pragma once

#include <optional>
#include <string>

#include "app/desktop/FileDialogs.h"
#include "tablefile/TableFileWindow.h"

namespace slivra {

// The folder the table file dialogs open in: the program's folder, or the documents folder
// where the program's folder cannot be written (an installed program).
//   TableFileFolder("/opt/slivra/bin", "/home/u/Documents") -> "/home/u/Documents" when
//   /opt/slivra/bin is not writable, "/opt/slivra/bin" otherwise
std::string TableFileFolder(const std::string& programFolder, const std::string& documentsFolder);

// TableFileFolder for the running program and the user's documents folder.
std::string TableFileFolder();

// The setup of both table file dialogs: the folder, the one filter "规格表文件(*.tbl)" with
// the pattern "*.tbl", and the proposed name weight + "×" + width + ".tbl"; once a job has
// been loaded or saved (lastJob), its folder and its name instead.
//   start values -> ProposedName "510×305.tbl"
//   lastJob "/home/u/jobs/order 7.tbl" -> "/home/u/jobs", "order 7.tbl"
FileDialogSetup TableFileDialogSetup(const TableFileWindow& window, const std::string& folder,
                                     const std::optional<std::string>& lastJob = std::nullopt);

}  // namespace slivra
