#pragma once

#include <QString>

namespace slivra {

// A one-line editor as a typed key finds it: its text, caret and selection in the editor's
// own units (UTF-16 code units), and its length limit.
struct LineEditorState {
    QString Text;
    int Cursor = 0;
    int SelectionStart = -1;  // -1 without a selection
    int SelectionLength = 0;
    int MaxLength = 32767;
};

// The text a one-line editor holds once the typed key takes effect, as the editor applies
// it: a character replaces the selection or goes in at the caret (cut at the length limit);
// Backspace (8) deletes the selection, or else the character before the caret.
//   {"123", caret 1}, '9'             -> "1923"
//   {"123", selection 0..3}, '9'      -> "9"
//   {"123", caret 2}, Backspace       -> "13"
QString TextAfterTypedKey(const LineEditorState& editor, char key);

// The text a grid cell holds once a key is typed on it while no editor is open: a character
// opens the editor with the whole text selected and replaces it; Backspace opens no editor
// and changes nothing.
//   ("123", '9') -> "9"     ("123", Backspace) -> "123"
QString CellTextAfterTypedKey(const QString& cellText, char key);

}  // namespace slivra
