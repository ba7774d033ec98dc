// Stock and orders from CSV files with Chinese or English headers; the plan's CSV.
#include <gtest/gtest.h>

#include "plan/JobCsv.h"
#include "plan/JobError.h"
#include "plan/Planner.h"
#include "tests/plan/PlanTestJobs.h"

namespace slivra::plan {
namespace {

TEST(JobCsvTest, StockWithChineseColumnsAndTabs) {
    // The first three bytes are the UTF-8 byte order mark, which must not become part of the first
    // column's name. The tabs, the CRLF line ends and the blank last line are all accepted, and
    // the blank line adds no row.
    const auto stock = ReadStockCsv(
        "\xEF\xBB\xBF卷号\t宽度\t重量\t数量\r\nS1\t1250\t8000.5\t20\r\n"
        "\t1000\t6500\t3\r\n\r\n");
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(stock[0].Label, "S1");
    EXPECT_EQ(stock[0].Width, test::Dec("1250"));
    EXPECT_EQ(stock[0].Weight, test::Dec("8000.5"));
    EXPECT_EQ(stock[0].Count, 20);
    EXPECT_EQ(stock[1].Label, "");
    EXPECT_EQ(stock[1].Count, 3);
}

TEST(JobCsvTest, OrdersWithEnglishColumnsInAnyOrderAndQuotes) {
    // Which of the weight and strips cells is filled decides the kind of demand. A quoted cell
    // keeps its comma and turns doubled quotes into one, and the blanks around 90 are dropped.
    const auto orders = ReadOrdersCsv(
        "Width,Label,Weight,Strips,Under,Over\n"
        "243.5,\"Smith, Ltd \"\"A\"\"\",12000,,5,15\n"
        " 90 ,B,,40,,\n");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].Label, "Smith, Ltd \"A\"");
    EXPECT_EQ(orders[0].Width, test::Dec("243.5"));
    EXPECT_EQ(orders[0].Kind, DemandKind::Weight);
    EXPECT_EQ(orders[0].Under, test::Dec("5"));
    EXPECT_EQ(orders[0].Over, test::Dec("15"));
    EXPECT_EQ(orders[1].Width, test::Dec("90"));
    EXPECT_EQ(orders[1].Kind, DemandKind::Strips);
    EXPECT_EQ(orders[1].Strips, 40);
    EXPECT_FALSE(orders[1].Over);
}

TEST(JobCsvTest, BadFilesNameTheRowOrColumn) {
    // Takes either reader and returns the error as text, so a file accepted by mistake shows up as
    // a plain mismatch with "no error".
    const auto message = [](auto read, const char* text) {
        try {
            read(text);
        } catch (const JobError& e) {
            return std::string(e.Kind()) + ": " + e.what();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(ReadOrdersCsv, "宽度,重量,颜色\n100,5,red\n"),
              "bad_value: the orders file's header: unknown column \"颜色\"");
    // Rows are counted without the header, so the third line is order 2, and the field has its
    // English name even under a Chinese header. The unclosed quote below is placed by the file's
    // line instead.
    EXPECT_EQ(message(ReadOrdersCsv, "宽度,重量\n100,5\n100,五\n"),
              "bad_value: order 2: \"weight\" is not a number of at most six decimals: \"五\"");
    EXPECT_EQ(message(ReadStockCsv, "width,weight\n100,5\n"),
              "bad_value: stock row 1: \"count\" is missing");
    EXPECT_EQ(message(ReadStockCsv, "width,weight,count\n100,5,1,9\n"),
              "bad_value: the stock file's row 1 has more cells than columns");
    EXPECT_EQ(message(ReadStockCsv, "width,weight,count\n\"100,5,1\n"),
              "malformed: line 2: a quote is not closed");
    EXPECT_EQ(message(ReadStockCsv, ""), "malformed: the stock file has no header row");
}

TEST(JobCsvTest, PlanRowsFollowTheStrips) {
    Job job;
    job.Stock = {test::Coil("1000", "1000", 3, "S,1")};
    job.Orders = {test::StripOrder("300", 7, "0", "", "A")};
    // Three strips of 300 mm fit in 1000 mm, so 7 strips take 3 coils. The 100 mm of trim is
    // halved between the edges, which puts the strips at 50, 350 and 650 mm, one row each; the
    // stock label is quoted for its comma.
    const std::string csv = PlanCsv(job, PlanJob(job));
    EXPECT_EQ(csv,
              "pattern,stock_row,stock,coils,strip,order_row,order,width_mm,strip_weight_kg,"
              "from_mm,to_mm,edge_trim_mm,utilisation\n"
              "1,1,\"S,1\",3,1,1,A,300,300.000,50,350,100,0.900000\n"
              "1,1,\"S,1\",3,2,1,A,300,300.000,350,650,100,0.900000\n"
              "1,1,\"S,1\",3,3,1,A,300,300.000,650,950,100,0.900000\n");
}

}  // namespace
}  // namespace slivra::plan
