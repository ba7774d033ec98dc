#include "tablefile/CodePage936.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace slivra {

namespace {

constexpr const char* kCodePageName = "GBK";

void RequireValid(const QStringConverter& converter) {
    if (!converter.isValid()) {
        throw std::runtime_error("This Qt has no converter for code page 936 (GBK)");
    }
}

}  // namespace

std::string FromCodePage936(std::string_view bytes) {
    QStringDecoder decoder(kCodePageName, QStringConverter::Flag::Stateless);
    RequireValid(decoder);
    // A stateless decoder drops a lead byte that ends its input; a final LF, which is never a
    // trail byte, makes it show as a replacement character like any other invalid byte.
    QByteArray input(bytes.data(), static_cast<qsizetype>(bytes.size()));
    input.append('\n');
    QString text = decoder.decode(input);
    text.chop(1);
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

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
