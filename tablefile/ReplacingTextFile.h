#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tablefile/TextFileWriter.h"

namespace slivra {

// A text file that replaces its target only once it is completely written: the lines go to a
// new file beside the target, and Close renames that file over the target. A target that
// exists keeps its contents until then; if anything fails, or the file is dropped without
// Close, the new file is removed and the target is as it was.
//   ReplacingTextFile file("a.tbl"); file.WriteLine("510,305"); file.Close();
//     -> a.tbl holds "510,305\r\n", whatever it held before
// Throws EInOutError (InOutErrorCode): at construction when an existing target cannot be
// written (5) or the new file cannot be created in the target's folder (a missing folder 3,
// no permission 5); at WriteLine or Close when writing fails (a full disk 101); at Close when
// the rename fails. A target that is a symbolic link is written through: the file it names is
// replaced and the link stays.
class ReplacingTextFile {
  public:
    explicit ReplacingTextFile(const std::string& target);
    ~ReplacingTextFile();  // removes the new file unless Close has put it in place
    ReplacingTextFile(const ReplacingTextFile&) = delete;
    ReplacingTextFile& operator=(const ReplacingTextFile&) = delete;

    void WriteLine(std::string_view line);

    void Close();

  private:
    std::string m_target;
    std::string m_temporary;
    std::unique_ptr<TextFileWriter> m_writer;
    bool m_replaced = false;
};

}  // namespace slivra
