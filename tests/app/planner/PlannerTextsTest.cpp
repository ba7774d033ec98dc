// The stock planning window's texts read as a job: each cell that cannot be read gets its
// reason, the job gets the numbers exactly as the plan module reads them, and a job's texts
// read back as the same job.
#include <gtest/gtest.h>

#include "app/planner/PlannerTexts.h"
#include "tests/support/CaseName.h"

namespace slivra::test {
namespace {

// Tests the reading of typed cells at two levels. Single rows go through OrderRowFaults or
// StockRowFaults, and the reason given for one chosen column is compared with the expected one.
// Whole sets of texts go through ReadPlannerTexts, whose result holds both the job and the list of
// faults, so one test checks a clean reading and another a reading with a bad cell in each table.
// JobTexts turns a job back into texts, which closes the round trip.
struct CellCase {
    // Also serves as the name of the generated test, so it must be unique and hold only letters,
    // digits and underscores.
    std::string Name;
    bool Order = false;  // a row of the orders table, or of the stock table
    TextRow Row;
    // Indexes the faults of the row, so it must be a column of the table that Order selects.
    int Column = 0;
    std::optional<std::string> Reason;  // none: the cell reads
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.Name; }

class CellFaultTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellFaultTest, NamesTheReason) {
    const CellCase& c = GetParam();
    // The row index counts from zero while the messages count from one: index 0 gives "stock row
    // 1" or "order 1".
    const RowFaults faults = c.Order ? OrderRowFaults(0, c.Row) : StockRowFaults(0, c.Row);
    // One entry per column is required, even for cells that read; a shorter result must stop the
    // test before it is indexed below.
    ASSERT_EQ(faults.size(),
              static_cast<std::size_t>(c.Order ? int{kOrderColumns} : int{kStockColumns}));
    // Kept optional so that a cell without a fault stays distinct from one with an empty message.
    const std::optional<std::string> reason =
        faults[c.Column] ? std::optional<std::string>(faults[c.Column]->toStdString())
                         : std::nullopt;
    EXPECT_EQ(reason, c.Reason);
}

// The job file reader's messages, for the first row.
std::string NotANumber(const std::string& row, const std::string& field, const std::string& text) {
    // The row argument carries its table's wording: "order 1", "over" and "ten" give: order 1:
    // "over" is not a number of at most six decimals: "ten".
    return row + ": \"" + field + "\" is not a number of at most six decimals: \"" + text + "\"";
}

// The rule across weight and strips reports at the weight column, whether both cells are filled or
// neither is. A row holding only a space counts as blank, so its empty width is not reported as
// missing.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellFaultTest,
    ::testing::Values(
        CellCase{"StockWidthTwoPoints",
                 false,
                 {"", "1.2.3", "5000", "2", ""},
                 kStockWidth,
                 NotANumber("stock row 1", "width", "1.2.3")},
        CellCase{"StockWeightSevenDecimals",
                 false,
                 {"", "1250", "0.0000001", "2", ""},
                 kStockWeight,
                 NotANumber("stock row 1", "weight", "0.0000001")},
        CellCase{"StockWeightExponent",
                 false,
                 {"", "1250", "1e3", "2", ""},
                 kStockWeight,
                 NotANumber("stock row 1", "weight", "1e3")},
        CellCase{"StockCountFraction",
                 false,
                 {"", "1250", "5000", "2.5", ""},
                 kStockCount,
                 "stock row 1: \"count\" is not a whole number: 2.5"},
        CellCase{"StockCountMissing",
                 false,
                 {"S1", "1250", "5000", "", ""},
                 kStockCount,
                 "stock row 1: \"count\" is missing"},
        CellCase{
            "StockCostOptional", false, {"", "1250", "5000", "2", ""}, kStockCost, std::nullopt},
        CellCase{"StockCostThousandsSeparator",
                 false,
                 {"", "1250", "5000", "2", "1,5"},
                 kStockCost,
                 NotANumber("stock row 1", "cost", "1,5")},
        CellCase{"StockWidthBlanksAround",
                 false,
                 {"", " 1250 ", "5000", "2", ""},
                 kStockWidth,
                 std::nullopt},
        // Zero and negative values read; whether they are in range is the planner's question.
        CellCase{"StockWidthNegativeReads",
                 false,
                 {"", "-5", "5000", "2", ""},
                 kStockWidth,
                 std::nullopt},
        CellCase{"BlankStockRowIsNoRow", false, {"", " ", "", "", ""}, kStockWidth, std::nullopt},
        CellCase{"OrderWeightAndStrips",
                 true,
                 {"A", "100", "500", "20", "", ""},
                 kOrderWeight,
                 "order 1: give either \"weight\" or \"strips\""},
        CellCase{"OrderNeitherWeightNorStrips",
                 true,
                 {"A", "100", "", "", "0", "10"},
                 kOrderWeight,
                 "order 1: give either \"weight\" or \"strips\""},
        CellCase{"OrderWidthMissing",
                 true,
                 {"A", "", "500", "", "", ""},
                 kOrderWidth,
                 "order 1: \"width\" is missing"},
        CellCase{"OrderOverNotANumber",
                 true,
                 {"A", "100", "500", "", "0", "ten"},
                 kOrderOver,
                 NotANumber("order 1", "over", "ten")},
        CellCase{"OrderStripsFraction",
                 true,
                 {"A", "100", "", "7.5", "", ""},
                 kOrderStrips,
                 "order 1: \"strips\" is not a whole number: 7.5"}),
    NamedBy([](const CellCase& c) { return c.Name; }));

