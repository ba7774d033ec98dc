/*
 * Checks the conversion between UTF-8 text and code page 936 bytes. Valid pairs are run in both
 * directions, broken byte sequences in the decoding direction, and texts the code page cannot hold
 * must give no result at all. One more test feeds a single decoder object many texts in a row and
 * compares it with the free function, so that state left over from an earlier text would show.
 */
#include <gtest/gtest.h>

#include <string>

#include "tablefile/CodePage936.h"

namespace slivra {
namespace {

struct CodedText {
    const char* Name;
    std::string Text;
    std::string Bytes;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure, not
// the raw bytes of the struct.
void PrintTo(const CodedText& c, std::ostream* os) { *os << c.Name; }

class CodePage936Test : public testing::TestWithParam<CodedText> {};

TEST_P(CodePage936Test, EncodesAndDecodesBothWays) {
    EXPECT_EQ(ToCodePage936(GetParam().Text), GetParam().Bytes);
    EXPECT_EQ(FromCodePage936(GetParam().Bytes), GetParam().Text);
}

// The literal after the times sign is split because a hexadecimal escape takes every hexadecimal
// digit that follows: "\xC1305" would be one escape, not a byte and three digits. The names become
// part of the test names, so they must be unique and hold letters and digits alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, CodePage936Test,
    testing::Values(CodedText{"Ascii", "510,305", "510,305"}, CodedText{"Empty", "", ""},
                    CodedText{"ChineseHeader", "要求宽", "\xD2\xAA\xC7\xF3\xBF\xED"},
                    CodedText{"TimesSign", "510×305",
                              "510\xA1\xC1"
                              "305"},
                    CodedText{"FullWidthPlus", "＋", "\xA3\xAB"},
                    CodedText{"GbkBeyondGb2312", "丂", "\x81\x40"},
                    CodedText{"EuroOfWindows", "€", "\x80"}),
    [](const testing::TestParamInfo<CodedText>& info) { return info.param.Name; });

// Bytes that decode with a loss. They are checked in one direction, since the replacement
// character cannot be encoded again.
struct InvalidBytes {
    const char* Name;
    std::string Bytes;
    std::string Text;
};

void PrintTo(const InvalidBytes& c, std::ostream* os) { *os << c.Name; }

class CodePage936InvalidTest : public testing::TestWithParam<InvalidBytes> {};

TEST_P(CodePage936InvalidTest, DecodesInvalidBytesAsReplacementCharacters) {
    EXPECT_EQ(FromCodePage936(GetParam().Bytes), GetParam().Text);
}

// A lead byte without a valid trail byte costs one replacement character, and the byte after it is
// kept: 0x35 and 0x2C lie below the trail bytes, which start at 0x40. So a comma after a broken
// character still separates the two fields of a line.
INSTANTIATE_TEST_SUITE_P(Bytes, CodePage936InvalidTest,
                         testing::Values(InvalidBytes{"LeadByteAtTheEnd", "10\xB0", "10�"},
                                         InvalidBytes{"LeadByteAlone", "\xB0", "�"},
                                         InvalidBytes{"LeadByteBeforeAscii",
                                                      "\x81"
                                                      "5",
                                                      "�5"},
                                         InvalidBytes{"LeadByteBeforeComma", "\x81,100", "�,100"}),
                         [](const testing::TestParamInfo<InvalidBytes>& info) {
                             return info.param.Name;
                         });

TEST(CodePage936DecoderTest, OneDecoderCarriesNothingFromOneTextToTheNext) {
    // A lead byte that ends one text never pairs with a trail byte that starts the next.
    // "\xA1" "5" is one text, split so that the 5 is not read as a hexadecimal digit.
    const std::string texts[] = {"10\xB0",
                                 "\xA1"  // NOLINT(bugprone-suspicious-missing-comma)
                                 "5",
                                 "\xB0\xA1",
                                 "plain",
                                 "\xD2",
                                 "\xBB",
                                 "",
                                 "\x80"};
    CodePage936Decoder decoder;
    for (const std::string& bytes : texts) {
        EXPECT_EQ(decoder.Decode(bytes), FromCodePage936(bytes));
    }
    // The two halves of one character, given as separate texts, are each invalid; given together
    // they make the character.
    EXPECT_EQ(decoder.Decode("\xB0"), "�");
    EXPECT_EQ(decoder.Decode("\xA1"), "�");
    EXPECT_EQ(decoder.Decode("\xB0\xA1"), "啊");
}

TEST(CodePage936Test, RefusesTextsItCannotHold) {
    EXPECT_EQ(ToCodePage936("😀"), std::nullopt);
    // One character that cannot be held refuses the whole text, the digits before it included.
    EXPECT_EQ(ToCodePage936("20😀"), std::nullopt);
    EXPECT_EQ(ToCodePage936("한국어"), std::nullopt);
    EXPECT_EQ(ToCodePage936("�"), std::nullopt);
    EXPECT_EQ(ToCodePage936("\xEF\xBB\xBF"
                            "20"),
              std::nullopt);  // byte-order mark
    EXPECT_EQ(ToCodePage936("2\xFF"
                            "0"),
              std::nullopt);  // not UTF-8
}

}  // namespace
}  // namespace slivra
