// The one-byte codes that key presses type for the key rules.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "app/input/TypedKeyCode.h"

namespace slivra {
namespace {

// Table-driven checks of the two conversions between Qt key events and one-byte codes. Each row
// builds a key press from its key, modifiers and text, passes it to TypedKeyCode and compares the
// optional result with the expected code, where a negative number stands for an empty result. The
// closing test goes the other way, making events from codes with TypedKeyEvent and feeding one
// back through TypedKeyCode.
struct KeyCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    int Code;  // -1: no character
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.Name << ": key " << c.Key << " -> " << c.Code;
}

class TypedKeyCodeTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TypedKeyCodeTest, GivesTheCode) {
    const KeyCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.Key, c.Modifiers, c.Text);
    const std::optional<unsigned char> code = TypedKeyCode(event);
    if (c.Code < 0) {
        EXPECT_FALSE(code.has_value());
    } else {
        // Ends the case here when there is no code, as the next line dereferences the optional.
        ASSERT_TRUE(code.has_value());
        // The unsigned byte widens to int without a sign, so 0xC3 compares as 195.
        EXPECT_EQ(*code, c.Code);
    }
}

// Name becomes the test's suffix, so it must be unique and hold no blanks or punctuation. Text
// beyond ASCII gives its first UTF-8 byte: "é" is C3 A9, hence 0xC3. Ctrl+V has empty text and
// still gives 22.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedKeyCodeTest,
    ::testing::Values(KeyCase{"Digit", Qt::Key_7, Qt::NoModifier, "7", '7'},
                      KeyCase{"KeypadDigit", Qt::Key_7, Qt::KeypadModifier, "7", '7'},
                      KeyCase{"Point", Qt::Key_Period, Qt::NoModifier, ".", '.'},
                      KeyCase{"Letter", Qt::Key_A, Qt::NoModifier, "a", 'a'},
                      KeyCase{"ShiftedLetter", Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
                      KeyCase{"Blank", Qt::Key_Space, Qt::NoModifier, " ", ' '},
                      KeyCase{"Minus", Qt::Key_Minus, Qt::NoModifier, "-", '-'},
                      KeyCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
                      KeyCase{"CtrlBackspace", Qt::Key_Backspace, Qt::ControlModifier, "\b", 127},
                      KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, "\r", 13},
                      KeyCase{"Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
                      KeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier, "\x03", 3},
                      KeyCase{"CtrlV", Qt::Key_V, Qt::ControlModifier, "", 22},
                      KeyCase{"CtrlX", Qt::Key_X, Qt::ControlModifier, "\x18", 24},
                      KeyCase{"NonAsciiLetter", Qt::Key_Eacute, Qt::NoModifier, "é", 0xC3},
                      KeyCase{"ChineseCharacter", 0, Qt::NoModifier, "方", 0xE6},
                      KeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", -1},
                      KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", -1},
                      KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", -1},
                      KeyCase{"Arrow", Qt::Key_Left, Qt::NoModifier, "", -1},
                      KeyCase{"AltShortcut", Qt::Key_F, Qt::AltModifier, "f", -1},
                      KeyCase{"CtrlDigit", Qt::Key_1, Qt::ControlModifier, "1", -1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.Name; });

TEST(TypedKeyEvent, TypesTheChangedCode) {
    const QKeyEvent original(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    const QKeyEvent digit = TypedKeyEvent('9', original);
    EXPECT_EQ(digit.key(), Qt::Key_9);
    EXPECT_EQ(digit.text(), "9");
    EXPECT_EQ(TypedKeyCode(digit), '9');
    EXPECT_EQ(TypedKeyEvent(8, original).key(), Qt::Key_Backspace);
    EXPECT_EQ(TypedKeyEvent(13, original).key(), Qt::Key_Return);
    EXPECT_EQ(TypedKeyEvent('x', original).key(), Qt::Key_X);
    // Codes 1 and 0xC3 give key 0, so the original's Key_A is not carried over.
    EXPECT_EQ(TypedKeyEvent(1, original).key(), 0);
    EXPECT_EQ(TypedKeyEvent(0xC3, original).key(), 0);
}

}  // namespace
}  // namespace slivra
