#include "calc/number/TextOps.h"

namespace slivra {

namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence that a UTF-8 lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

}  // namespace

std::size_t Find(std::string_view part, std::string_view text) {
    if (part.empty() || text.empty()) {
        return 0;
    }
    const std::size_t at = text.find(part);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string SubText(std::string_view text, long long start, long long count) {
    if (start < 1) {
        start = 1;
    }
    if (text.empty() || count < 0 || start > static_cast<long long>(text.size())) {
        return {};
    }
    return std::string(
        text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

std::size_t LastCharLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    // Walk back over at most three continuation bytes to the lead byte; a sequence that does
    // not match its lead byte is broken, and then only its last byte counts as a character.
    std::size_t length = 1;
    while (length < 4 && length < text.size() &&
           IsContinuationByte(static_cast<unsigned char>(text[text.size() - length]))) {
        ++length;
    }
    const auto lead = static_cast<unsigned char>(text[text.size() - length]);
    return SequenceLength(lead) == length ? length : 1;
}

std::string RemoveLastChar(std::string_view text) {
    return std::string(text.substr(0, text.size() - LastCharLength(text)));
}

std::string RemoveFinalLineBreak(std::string_view text) {
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    }
    return std::string(text);
}

}  // namespace slivra
