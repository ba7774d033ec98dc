// slivra --plan: its options, the JSON of a job of three coil sizes and twelve orders, the
// files it writes, and the bad and the infeasible job with exit status 1.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "plan/Json.h"
#include "tests/app/CommandLineRun.h"

namespace slivra {
namespace {

const std::string kThreeSizes = std::string(SLIVRA_TEST_DATA_DIR) + "/stock-plan-three-sizes.json";

using test::Outcome;

Outcome RunPlan(const std::vector<std::string>& args) { return test::RunArgs(args); }

// Reads in binary mode, so the bytes arrive unchanged on each platform. A file that cannot be
// opened gives an empty string, which then fails the callers' comparisons with the expected first
// bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StockPlanCommandParse, OptionsAndTheirFaults) {
    const CommandLine plain = ParseCommandLine({"--plan", "job.json"});
    // --plan goes without a window by itself, and neither --json nor --report is implied by it.
    EXPECT_TRUE(plain.Plan && !plain.Json && !plain.Report && !plain.OpensWindow());
    EXPECT_EQ(plain.TablePath, "job.json");
    // Mixes both spellings, "--csv=out.csv" and "--pdf out.pdf", as either may be used for an
    // option with a value.
    const CommandLine full = ParseCommandLine(
        {"--plan", "--json", "--time-limit", "2.5", "--csv=out.csv", "--pdf", "out.pdf", "j.json"});
    EXPECT_TRUE(full.Json && !full.Report);
    EXPECT_EQ(full.TimeLimit, 2.5);
    EXPECT_EQ(full.CsvPath, "out.csv");
    EXPECT_EQ(full.PdfPath, "out.pdf");
    const CommandLine csv = ParseCommandLine({"--plan", "--stock", "s.csv", "--orders=o.csv"});
    // Stock and orders come from the two CSV files here, so no job file is needed and its path
    // stays empty, whereas a bare --plan is a fault below.
    EXPECT_FALSE(csv.TablePath);
    EXPECT_EQ(csv.StockCsvPath, "s.csv");
    EXPECT_EQ(csv.OrdersCsvPath, "o.csv");

