// A stock plan's files: the job file, CSV files in UTF-8 or GB18030 in place of its lists.
#include <gtest/gtest.h>

#include "app/job/PlanJobFiles.h"
#include "plan/JobError.h"
#include "tablefile/CodePage936.h"
#include "tests/support/FileTestSupport.h"

namespace slivra {
namespace {

// Bytes that are valid UTF-8 come back as they are, less a leading byte order mark; other bytes
// are read as GB18030. Either way the result is UTF-8.
TEST(PlanJobFilesTest, CsvTextReadsUtf8AndGb18030) {
    const std::string header = "卷号,宽度,重量,数量\n";
    EXPECT_EQ(CsvText(header), header);
    EXPECT_EQ(CsvText("\xEF\xBB\xBF" + header), header);
    // These characters have the same two-byte codes in code page 936 and GB18030, so the encoder
    // for the former can make the test bytes.
    EXPECT_EQ(CsvText(ToCodePage936(header).value()), header);
    // U+20000, beyond code page 936: four bytes in GB18030.
    EXPECT_EQ(CsvText("\x95\x32\x82\x36,\xBF\xED"), "\xF0\xA0\x80\x80,宽");
}

TEST(PlanJobFilesTest, CsvFilesTakeThePlaceOfTheJobFilesLists) {
    const test::TempFolder folder;
    // The job file has one coil of its own, so the count of 20 checked below must come from
    // stock.csv.
    test::WriteBytes(folder.Path("job.json"),
                     R"({"stock": [{"width": 1, "weight": 1, "count": 1}], "orders": [],
                         "line": {"trim_min": 6, "knives": 12}})");
    test::WriteBytes(folder.Path("stock.csv"),
                     ToCodePage936("卷号,宽度,重量,数量\n甲,1250,8000,20\n").value());
    test::WriteBytes(folder.Path("orders.csv"), "width\tweight\tunder\n243.5\t12000\t5\n");
    const plan::Job job =
        LoadPlanJob({folder.Path("job.json"), folder.Path("stock.csv"), folder.Path("orders.csv")});
    ASSERT_EQ(job.Stock.size(), 1u);
    EXPECT_EQ(job.Stock[0].Label, "甲");
    EXPECT_EQ(job.Stock[0].Count, 20);
    ASSERT_EQ(job.Orders.size(), 1u);
    EXPECT_EQ(job.Orders[0].Width.Text(), "243.5");
    // Neither CSV file has line settings, so these must survive from the job file.
    EXPECT_EQ(job.Line.TrimMin.Text(), "6");
    EXPECT_EQ(job.Line.Knives, 12);
}

TEST(PlanJobFilesTest, AMissingFileIsNamed) {
    const test::TempFolder folder;
    try {
        LoadPlanJob({folder.Path("none.json"), std::nullopt, std::nullopt});
        // Reached if nothing is thrown; without it the test would pass on a silent load.
        FAIL() << "no error";
    } catch (const plan::JobError& e) {
        EXPECT_EQ(e.Kind(), "file");
        EXPECT_EQ(std::string(e.what()),
                  "cannot read '" + folder.Path("none.json") + "': No such file or directory");
    }
}

}  // namespace
}  // namespace slivra
