#include <windows.h>

#include <climits>
#include <optional>
#include <string>

#include "tablefile/CodePage936.h"

// Code page 936 through the Windows API, which has it whatever the system's own code page is
// (Qt's converters on Windows have no code page 936 without ICU).

namespace slivra {

namespace {

constexpr UINT kCodePage936 = 936;
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The UTF-16 text of bytes in the code page; nullopt when any of them is not valid in it (or
// there are more than the call takes).
std::optional<std::wstring> Widen(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return std::wstring();
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const int size = static_cast<int>(bytes.size());
    const int length =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return wide;
}

// The bytes of a UTF-16 text in the code page; nullopt when a character has no code in it.
// No best fit: a character the code page lacks is refused, never written as a look-alike.
std::optional<std::string> Narrow(UINT codePage, std::wstring_view wide) {
    if (wide.empty()) {
        return std::string();
    }
    if (wide.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const int size = static_cast<int>(wide.size());
    // The flags and the default-character report are for code pages other than UTF-8 only.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* reportDefault = utf8 ? nullptr : &usedDefault;
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, reportDefault);
    if (length <= 0 || usedDefault) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr,
                        reportDefault);
    return bytes;
}

}  // namespace

// Nothing to hold: the Windows API converts without a converter object.
class CodePage936Decoder::Converter {};

CodePage936Decoder::CodePage936Decoder() = default;

CodePage936Decoder::~CodePage936Decoder() = default;

std::string CodePage936Decoder::Decode(std::string_view bytes) {
    if (const std::optional<std::wstring> wide = Widen(kCodePage936, bytes)) {
        return Narrow(CP_UTF8, *wide).value_or(kReplacement);
    }
    // Some bytes are not valid: character by character, a lead byte with its trail byte, any
    // other byte alone, each that does not convert becoming one replacement character. A lead
    // byte whose next byte cannot be its trail byte stands alone, and that next byte is read
    // again as the start of a character.
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const bool pair = IsLeadByte(static_cast<unsigned char>(bytes[i])) &&
                          i + 1 < bytes.size() &&
                          IsTrailByte(static_cast<unsigned char>(bytes[i + 1]));
        const std::size_t length = pair ? 2 : 1;
        const std::optional<std::wstring> wide = Widen(kCodePage936, bytes.substr(i, length));
        text += wide ? Narrow(CP_UTF8, *wide).value_or(kReplacement) : kReplacement;
        i += length;
    }
    return text;
}

std::string FromCodePage936(std::string_view bytes) { return CodePage936Decoder().Decode(bytes); }

std::optional<std::string> ToCodePage936(std::string_view text) {
    // Invalid UTF-8 does not widen; a byte-order mark widens to U+FEFF, which has no code.
    const std::optional<std::wstring> wide = Widen(CP_UTF8, text);
    if (!wide) {
        return std::nullopt;
    }
    return Narrow(kCodePage936, *wide);
}

}  // namespace slivra
