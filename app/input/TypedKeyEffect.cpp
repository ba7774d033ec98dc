/*
 * Predicts an editor's text on a copy of its state, without touching the editor. A key on a closed
 * cell is treated as one typed over a full selection.
 */
#include "app/input/TypedKeyEffect.h"

#include <algorithm>

namespace slivra {
namespace {

constexpr char kBackspace = 8;

}  // namespace

QString TextAfterTypedKey(const LineEditorState& editor, char key) {
    QString text = editor.Text;
    int cursor = std::clamp(editor.Cursor, 0, static_cast<int>(text.size()));
    const bool hasSelection = editor.SelectionStart >= 0 && editor.SelectionLength > 0;
    if (hasSelection) {
        text.remove(editor.SelectionStart, editor.SelectionLength);
        // The caret moves to where the selection began, so a typed character lands in its place.
        cursor = editor.SelectionStart;
    }
    if (key == kBackspace) {
        if (hasSelection || cursor == 0) {
            return text;
        }
        // A character outside the basic plane is two code units, deleted together.
        const bool pair = cursor >= 2 && text.at(cursor - 1).isLowSurrogate() &&
                          text.at(cursor - 2).isHighSurrogate();
        const int length = pair ? 2 : 1;
        return text.remove(cursor - length, length);
    }
    // Tested after the selection is gone, so a full editor still takes a character that replaces
    // something; without a selection the key is dropped.
    if (text.size() < editor.MaxLength) {
        text.insert(cursor, QChar::fromLatin1(key));
    }
    return text;
}

QString CellTextAfterTypedKey(const QString& cellText, char key) {
    if (key == kBackspace) {
        return cellText;
    }
    const int length = static_cast<int>(cellText.size());
    // The selection runs from 0 over the whole text; for an empty cell its length is 0 and the key
    // is simply inserted.
    return TextAfterTypedKey({cellText, length, 0, length}, key);
}

}  // namespace slivra
