#pragma once

#include <QKeyEvent>
#include <optional>

namespace slivra {

// The one-byte character code a key press types, as the key rules speak of it, or none for
// a key that types no character (arrows, Delete, function keys, Escape, which cancels the
// cell editor, and Tab, which moves the focus). ASCII characters give their code; Backspace 8,
// Enter and Return 13; Ctrl with a letter its control code (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24);
// any other character the first byte of its UTF-8 form, from 0xC2 on, which no rule accepts.
//   '7' -> 55     Backspace -> 8     Ctrl+V -> 22     'é' -> 0xC3     Left -> none
//   Ctrl+Backspace -> 127 (the editor would delete a word, not one character)
std::optional<unsigned char> TypedKeyCode(const QKeyEvent& event);

// A key press that types code in place of the original key, for a key rule that changed it.
// Codes 1 to 31 other than 8 and 13, and codes from 127 on, type no character here.
//   55 -> Key_7 with text "7"     8 -> Key_Backspace     13 -> Key_Return
QKeyEvent TypedKeyEvent(unsigned char code, const QKeyEvent& original);

}  // namespace slivra