TEST(PlannerTextsTest, ReadsTheJobExactlyAndLeavesBlankRowsOut) {
    PlannerTexts texts;
    // The blank row comes first, so S1 moves from table row 1 to Stock[0] in the job.
    texts.Stock = {{"", "", "", "", ""}, {"S1", "1250.5", "8000", "12", ""}};
    texts.Orders = {{"A", "125.25", "1500", "", "", "10"},
                    {"", "", "", "", "", ""},
                    {"B", "300", "", "40", "5", ""}};
    texts.Line = {"", "30", "24", "20"};
    const PlannerReading reading = ReadPlannerTexts(texts);
    ASSERT_TRUE(reading.Faults.empty());
    const plan::Job& job = reading.Job;
    ASSERT_EQ(job.Stock.size(), 1u);
    EXPECT_EQ(job.Stock[0].Label, "S1");
    // Numbers are held as whole millionths, so the comparison is exact: 1250.5 × 1,000,000 =
    // 1,250,500,000.
    EXPECT_EQ(job.Stock[0].Width.Millionths, 1'250'500'000);
    EXPECT_EQ(job.Stock[0].Count, 12);
    EXPECT_FALSE(job.Stock[0].CostPerKg);
    ASSERT_EQ(job.Orders.size(), 2u);
    // The kind follows from which cell is filled: A has a weight of 1500, B has 40 strips.
    EXPECT_EQ(job.Orders[0].Kind, plan::DemandKind::Weight);
    EXPECT_EQ(job.Orders[0].Width.Millionths, 125'250'000);
    // A blank under-tolerance reads as zero, whereas B's blank over-tolerance below stays unset.
    EXPECT_EQ(job.Orders[0].Under.Millionths, 0);
    EXPECT_EQ(job.Orders[0].Over->Millionths, 10'000'000);
    EXPECT_EQ(job.Orders[1].Kind, plan::DemandKind::Strips);
    EXPECT_EQ(job.Orders[1].Strips, 40);
    EXPECT_FALSE(job.Orders[1].Over);
    // An empty least edge trim is the planner's own default.
    EXPECT_EQ(job.Line.TrimMin, plan::LineLimits{}.TrimMin);
    EXPECT_EQ(job.Line.TrimMax->Millionths, 30'000'000);
    EXPECT_EQ(job.Line.Knives, 24);
    EXPECT_EQ(job.Line.Narrowest->Millionths, 20'000'000);

    // The texts of the job read back as the same job.
    const PlannerReading again = ReadPlannerTexts(JobTexts(job));
    ASSERT_TRUE(again.Faults.empty());
    // Compared with the job's own texts, not the typed ones, because the blank rows are already
    // gone from the job.
    EXPECT_EQ(JobTexts(again.Job), JobTexts(job));
}

TEST(PlannerTextsTest, FaultsNameTableRowAndColumnAndTheirRowsStayOut) {
    PlannerTexts texts;
    // Only the count is bad here; the width and weight would read.
    texts.Stock = {{"S1", "1250", "8000", "x", ""}};
    texts.Orders = {{"A", "100", "500", "", "", ""}, {"B", "1..5", "500", "", "", ""}};
    texts.Line = {"2", "", "3.5", ""};
    const PlannerReading reading = ReadPlannerTexts(texts);
    // The checks below rely on the order of the faults: stock, then orders, then line.
    ASSERT_EQ(reading.Faults.size(), 3u);
    EXPECT_EQ(reading.Faults[0].Where, CellFault::Table::Stock);
    EXPECT_EQ(reading.Faults[0].Column, kStockCount);
    EXPECT_EQ(reading.Faults[1].Where, CellFault::Table::Orders);
    // Zero-based position in the table: B is the second order.
    EXPECT_EQ(reading.Faults[1].Row, 1);
    EXPECT_EQ(reading.Faults[1].Column, kOrderWidth);
    EXPECT_EQ(reading.Faults[2].Where, CellFault::Table::Line);
    // 3.5 is refused because knives are a whole number; the blank line cells give no fault.
    EXPECT_EQ(reading.Faults[2].Column, kLineKnives);
    // One unreadable cell keeps its whole row out of the job.
    EXPECT_TRUE(reading.Job.Stock.empty());
    // A fault does not end the reading: A still arrives although B and the stock row failed.
    ASSERT_EQ(reading.Job.Orders.size(), 1u);
    EXPECT_EQ(reading.Job.Orders[0].Label, "A");
}

}  // namespace
}  // namespace slivra::test
