#pragma once

#include <cstddef>
#include <string>

namespace slivra {

// A text file read whole when it is opened, then line by line, as bytes. A line ends at LF;
// every CR is dropped wherever it stands; a line may be of any length, and the last one needs
// no LF.
//   "510,305\r\n20,100\r\n" -> ReadLine() "510,305", ReadLine() "20,100", then AtEnd()
//   "1\r2\n"                -> ReadLine() "12"
// Only opening can fail, before any line is read: it throws EInOutError as ReadRegularFile
// does (a missing file 2, a missing folder 3, a folder, FIFO, device or socket 5, a failed
// read 1117, a file over the size limit 223).
class TextFileReader {
  public:
    explicit TextFileReader(const std::string& path);

    // The lines of contents already read, from standard input for one.
    struct Contents {
        std::string Bytes;
    };
    explicit TextFileReader(Contents contents);

    // The next line without its LF and CRs; the empty text at the end of the file.
    std::string ReadLine();

    // True when nothing is left to read.
    bool AtEnd() const;

  private:
    std::string m_contents;
    std::size_t m_position = 0;
};

}  // namespace slivra
