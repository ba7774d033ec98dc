/*
 * Checks that decimal text is read into a whole count of millionths without rounding, and that a
 * scaled whole number is written back in its shortest form. Each row of the table drives both
 * directions: the text read, the count expected or nothing for a refusal, and the text written
 * back from that count.
 */
#include <gtest/gtest.h>

#include "plan/Decimal.h"

namespace slivra::plan {
namespace {

struct DecimalCase {
    const char* Text;
    std::optional<std::int64_t> Millionths;
    const char* Shortest;
};

void PrintTo(const DecimalCase& row, std::ostream* out) { *out << '"' << row.Text << '"'; }

class DecimalParseTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalParseTest, ReadsExactlyOrRefuses) {
    const auto value = Decimal::Parse(GetParam().Text);
    // An ASSERT, since the lines below dereference the expected count, which a row for refused
    // text leaves empty.
    ASSERT_EQ(value.has_value(), GetParam().Millionths.has_value());
    if (value) {
        EXPECT_EQ(value->Millionths, *GetParam().Millionths);
        EXPECT_EQ(value->Text(), GetParam().Shortest);
    }
}

// The limit itself is read and one millionth more is refused; a seventh decimal is refused, not
// rounded.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalParseTest,
    testing::Values(DecimalCase{"12.5", 12'500'000, "12.5"}, DecimalCase{"0.000001", 1, "0.000001"},
                    DecimalCase{"-0.000001", -1, "-0.000001"}, DecimalCase{"+7", 7'000'000, "7"},
                    DecimalCase{"007.100", 7'100'000, "7.1"}, DecimalCase{".5", 500'000, "0.5"},
                    DecimalCase{"5.", 5'000'000, "5"}, DecimalCase{"-0", 0, "0"},
                    DecimalCase{"1000000000000", Decimal::Limit, "1000000000000"},
                    DecimalCase{"1000000000000.000001", std::nullopt, ""},
                    DecimalCase{"0.0000001", std::nullopt, ""},
                    DecimalCase{"1e3", std::nullopt, ""}, DecimalCase{"1.2.3", std::nullopt, ""},
                    DecimalCase{"", std::nullopt, ""}, DecimalCase{"-", std::nullopt, ""},
                    DecimalCase{".", std::nullopt, ""}, DecimalCase{" 1", std::nullopt, ""},
                    DecimalCase{"99999999999999999999999", std::nullopt, ""}),
    [](const testing::TestParamInfo<DecimalCase>& info) {
        return "case" + std::to_string(info.index);
    });

// The second argument is the number of decimals: -5 with 2 is -0.05, padded with a zero, and 300
// with 2 loses its point too.
TEST(ScaledTextTest, DropsTrailingZeros) {
    EXPECT_EQ(ScaledText(125, 1), "12.5");
    EXPECT_EQ(ScaledText(-5, 2), "-0.05");
    EXPECT_EQ(ScaledText(300, 2), "3");
    EXPECT_EQ(ScaledText(0, 14), "0");
}

}  // namespace
}  // namespace slivra::plan
