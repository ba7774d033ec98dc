/*
 * Serves lines from a byte string held whole in memory, read from a file or handed over by the
 * caller, with one position that moves past each line.
 */
#include "tablefile/TextFileReader.h"

#include <algorithm>
#include <string_view>

#include "tablefile/RegularFile.h"

namespace slivra {

TextFileReader::TextFileReader(const std::string& path) : m_contents(ReadRegularFile(path)) {}

TextFileReader::TextFileReader(Contents contents) : m_contents(std::move(contents.Bytes)) {}

std::string TextFileReader::ReadLine() {
    const std::string_view rest = std::string_view(m_contents).substr(m_position);
    const std::size_t lineFeed = rest.find('\n');
    const std::string_view line = rest.substr(0, lineFeed);
    // Without an LF the rest is the last line and the position stops exactly at the size, where
    // the next substr still gives an empty text.
    m_position += lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1;

    std::string text;
    text.reserve(line.size());
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t carriageReturn = std::min(line.find('\r', start), line.size());
        text.append(line.substr(start, carriageReturn - start));
        start = carriageReturn + 1;
    }
    return text;
}

bool TextFileReader::AtEnd() const { return m_position >= m_contents.size(); }

}  // namespace slivra
