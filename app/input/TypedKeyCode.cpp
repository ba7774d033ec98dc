#include "app/input/TypedKeyCode.h"

#include <QKeyEvent>

namespace slivra {
namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kEnter = 13;
constexpr unsigned char kDelete = 127;

}  // namespace

std::optional<unsigned char> TypedKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Backspace:
            // With Ctrl, Alt or Meta the editor deletes a word or undoes, not one character,
            // so the key types DEL, which no rule accepts.
            return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
                       ? kDelete
                       : kBackspace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kEnter;
        case Qt::Key_Escape:  // cancels the cell editor; no character for the key rules
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return std::nullopt;
        default:
            break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z) {
        return static_cast<unsigned char>(key - Qt::Key_A + 1);
    }
    if (mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::AltModifier)) {
        return std::nullopt;  // shortcuts type nothing
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const char16_t first = text.at(0).unicode();
    if (first < 0x80) {
        // Other control characters than the keys above (a Delete's 127 for one) type nothing.
        if (first < 0x20 || first == 0x7f) {
            return std::nullopt;
        }
        return static_cast<unsigned char>(first);
    }
    return static_cast<unsigned char>(text.toUtf8().at(0));
}

QKeyEvent TypedKeyEvent(unsigned char code, const QKeyEvent& original) {
    int key = 0;
    QString text;
    switch (code) {
        case kBackspace:
            key = Qt::Key_Backspace;
            text = QString(QChar(code));
            break;
        case kEnter:
            key = Qt::Key_Return;
            text = QString(QChar(code));
            break;
        default:
            if (code >= 0x20 && code < 0x7f) {
                const QChar c(code);
                key = c.toUpper().unicode();  // Qt's key codes for ASCII are the upper case
                text = QString(c);
            }
            break;
    }
    const Qt::KeyboardModifiers mods =
        (code >= 'A' && code <= 'Z') ? Qt::ShiftModifier : Qt::NoModifier;
    return QKeyEvent(original.type(), key, mods, text, original.isAutoRepeat());
}

}  // namespace slivra
