#pragma once

#include <string>

#include "tablefile/TableFileWindow.h"

namespace slivra {

// A specification table file: code page 936 text, CR LF after every line; the master line
// Edit_Weight + "," + Edit_Width, then one line per row from row A on, width cell + "," +
// weight cell, up to the first row whose two cells are both empty.

// Writes the window's table to path, the texts exactly as they stand.
//   start values, row A 20 / 100, row B 35 / 50 -> "510,305\r\n20,100\r\n35,50\r\n"
//   row A with only the weight 100               -> "510,305\r\n,100\r\n"
// The file is written beside path and replaces it only when complete and durable, so a
// failure, a kill or a power cut leaves an existing file as it was and no partial file behind
// (ReplacingTextFile).
// Throws, before anything is written, EConvertError("'%s' cannot be written in a table file")
// when a text has a character that code page 936 cannot hold; EInOutError when the file
// cannot be created or written (a missing folder 3, a read-only target 5, a target that is no
// regular file 5, a full disk 101).
void SaveTableFile(const TableFileWindow& window, const std::string& path);

// Reads the table file at path into the window. Reads the whole file first: a file that
// cannot be read throws EInOutError with the window untouched (a missing file 2, a missing
// folder 3, a folder, FIFO, device or socket 5, a failed read 1117, a file over 64 MiB 223).
// Then clears columns 1 to 8 of rows 1 to 5; the master line (read even from an empty file)
// sets Edit_Weight to the text before its first comma and Edit_Width to the rest, and leaves
// both when it has no comma; an empty or "0" weight becomes "510", an empty or "0" width "305".
// Each further line sets a row's width (the text before the first comma, empty without one)
// and weight (the rest, or the whole line); an empty or "0" width becomes "10"; the row's
// theoretical count is computed afresh into column 3. Lines after the fifth row line are read
// and computed but not kept.
//   "510,305\r\n,100\r\n" -> row A: "10", "100", count "6"
// Throws EConvertError, EZeroDivide, EInvalidOp or EOverflow when a count cannot be computed
// (a width that is no number, an edit box text that is no integer, a zero divisor); the load
// ends there: earlier rows stay loaded, and the failing row keeps its width (defaulted) and
// weight with its count cell empty.
void LoadTableFile(TableFileWindow& window, const std::string& path);

// The same load of a table file's bytes already read (from standard input, for one); throws
// as LoadTableFile does once the file is read.
void LoadTableBytes(TableFileWindow& window, std::string bytes);

}  // namespace slivra
