/*
 * Checks the prediction of what a text will be once a typed key has been applied, which has to be
 * known before the key arrives. One function works from the state of an open line editor, the
 * other from a cell without one.
 */
#include <gtest/gtest.h>

#include "app/input/TypedKeyEffect.h"

namespace slivra {
namespace {

struct TypedKeyCase {
    const char* Name;
    LineEditorState Editor;
    char Key;
    const char* Expected;
};

// The editor state is text, caret, selection start (-1 for none), selection length and length
// limit. A selection is removed before the limit is applied: in "12" with "1" selected and limit
// 2, '3' takes its place and gives "32", though the caret stood at the end.
const TypedKeyCase kTypedKeyCases[] = {
    {"digit at the end", {"10", 2}, '0', "100"},
    {"digit in the middle", {"123", 1}, '9', "1923"},
    {"digit at the start", {"123", 0}, '9', "9123"},
    {"point in the middle", {"15", 1}, '.', "1.5"},
    {"digit into an empty text", {"", 0}, '7', "7"},
    {"digit over the whole text", {"123", 3, 0, 3}, '9', "9"},
    {"digit over part of the text", {"12345", 1, 1, 2}, '9', "1945"},
    {"backspace at the end", {"100", 3}, '\b', "10"},
    {"backspace in the middle", {"123", 2}, '\b', "13"},
    {"backspace at the start", {"123", 0}, '\b', "123"},
    {"backspace over a selection", {"12345", 4, 1, 3}, '\b', "15"},
    {"backspace over a pair of code units", {QString::fromUtf8("1\xF0\x9F\x98\x80"), 3}, '\b', "1"},
    {"backspace after a Chinese character", {QString::fromUtf8("1\xE9\x87\x8D"), 2}, '\b', "1"},
    {"digit at the length limit", {"12", 2, -1, 0, 2}, '3', "12"},
    {"digit over a selection at the limit", {"12", 2, 0, 1, 2}, '3', "32"},
};

TEST(TextAfterTypedKey, AppliesTheKeyAsTheLineEditorDoes) {
    for (const auto& c : kTypedKeyCases) {
        EXPECT_EQ(TextAfterTypedKey(c.Editor, c.Key), QString::fromUtf8(c.Expected)) << c.Name;
    }
}

TEST(CellTextAfterTypedKey, ACharacterReplacesTheCellBackspaceLeavesIt) {
    // Typing on a cell starts a new text, so the old "123" does not count; Backspace starts
    // nothing and leaves it whole.
    EXPECT_EQ(CellTextAfterTypedKey("123", '9'), "9");
    EXPECT_EQ(CellTextAfterTypedKey("123", '.'), ".");
    EXPECT_EQ(CellTextAfterTypedKey("", '5'), "5");
    EXPECT_EQ(CellTextAfterTypedKey("123", '\b'), "123");
}

}  // namespace
}  // namespace slivra
