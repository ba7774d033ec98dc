#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace slivra {

// A text file open for reading, line by line, as bytes. A line ends at LF; every CR is
// dropped wherever it stands; a line may be of any length, and the last one needs no LF.
//   "510,305\r\n20,100\r\n" -> ReadLine() "510,305", ReadLine() "20,100", then AtEnd()
//   "1\r2\n"                -> ReadLine() "12"
// Every failure throws EInOutError with the host's error mapped (InOutErrorCode): opening
// (a missing file 2, a missing folder 3), each read, each end-of-file test and closing.
class TextFileReader {
  public:
    explicit TextFileReader(const std::string& path);
    ~TextFileReader();  // closes a file still open, quietly
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // The next line without its LF and CRs; the empty text at the end of the file.
    std::string ReadLine();

    // True when nothing is left to read.
    bool AtEnd();

    void Close();

  private:
    bool FillBuffer();  // false at the end of the file

    std::string m_path;
    std::vector<char> m_buffer;
    int m_descriptor;
    std::size_t m_position = 0;
    std::size_t m_filled = 0;
    bool m_endReached = false;
};

}  // namespace slivra
