#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tablefile/TextFileWriter.h"

namespace slivra {

// A text file that replaces its target only once it is completely written and durable: the
// lines go to a new file in the target's folder, and Close renames that file over the target
// and syncs the folder, so the name holds the old file or the new one, never a part of one,
// after a crash or a power cut too. Where the file system allows, the new file has no name
// until Close gives it one, so a save killed at any moment leaves nothing behind; elsewhere it
// is a hidden ".~slivra-" + the process number + "-xxxxxxxx.tmp", and such a file left by a
// save that no longer runs is removed by the next save in that folder. No file of any other
// name is ever removed, nor the target, whatever its name. If anything fails, or the file is
// dropped without Close, the new file is removed and the target is as it was.
//   ReplacingTextFile file("a.tbl"); file.WriteLine("510,305"); file.Close();
//     -> a.tbl holds "510,305\r\n", whatever it held before
// A target that is a symbolic link is written through, a dangling one included: the file it
// names is written and the link stays. A new file gets the mode 0666 less the umask; a
// replaced one keeps its mode and, where the saving user may set them, its owner and group.
// Throws EInOutError (InOutErrorCode): at construction when the target is not a regular file
// (a folder, a FIFO, a device, a socket: 5, and it is left untouched), when an existing target
// cannot be written (5) or the new file cannot be created in the target's folder (a missing
// folder 3, no permission 5); at WriteLine or Close when writing fails (a full disk 101); at
// Close when the rename or the folder's sync fails.
class ReplacingTextFile {
  public:
    explicit ReplacingTextFile(const std::string& target);
    ~ReplacingTextFile();  // removes the new file unless Close has put it in place
    ReplacingTextFile(const ReplacingTextFile&) = delete;
    ReplacingTextFile& operator=(const ReplacingTextFile&) = delete;

    void WriteLine(std::string_view line);
    // Bytes as they are, with no line end: a file that is not text (a PDF, a PNG) is replaced
    // as safely as a table.
    void Write(std::string_view bytes);

    void Close();

  private:
    std::string m_target;     // the file replaced, symbolic links followed
    std::string m_temporary;  // the new file's name; empty while it has none
    std::unique_ptr<TextFileWriter> m_writer;
    bool m_replaced = false;
};

}  // namespace slivra