    // Each entry pairs arguments with the whole message expected, so a change of wording must be
    // made here too. For "--plan --csv" the missing value is reported and not the missing job
    // file. A time limit of 0 lies outside the range, and "1s" is refused because of the letter
    // after the number.
    const std::vector<std::pair<std::vector<std::string>, std::string>> faults = {
        {{"--plan"}, "no job file given"},
        {{"--plan", "--report", "j.json"}, "options '--plan' and '--report' do not go together"},
        {{"--stock", "s.csv", "a.tbl"}, "option '--stock' goes with --plan only"},
        {{"--report", "--time-limit", "5", "a.tbl"}, "option '--time-limit' goes with --plan only"},
        {{"--plan", "--csv"}, "option '--csv' needs the name of the CSV file to write"},
        {{"--plan", "--time-limit", "0", "j.json"},
         "option '--time-limit' needs a number of seconds above 0 and at most 86400, not '0'"},
        {{"--plan", "--time-limit=1s", "j.json"},
         "option '--time-limit' needs a number of seconds above 0 and at most 86400, not '1s'"},
    };
    for (const auto& [args, message] : faults) {
        try {
            ParseCommandLine(args);
            // Reached only if parsing did not throw. An exception of a type other than UsageError
            // is not caught here and fails the test as well.
            ADD_FAILURE() << "no usage error for " << args.back();
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(StockPlanCommandRun, ThreeCoilSizesAndTwelveOrdersAsJsonWithTheFiles) {
    const QTemporaryDir folder;
    const std::string pdf = folder.filePath("plan.pdf").toStdString();
    const std::string csv = folder.filePath("plan.csv").toStdString();
    const Outcome run =
        RunPlan({"--plan", "--json", "--pdf", pdf, "--csv", csv, "--time-limit", "3", kThreeSizes});
    ASSERT_EQ(run.Status, kExitSuccess) << run.Err;
    EXPECT_EQ(run.Err, "");
    const plan::JsonValue plan = plan::ParseJson(run.Out);
    // The "error" key is there on success too, holding null, so a reader of the JSON can test its
    // value without first asking whether it exists.
    EXPECT_EQ(plan.Find("error")->Kind, plan::JsonValue::Kind::Null);
    const std::string status = plan.Find("status")->Text;
    // The time limit of 3 seconds may end the search before the optimum is proved, so both
    // outcomes are accepted. The lower bound must not exceed the weight in either case.
    EXPECT_TRUE(status == "optimal" || status == "gap") << status;
    // Find returns a pointer to the member, and a number is held as its text, hence the conversion
    // before comparing.
    const double weight = std::stod(plan.Find("master_weight")->Text);
    const double bound = std::stod(plan.Find("lower_bound")->Text);
    EXPECT_LE(bound, weight);
    // The orders' lows alone weigh over 120 t.
    EXPECT_GT(bound, 120'000);
    EXPECT_EQ(plan.Find("orders")->Items.size(), 12u);
    EXPECT_EQ(plan.Find("stock_left")->Items.size(), 3u);
    for (const plan::JsonValue& order : plan.Find("orders")->Items) {
        const std::string made = order.Find("made_strips")->Text;
        EXPECT_NE(made, "0") << order.Find("label")->Text;
    }
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
    // Compares just the first 16 characters of the header line, which end in the middle of the
    // second column's name.
    EXPECT_EQ(ReadFile(csv).substr(0, 16), "pattern,stock_ro");
}

TEST(StockPlanCommandRun, ABadJobAndAnInfeasibleOneExitWithOne) {
    const QTemporaryDir folder;
    const std::string bad = folder.filePath("bad.json").toStdString();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program reads the file.
    std::ofstream(bad) << R"({"stock": [], "orders": [{"width": 100, "weight": 500}]})";
    const Outcome refused = RunPlan({"--plan", "--json", bad});
    EXPECT_EQ(refused.Status, kExitJobError);
    EXPECT_EQ(refused.Err, "slivra: " + bad + ": the job has no stock: no master coil to cut\n");
    // With --json a refused job still writes valid JSON to the output, with an error kind for
    // programs to read, beside the message for people on the error stream.
    EXPECT_EQ(plan::ParseJson(refused.Out).Find("error")->Find("kind")->Text, "no_stock");

    const std::string infeasible = folder.filePath("infeasible.json").toStdString();
    // The job is well formed but cannot be met: the stock is one coil of weight 1000, and the
    // order asks for 5000.
    std::ofstream(infeasible) << R"({"stock": [{"width": 1000, "weight": 1000, "count": 1}],
        "orders": [{"label": "big", "width": 100, "weight": 5000}]})";
    const Outcome none = RunPlan({"--plan", infeasible});
    EXPECT_EQ(none.Status, kExitJobError);
    EXPECT_EQ(none.Out.substr(0, 19), "Status: infeasible\n");
    // A result of 0 from rfind with start 0 means that the message begins with this text; what
    // follows it is left open.
    EXPECT_EQ(
        none.Err.rfind("slivra: " + infeasible + ": no plan: the stock cannot make every order", 0),
        0u)
        << none.Err;
    // On a terminal the progress line ends at 100.00% before the message: the planning ended,
    // if without a plan, and the text on out is the same.
    const Outcome shown = test::RunArgs({"--plan", infeasible}, std::chrono::milliseconds(0));
    EXPECT_EQ(shown.Out, none.Out);
    // Each update of the progress line starts with '\r', so the text from the last one on is the
    // final state alone. After its line break the same message as in the run without progress must
    // follow.
    EXPECT_EQ(shown.Err.substr(shown.Err.rfind('\r')),
              "\rSearching plans: 100.00% (0:00)\n" + none.Err);

    // This name was never created in the fresh folder, so the file is certain to be missing.
    const Outcome missing = RunPlan({"--plan", folder.filePath("none.json").toStdString()});
    EXPECT_EQ(missing.Status, kExitJobError);
    EXPECT_NE(missing.Err.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace slivra
