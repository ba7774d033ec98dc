/*
 * Pins down text helpers that work on UTF-8 strings by byte. Positions count from one, which
 * leaves zero free to mean that nothing was found. The last-character helpers look at whole
 * characters instead, and they must still shorten text that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/number/TextOps.h"

namespace slivra {
namespace {

TEST(TextOpsFind, OneBasedAndZeroWhenAbsentOrEmpty) {
    EXPECT_EQ(Find(",", "20,100"), 3u);
    EXPECT_EQ(Find("20", "20,100"), 1u);
    EXPECT_EQ(Find(";", "20,100"), 0u);
    EXPECT_EQ(Find("", "20,100"), 0u);
    EXPECT_EQ(Find(",", ""), 0u);
    EXPECT_EQ(Find("", ""), 0u);
    // 宽 takes three bytes, so the comma after it is at 4 and not at 2.
    EXPECT_EQ(Find(",", "宽,度"), 4u);
}

TEST(TextOpsSubText, CutsAndClamps) {
    struct Case {
        std::string Text;
        long long Start, Count;
        std::string Sub;
    };
    // A start below one counts as one and leaves the count whole: three bytes from -5 give "20,".
    // A count that runs past the end is cut there, and a count of zero or less gives "".
    const Case cases[] = {
        {"20,100", 4, 99, "100"}, {"20,100", 1, 2, "20"},       {"20,100", 0, 2, "20"},
        {"20,100", -5, 3, "20,"}, {"20,100", 6, 1, "0"},        {"20,100", 7, 1, ""},
        {"20,100", 2, 0, ""},     {"20,100", 2, -1, ""},        {"", 1, 5, ""},
        {"5", 1, -1, ""},  // removing two bytes from a one-byte text
        {"", 1, -2, ""},          {"abc", 1, 1LL << 40, "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SubText(c.Text, c.Start, c.Count), c.Sub) << c.Text << " " << c.Start;
    }
}

TEST(TextOpsRemoveLastChar, RemovesOneWholeCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"10×6＋", "10×6"},
        {"10×6", "10×"},
        {"ab", "a"},
        {"a", ""},
        {"", ""},
        {"宽", ""},
        {"x\xF0\x9F\x98\x80", "x"},
        {"a\x80", "a"},          // a stray continuation byte is one character
        {"a\xE5\xAE", "a\xE5"},  // a cut sequence loses one byte at a time
        {"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
    };
    for (const auto& [text, rest] : cases) {
        EXPECT_EQ(RemoveLastChar(text), rest) << text;
    }
    EXPECT_EQ(LastCharLength("6＋"), 3u);
    EXPECT_EQ(LastCharLength(""), 0u);
}

TEST(TextOpsRemoveFinalLineBreak, OnlyAFinalCrLf) {
    EXPECT_EQ(RemoveFinalLineBreak("a\r\nb\r\n"), "a\r\nb");
    EXPECT_EQ(RemoveFinalLineBreak("a\n"), "a\n");
    EXPECT_EQ(RemoveFinalLineBreak("a\r"), "a\r");
    EXPECT_EQ(RemoveFinalLineBreak("\r\n"), "");
    EXPECT_EQ(RemoveFinalLineBreak(""), "");
}

}  // namespace
}  // namespace slivra
