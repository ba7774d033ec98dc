#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <stdexcept>

#include "tablefile/CodePage936.h"

namespace slivra {

namespace {

constexpr const char* kCodePageName = "GBK";

void RequireValid(const QStringConverter& converter) {
    if (!converter.isValid()) {
        throw std::runtime_error("This Qt has no converter for code page 936 (GBK)");
    }
}

}  // namespace

class CodePage936Decoder::Converter {
  public:
    Converter() : m_decoder(kCodePageName, QStringConverter::Flag::Stateless) {
        RequireValid(m_decoder);
    }

    std::string Decode(std::string_view bytes) {
        // A stateless decoder drops a lead byte that ends its input; a final LF, which is
        // never a trail byte, makes it show as a replacement character like any other invalid
        // byte, and leaves nothing pending for the next text.
        m_input.resize(0);
        m_input.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        m_input.append('\n');
        QString text = m_decoder.decode(m_input);
        text.chop(1);
        const QByteArray utf8 = text.toUtf8();
        return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }

  private:
    QStringDecoder m_decoder;
    QByteArray m_input;
};

CodePage936Decoder::CodePage936Decoder() : m_converter(std::make_unique<Converter>()) {}

CodePage936Decoder::~CodePage936Decoder() = default;

std::string CodePage936Decoder::Decode(std::string_view bytes) {
    // Code page 936 keeps the ASCII codes as they are, and every two-byte code starts with a
    // byte above them: a text of ASCII bytes alone is its own UTF-8.
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(bytes);
    }
    return m_converter->Decode(bytes);
}

std::string FromCodePage936(std::string_view bytes) { return CodePage936Decoder().Decode(bytes); }

std::optional<std::string> ToCodePage936(std::string_view text) {
    const QByteArray utf8(text.data(), static_cast<qsizetype>(text.size()));
    const QString unicode = QString::fromUtf8(utf8);
    // fromUtf8 replaces invalid bytes and drops a leading byte-order mark: a text that does
    // not come back as it was cannot be written as it stands.
    if (unicode.toUtf8() != utf8) {
        return std::nullopt;
    }
    QStringEncoder encoder(kCodePageName, QStringConverter::Flag::Stateless);
    RequireValid(encoder);
    const QByteArray bytes = encoder.encode(unicode);
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace slivra
