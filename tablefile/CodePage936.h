#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace slivra {

// The table file's encoding: code page 936 (GBK, as Windows writes it), converted to and from
// the program's UTF-8 texts.

// UTF-8 text of code page 936 bytes; every byte sequence that is not valid code page 936
// (a lead byte without its trail byte included) becomes one U+FFFD "�". Never throws.
//   FromCodePage936("\xBF\xED") -> "宽"     FromCodePage936("10\xB0") -> "10�"
std::string FromCodePage936(std::string_view bytes);

// FromCodePage936 for many texts through one converter, which costs more to make than a line
// costs to convert: a table file's lines go through one decoder.
//   CodePage936Decoder decoder; decoder.Decode("\xBF\xED") -> "宽"
class CodePage936Decoder {
  public:
    CodePage936Decoder();
    ~CodePage936Decoder();
    CodePage936Decoder(const CodePage936Decoder&) = delete;
    CodePage936Decoder& operator=(const CodePage936Decoder&) = delete;

    // As FromCodePage936. Each text is converted on its own: nothing carries over from one
    // to the next.
    std::string Decode(std::string_view bytes);

  private:
    class Converter;
    std::unique_ptr<Converter> m_converter;
};

// Code page 936 bytes of a UTF-8 text; nullopt when a character has no code in it (or the
// text is not valid UTF-8).
//   ToCodePage936("宽×") -> "\xBF\xED\xA1\xC1"     ToCodePage936("😀") -> nullopt
std::optional<std::string> ToCodePage936(std::string_view text);

}  // namespace slivra
