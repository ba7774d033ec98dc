// Job files read exactly, refused with the row and field named; the plan's JSON read back.
#include <gtest/gtest.h>

#include "plan/JobError.h"
#include "plan/JobJson.h"
#include "plan/Json.h"
#include "plan/Planner.h"
#include "tests/plan/PlanTestJobs.h"

namespace slivra::plan {
namespace {

TEST(JobJsonTest, ReadsEveryFieldExactly) {
    // Numbers may be written bare, in quotes or with an exponent, and each must come out exact:
    // 6.5e3 is 6500 and 0.0905e3 is 90.5. The text starts with a byte order mark, which the reader
    // has to skip.
    const Job job = ReadJobJson(
        "\xEF\xBB\xBF"
        R"({
        "stock": [{"label": "S1 \u5377", "width": 1250, "weight": "8000.5", "count": 20,
                   "cost": 4.25},
                  {"width": "1000", "weight": 6.5e3, "count": "3", "cost": null}],
        "orders": [{"label": "A", "width": "243.5", "weight": 12000, "under": 5, "over": 15},
                   {"label": 17, "width": 0.0905e3, "strips": 40}],
        "line": {"trim_min": 6, "trim_max": "60", "knives": 12, "narrowest": 30.25}
    })");
    ASSERT_EQ(job.Stock.size(), 2u);
    EXPECT_EQ(job.Stock[0].Label, "S1 \xE5\x8D\xB7");
    EXPECT_EQ(job.Stock[0].Weight, test::Dec("8000.5"));
    EXPECT_EQ(job.Stock[0].CostPerKg, test::Dec("4.25"));
    EXPECT_EQ(job.Stock[1].Weight, test::Dec("6500"));
    EXPECT_EQ(job.Stock[1].Count, 3);
    // A null cost counts as no cost given, the same as leaving the field out.
    EXPECT_FALSE(job.Stock[1].CostPerKg);
    ASSERT_EQ(job.Orders.size(), 2u);
    EXPECT_EQ(job.Orders[0].Width, test::Dec("243.5"));
    EXPECT_EQ(job.Orders[0].Kind, DemandKind::Weight);
    EXPECT_EQ(job.Orders[0].Over, test::Dec("15"));
    // A label written as a bare number is kept as its text.
    EXPECT_EQ(job.Orders[1].Label, "17");
    EXPECT_EQ(job.Orders[1].Width, test::Dec("90.5"));
    EXPECT_EQ(job.Orders[1].Kind, DemandKind::Strips);
    EXPECT_EQ(job.Orders[1].Strips, 40);
    // A tolerance left out is zero below but unset above, and unset means no upper limit rather
    // than a limit of zero.
    EXPECT_EQ(job.Orders[1].Under, Decimal{});
    EXPECT_FALSE(job.Orders[1].Over);
    EXPECT_EQ(job.Line.TrimMin, test::Dec("6"));
    EXPECT_EQ(job.Line.TrimMax, test::Dec("60"));
    EXPECT_EQ(job.Line.Knives, 12);
    EXPECT_EQ(job.Line.Narrowest, test::Dec("30.25"));
}

TEST(JobJsonTest, LineLeftOutKeepsTheDefaults) {
    const Job job = ReadJobJson(
        R"({"stock": [{"width": 1000, "weight": 1000, "count": 1}],
            "orders": [{"width": 100, "weight": 500}]})");
    // Only the least trim has a default value; the other three limits stay unset, which a reader
    // of the job must tell apart from zero.
    EXPECT_EQ(job.Line.TrimMin, test::Dec("2"));
    EXPECT_FALSE(job.Line.TrimMax || job.Line.Knives || job.Line.Narrowest);
}

// A job file's text with the kind and the full message of the error it must raise.
struct BadFile {
    const char* Name;
    const char* Text;
    const char* Kind;
    const char* Message;
};

void PrintTo(const BadFile& row, std::ostream* out) { *out << row.Name; }

class BadJobFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(BadJobFileTest, IsRefusedNamingWhere) {
    try {
        ReadJobJson(GetParam().Text);
        // FAIL records the failure and returns from the test, so an accepted file does not pass
        // silently.
        FAIL() << "no error";
    } catch (const JobError& e) {
        EXPECT_EQ(e.Kind(), GetParam().Kind);
        EXPECT_STREQ(e.what(), GetParam().Message);
    }
}

// A macro and not a constant, because the compiler joins only neighbouring string literals: "{"
// STOCK "}" becomes one text.
#define STOCK R"("stock": [{"width": 1000, "weight": 1000, "count": 1}])"

INSTANTIATE_TEST_SUITE_P(
    Files, BadJobFileTest,
    testing::Values(
        BadFile{"Empty", "", "malformed", "line 1: the text ends where a value is expected"},
        BadFile{"TrailingComma", "{\"stock\": [],\n}", "malformed",
                "line 2: a member's name expected, in quotes"},
        BadFile{"UnclosedString", "{\"stock\": \"abc", "malformed",
                "line 1: a string has no closing quote"},
        BadFile{"NotUtf8", "{\"stock\": \"\xB9\xFA\"}", "malformed",
                "line 1: a string is not UTF-8"},
        BadFile{"HalfASurrogate", R"({"a": "\ud800"})", "malformed",
                "line 1: a \\u escape of half a character"},
        BadFile{"LeadingZero", R"({"a": 012})", "malformed",
                "line 1: a number is not written as JSON writes numbers"},
        BadFile{"TextAfter", "{} {}", "malformed", "line 1: text after the end of the JSON value"},
        BadFile{"TooDeep",
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                "malformed", "line 1: nested more than 64 levels deep"},
        BadFile{"NotAnObject", "[1]", "malformed", "a job file is one JSON object {...}"},
        BadFile{"NoOrders", "{" STOCK "}", "bad_value", "the job has no \"orders\" list [...]"},
        BadFile{"UnknownTop", R"({"stok": []})", "bad_value", "the job: unknown field \"stok\""},
        BadFile{"WidthNotANumber", "{" STOCK R"(, "orders": [{"width": "abc", "weight": 5}]})",
                "bad_value", "order 1: \"width\" is not a number of at most six decimals: \"abc\""},
        BadFile{"WidthTrue", "{" STOCK R"(, "orders": [{"width": true, "weight": 5}]})",
                "bad_value", "order 1: \"width\" is not a number"},
        BadFile{"SevenDecimals", "{" STOCK R"(, "orders": [{"width": 1e-7, "weight": 5}]})",
                "bad_value",
                "order 1: \"width\" is not a number of at most six decimals: \"1e-7\""},
        BadFile{"NoWidth", "{" STOCK R"(, "orders": [{"weight": 5}]})", "bad_value",
                "order 1: \"width\" is missing"},
        BadFile{"WeightAndStrips",
                "{" STOCK R"(, "orders": [{"width": 5, "weight": 5, "strips": 2}]})", "bad_value",
                "order 1: give either \"weight\" or \"strips\""},
        BadFile{"HalfAStrip", "{" STOCK R"(, "orders": [{"width": 5, "strips": 2.5}]})",
                "bad_value", "order 1: \"strips\" is not a whole number: 2.5"},
        BadFile{"Misspelt", "{" STOCK R"(, "orders": [{"width": 5, "wieght": 5}]})", "bad_value",
                "order 1: unknown field \"wieght\""},
        BadFile{"NoCount", R"({"stock": [{"width": 1000, "weight": 1000}], "orders": []})",
                "bad_value", "stock row 1: \"count\" is missing"},
        BadFile{"RowNotAnObject", R"({"stock": [5], "orders": []})", "bad_value",
                "stock row 1: not an object {...}"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The refusal comes from reading alone, so a job far over the limit of 1000 orders costs no
// planning time. The message gives the full 10000, not the point at which the limit was passed.
TEST(JobJsonTest, TenThousandOrdersAreRefusedBeforePlanning) {
    std::string text = "{" STOCK ", \"orders\": [";
    for (int j = 0; j < 10'000; ++j) {
        // Only the first order goes without a comma before it, as JSON allows none after the last.
        text += (j == 0 ? "" : ",") + std::string(R"({"width": 10, "weight": 100})");
    }
    text += "]}";
    try {
        ReadJobJson(text);
        FAIL() << "no error";
    } catch (const JobError& e) {
        EXPECT_EQ(e.Kind(), "too_large");
        EXPECT_STREQ(e.what(), "the job has 10000 orders; a job has at most 1000");
    }
}

TEST(PlanJsonTest, ReadsBackWithEveryField) {
    Job job;
    // The quote in the label must be escaped on writing, or the plan would not parse; it is
    // compared again below.
    job.Stock = {test::Coil("1000", "1000", 3, "S\"1")};
    job.Orders = {test::StripOrder("300", 7, "0", "", "A")};
    const JsonValue plan = ParseJson(PlanJson(job, PlanJob(job)));
    // EXPECT and the field's name in the message let one run list every field that is missing.
    for (const char* field : {"error", "status", "master_weight", "lower_bound", "gap_percent",
                              "trim_loss", "setups", "patterns", "orders", "stock_left"}) {
        EXPECT_NE(plan.Find(field), nullptr) << field;
    }
    EXPECT_EQ(plan.Find("status")->Text, "optimal");
    // Three strips fit a coil, so 7 strips need 3 coils of 1000 kg. The bound reaches the same
    // 3000, which leaves a gap of 0 and makes the plan optimal. Figures are compared as text, so
    // their written form is checked too.
    EXPECT_EQ(plan.Find("master_weight")->Text, "3000");
    EXPECT_EQ(plan.Find("lower_bound")->Text, "3000");
    EXPECT_EQ(plan.Find("gap_percent")->Text, "0");
    const JsonValue& pattern = plan.Find("patterns")->Items.at(0);
    EXPECT_EQ(pattern.Find("stock")->Text, "S\"1");
    EXPECT_EQ(pattern.Find("coils")->Text, "3");
    EXPECT_EQ(pattern.Find("strips")->Items.at(0).Find("count")->Text, "3");
    // Three strips have four knife positions, the two outer edges included: 50, 350, 650 and 950
    // mm. The size is asserted first because the next line reads the fourth.
    ASSERT_EQ(pattern.Find("knives_mm")->Items.size(), 4u);
    EXPECT_EQ(pattern.Find("knives_mm")->Items[3].Text, "950");
    EXPECT_EQ(pattern.Find("edge_trim")->Text, "100");
    EXPECT_EQ(pattern.Find("utilisation")->Text, "0.9");
    const JsonValue& order = plan.Find("orders")->Items.at(0);
    // Whole coils make 3 x 3 = 9 strips where 7 were asked for. That is allowed because the order
    // has no upper limit, written as null.
    EXPECT_EQ(order.Find("made_strips")->Text, "9");
    EXPECT_EQ(order.Find("low")->Text, "7");
    EXPECT_EQ(order.Find("high")->Kind, JsonValue::Kind::Null);
}

// An error object also carries "status", set to null, so a caller can look up the same field in
// either answer. The quotes inside the message have to survive writing and reading.
TEST(PlanJsonTest, AnErrorIsOneObjectToo) {
    const JsonValue error = ParseJson(ErrorJson("bad_value", "order 1: \"width\" is missing"));
    EXPECT_EQ(error.Find("error")->Find("kind")->Text, "bad_value");
    EXPECT_EQ(error.Find("error")->Find("message")->Text, "order 1: \"width\" is missing");
    EXPECT_EQ(error.Find("status")->Kind, JsonValue::Kind::Null);
}

}  // namespace
}  // namespace slivra::plan
