// The command line: its options, the report and the JSON of the worked examples, each error
// kind with exit status 1 and its message, and the real program without a display.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/search/ProgressLine.h"
#include "tests/app/CommandLineRun.h"

namespace slivra {
namespace {

// Must stay above the two paths built from it, since constants in one file are initialised in the
// order they are defined.
const std::string kData = SLIVRA_TEST_DATA_DIR;
const std::string kTwoCoil = kData + "/two-coil.tbl";
const std::string kOneCoil = kData + "/one-coil.tbl";

// The worked two-coil example (master coil 510 / 305; rows 10/100, 20/300, 30/400): five plans
// that each fill 300 of the usable 303 on coil 1 and leave 180 for coil 2.
const std::string kTwoCoilReport =
    "方案1：第1卷利用率：0.9836；边料：5.0020\n"
    "       第1卷=10×6＋20×9＋30×2\n"
    "       第2卷利用率：0.5902；边料：125.0000\n"
    "       第2卷=30×6\n"
    "方案2：第1卷利用率：0.9836；边料：5.0020\n"
    "       第1卷=10×6＋20×6＋30×4\n"
    "       第2卷利用率：0.5902；边料：125.0000\n"
    "       第2卷=20×3＋30×4\n"
    "方案3：第1卷利用率：0.9836；边料：5.0020\n"
    "       第1卷=10×6＋20×3＋30×6\n"
    "       第2卷利用率：0.5902；边料：125.0000\n"
    "       第2卷=20×6＋30×2\n"
    "方案4：第1卷利用率：0.9836；边料：5.0020\n"
    "       第1卷=10×5＋20×8＋30×3\n"
    "       第2卷利用率：0.5902；边料：125.0000\n"
    "       第2卷=10×1＋20×1＋30×5\n"
    "方案5：第1卷利用率：0.9836；边料：5.0020\n"
    "       第1卷=10×5＋20×5＋30×5\n"
    "       第2卷利用率：0.5902；边料：125.0000\n"
    "       第2卷=10×1＋20×4＋30×3\n";

// The expected JSON for rows 10/100 and 20/300: 6 × 10 + 9 × 20 = 240 fits the usable 303, so
// there is one plan with one coil. The cells hold the window's texts, such as 6|100.33, while the
// plans hold unrounded numbers, here 6 × 10 × 510 / 305 = 100.3279. Unused rows and plan columns
// still appear, as empty texts.
const std::string kOneCoilJson =
    "{\n"
    "  \"error\": null,\n"
    "  \"cells\": [\n"
    "    [\"10\", \"100\", \"6\", \"6|100.33\", \"\", \"\", \"\", \"\"],\n"
    "    [\"20\", \"300\", \"9\", \"9|300.98\", \"\", \"\", \"\", \"\"],\n"
    "    [\"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\"],\n"
    "    [\"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\"],\n"
    "    [\"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\"]\n"
    "  ],\n"
    "  \"memo\": \"共1卷：利用率为: 0.7843；边料：65.7843\",\n"
    "  \"plans\": [\n"
    "    {\"plan\": 1, \"coils\": [{\"coil\": 1, \"utilisation\": 0.7843137254901961, "
    "\"edgeTrim\": 65.7843137254902, \"stripsWidth\": 240, \"usableWidth\": 303, \"fits\": true, "
    "\"strips\": [{\"row\": \"A\", \"width\": 10, \"count\": 6, \"weight\": 100.32786885245902}, "
    "{\"row\": \"B\", \"width\": 20, \"count\": 9, \"weight\": 300.9836065573771}]}]}\n"
    "  ]\n"
    "}\n";

using test::Outcome;
using test::RunArgs;

// A table file of the given bytes in a folder of its own.
class TableFile {
  public:
    explicit TableFile(const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it. Binary mode keeps the bytes as given, CR LF included,
        // on every platform.
        std::ofstream(Path(), std::ios::binary) << bytes;
    }
    std::string Path() const { return m_folder.filePath("job.tbl").toStdString(); }

  private:
    // Deletes the folder when the object dies, so a TableFile has to outlive the runs that read
    // its Path().
    QTemporaryDir m_folder;
};

TEST(CommandLineParse, OptionsAndTheirFaults) {
    const auto parse = ParseCommandLine;
    EXPECT_TRUE(parse({}).OpensWindow());
    EXPECT_EQ(parse({"a.tbl"}).TablePath, "a.tbl");
    EXPECT_TRUE(parse({"a.tbl"}).OpensWindow());
    // After "--" an argument is a file name even when it starts with dashes.
    EXPECT_EQ(parse({"--", "--odd.tbl"}).TablePath, "--odd.tbl");

    const CommandLine report = parse({"a.tbl", "--report"});
    EXPECT_TRUE(report.Report && !report.Json && !report.OpensWindow());
    const CommandLine json = parse({"--json", "a.tbl"});
    // --json switches the report on by itself, while --report above leaves Json off.
    EXPECT_TRUE(json.Report && json.Json);
    EXPECT_EQ(parse({"--pdf", "out.pdf", "a.tbl"}).PdfPath, "out.pdf");
    EXPECT_EQ(parse({"--pdf=out.pdf", "a.tbl", "--report"}).PdfPath, "out.pdf");
    EXPECT_TRUE(parse({"--help"}).Help);
    EXPECT_TRUE(parse({"-h"}).Help);
    EXPECT_TRUE(parse({"--version"}).Version);
#ifdef SLIVRA_STOCK_PLANNING
    const CommandLine planner = parse({"--planner", "job.json"});
    EXPECT_TRUE(planner.Planner && planner.OpensWindow());
    EXPECT_EQ(planner.TablePath, "job.json");
#endif

    // Each entry pairs the arguments with the exact message. "--pdf=" with nothing after the sign
    // is refused like a trailing "--pdf", while a complete --pdf without a table is refused for
    // the missing table. What --planner gives depends on the build, so its entries do too.
    const std::vector<std::pair<std::vector<std::string>, std::string>> faults = {
        {{"--report"}, "no table file given"},
        {{"--pdf", "out.pdf"}, "no table file given"},
        {{"a.tbl", "--pdf"}, "option '--pdf' needs the name of the PDF file to write"},
        {{"--pdf=", "a.tbl"}, "option '--pdf' needs the name of the PDF file to write"},
        {{"--raport", "a.tbl"}, "unknown option '--raport'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--report", "a.tbl", "b.tbl"}, "more than one table file: 'a.tbl' and 'b.tbl'"},
#ifdef SLIVRA_STOCK_PLANNING
        {{"--planner", "--report", "a.json"},
         "option '--planner' opens the stock planning window: it does not go with --plan, "
         "--report, --json or --pdf"},
        {{"--planner", "--plan", "a.json"},
         "option '--planner' opens the stock planning window: it does not go with --plan, "
         "--report, --json or --pdf"},
#else
        {{"--planner"}, "stock planning is not in this build of slivra"},
#endif
    };
    for (const auto& [args, message] : faults) {
        try {
            parse(args);
            // Reached only when parse has thrown nothing. The failure is not fatal, so the
            // remaining entries are still tried.
            ADD_FAILURE() << "no usage error for " << args.front();
        } catch (const UsageError& error) {
            // message is a std::string, so this compares the characters and not two pointers.
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(CommandLineParse, LongOptionsAndHelpNeedNoWindowSystem) {
    EXPECT_TRUE(AsksForNoWindow({"a.tbl", "--report"}));
    // An unknown long option counts as needing no window, so its usage error can be shown where
    // there is no display.
    EXPECT_TRUE(AsksForNoWindow({"--wrong"}));
    EXPECT_TRUE(AsksForNoWindow({"-h"}));
    EXPECT_FALSE(AsksForNoWindow({}));
    EXPECT_FALSE(AsksForNoWindow({"a.tbl"}));
    // -platform is an option of Qt and "offscreen" is its value, so neither one speaks against
    // opening a window.
    EXPECT_FALSE(AsksForNoWindow({"-platform", "offscreen", "a.tbl"}));
    EXPECT_FALSE(AsksForNoWindow({"--", "--report"}));
    // A one-dash option is the program's unless the window system takes it.
    EXPECT_TRUE(AsksForNoWindow({"-x"}));
    EXPECT_TRUE(AsksForNoWindow({"-reportt", "a.tbl"}));
    EXPECT_FALSE(AsksForNoWindow({"-style", "fusion"}));
    // Qt's options may carry their value after "=" or in the next argument: ":1" belongs to
    // -display here and is not taken for a table.
    EXPECT_FALSE(AsksForNoWindow({"-style=fusion", "-reverse", "-display", ":1"}));
    // A lone dash is no option: it stands for standard input as the table, as in the "--report -"
    // runs below.
    EXPECT_FALSE(AsksForNoWindow({"-"}));
    // --planner opens a window where the build has stock planning, and is bad usage elsewhere.
#ifdef SLIVRA_STOCK_PLANNING
    EXPECT_FALSE(AsksForNoWindow({"--planner", "job.json"}));
#else
    EXPECT_TRUE(AsksForNoWindow({"--planner", "job.json"}));
#endif
}

TEST(CommandLineRun, WorkedExamplesGiveTheMemoAndTheCells) {
    const Outcome twoCoil = RunArgs({"--report", kTwoCoil});
    EXPECT_EQ(twoCoil.Status, kExitSuccess);
    EXPECT_EQ(twoCoil.Out, kTwoCoilReport);
    EXPECT_EQ(twoCoil.Err, "");

    const Outcome oneCoil = RunArgs({"--report", kOneCoil});
    EXPECT_EQ(oneCoil.Out, "共1卷：利用率为: 0.7843；边料：65.7843\n");
    EXPECT_EQ(RunArgs({"--report", "--json", kOneCoil}).Out, kOneCoilJson);

    const Outcome json = RunArgs({"--json", kTwoCoil});
    EXPECT_EQ(json.Status, kExitSuccess);
    // The memo with its CR LF kept, and the five plan columns after the calculation.
    std::string memo = kTwoCoilReport;
    // The report ends with a line feed that the memo in the JSON does not have.
    memo.pop_back();
    std::string escaped;
    for (const char c : memo) {
        // Each line feed becomes the four characters of an escaped CR LF, as the JSON spells it.
        // The bytes of the Chinese text pass through one by one, unchanged.
        escaped += c == '\n' ? std::string("\\r\\n") : std::string(1, c);
    }
    EXPECT_NE(json.Out.find("\"memo\": \"" + escaped + "\",\n  \"plans\": [\n    {\"plan\": 1, "),
              std::string::npos)
        << json.Out;
    // After width, weight and count come the plan columns, each with the strips on coil 1 and
    // their weight. Plan 1 reads 6, 9 and 2 down the rows, 60 + 180 + 60 = 300 wide, and its 9
    // strips of 20 weigh 9 × 20 × 510 / 305 = 300.98.
    EXPECT_NE(json.Out.find("[\"10\", \"100\", \"6\", \"6|100.33\", \"6|100.33\", \"6|100.33\", "
                            "\"5|83.61\", \"5|83.61\"],\n    [\"20\", \"300\", \"9\", "
                            "\"9|300.98\", \"6|200.66\", \"3|100.33\", \"8|267.54\", \"5|167.21\"]"
                            ",\n    [\"30\", \"400\", \"8\", \"2|100.33\", \"4|200.66\", "
                            "\"6|300.98\", \"3|150.49\", \"5|250.82\"]"),
              std::string::npos)
        << json.Out;
}

// The plans as numbers: a plan whose coil 2 needs more than the usable width says so, in its
// figures, while the cells and the memo stay the texts the window shows.
TEST(CommandLineRun, JsonPlansGiveTheFiguresAndWhetherEachCoilFits) {
    // The count is 305 × 1500 / (510 × 10) = 89.7, so 90 strips. Coil 1 takes 30 of them, 300
    // wide, and the other 60 need 600 on coil 2, more than the usable 303.
    const TableFile wide("510,305\r\n10,1500\r\n");
    const Outcome json = RunArgs({"--json", wide.Path()});
    EXPECT_EQ(json.Status, kExitSuccess);
    EXPECT_NE(json.Out.find("\"memo\": \"方案1：第1卷利用率：0.9836；边料：5.0020\\r\\n"),
              std::string::npos)
        << json.Out;
    // Coil 1 carries the rounded utilisation 0.9836, and its trim follows from that: 305 × (1 −
    // 0.9836) = 5.002. Coil 2 has the full 600 / 305 = 1.9672 and the trim 305 − 600 = −295; the
    // negative trim goes with fits being false.
    EXPECT_NE(json.Out.find("{\"plan\": 1, \"coils\": [{\"coil\": 1, \"utilisation\": 0.9836, "
                            "\"edgeTrim\": 5.002, \"stripsWidth\": 300, \"usableWidth\": 303, "
                            "\"fits\": true, \"strips\": [{\"row\": \"A\", \"width\": 10, "
                            "\"count\": 30, \"weight\": 501.6393442622951}]}, {\"coil\": 2, "
                            "\"utilisation\": 1.9672131147540983, \"edgeTrim\": -295, "
                            "\"stripsWidth\": 600, \"usableWidth\": 303, \"fits\": false, "
                            "\"strips\": [{\"row\": \"A\", \"width\": 10, \"count\": 60, "
                            "\"weight\": 1003.2786885245902}]}]}"),
              std::string::npos)
        << json.Out;
}

TEST(CommandLineRun, EachErrorKindExitsWithOneAndItsMessage) {
    struct Case {
        std::string Bytes;  // empty: no file at all
        std::string Kind;
        std::string Message;
    };
    // A width of "0.0" is neither empty nor "0", so the load does not replace it and the divisor
    // becomes 0: weight 100 then gives a division by zero, and weight 0 gives 0 / 0, an invalid
    // operation. In the last case both rows load, with the counts 305 × 3590000000 / 510, about
    // 2146960784 and just under the 32-bit limit 2147483647, and 2; the overflow comes in the
    // calculation.
    const std::vector<Case> cases = {
        {"", "EInOutError", "File not found."},
        {"510,305\r\nx,100\r\n", "EConvertError", "'x' is not a valid floating point value."},
        {"510,3a5\r\n10,100\r\n", "EConvertError", "'3a5' is not a valid integer value."},
        {"510,305\r\n0.0,100\r\n", "EZeroDivide", "Floating point division by zero."},
        {"510,305\r\n0.0,0\r\n", "EInvalidOp", "Invalid floating point operation."},
        // Loaded, then the calculation fails: its weight default is written, row B stops it.
        {"510,305\r\n,\r\n10,abc\r\n", "EConvertError",
         "'abc' is not a valid floating point value."},
        {"510,305\r\n1,3590000000\r\n1e308,3e308\r\n", "EOverflow", "Floating point overflow."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind + " " + c.Bytes);
        const TableFile file(c.Bytes);
        // An empty file would not do for the first case: it loads, with the defaults in the boxes.
        // The changed name points to a file that does not exist.
        const std::string path = c.Bytes.empty() ? file.Path() + ".missing" : file.Path();

        const Outcome report = RunArgs({"--report", path});
        EXPECT_EQ(report.Status, kExitJobError);
        EXPECT_EQ(report.Out, "");
        EXPECT_EQ(report.Err, "slivra: " + path + ": " + c.Message + "\n");

        const Outcome json = RunArgs({"--report", "--json", path});
        EXPECT_EQ(json.Status, kExitJobError);
        EXPECT_EQ(json.Err, "slivra: " + path + ": " + c.Message + "\n");
        // rfind with position 0 can match only at the very start, so this is a test for a prefix.
        // The cells that follow differ from case to case and are left open here.
        EXPECT_EQ(json.Out.rfind("{\n  \"error\": {\"kind\": \"" + c.Kind + "\", \"message\": \"" +
                                     c.Message + "\"},\n  \"cells\": [",
                                 0),
                  0u)
            << json.Out;
        // After an error the memo and the plans are empty, whatever the cells hold.
        EXPECT_NE(json.Out.find("\"memo\": \"\",\n  \"plans\": []\n}\n"), std::string::npos);
    }
    // What the load and the calculation wrote before the error is in the cells.
    const TableFile calcFails("510,305\r\n,\r\n10,abc\r\n");
    // The load gives row A the width 10 and no weight; the calculation then fills in 100 and the
    // count 305 × 100 / (510 × 10) = 5.98, shown as 6. Row B's "abc" counts as weight 0 while
    // loading, hence its count "0", and is refused only when the calculation reads it strictly.
    EXPECT_NE(RunArgs({"--json", calcFails.Path()})
                  .Out.find("[\"10\", \"100\", \"6\", \"\", \"\", \"\", \"\", \"\"],\n    "
                            "[\"10\", \"abc\", \"0\", \"\""),
              std::string::npos);
}

// Standard output whose every write fails, as on a full disk.
class FullStreamBuffer : public std::streambuf {
  protected:
    // The buffer has no room of its own, so a single character comes here and end-of-file marks
    // the stream as failed. Longer texts go to xsputn, where taking 0 characters has the same
    // effect.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLineRun, OutputThatIsLostIsAnError) {
    // --version is among them to show that lost output is an error even when no table is involved.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--report", kTwoCoil}, {"--json", kOneCoil}, {"--version"}}) {
        FullStreamBuffer full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(RunWithoutWindow(ParseCommandLine(args), out, err), kExitJobError) << args[0];
        // Only the start is fixed here; the reason after it is left open.
        EXPECT_EQ(err.str().rfind("slivra: standard output: ", 0), 0u) << err.str();
    }
}

TEST(CommandLineRun, DashReadsTheTableFromStandardInput) {
    // Binary mode hands over the CR LF bytes just as a pipe would.
    std::ifstream file(kTwoCoil, std::ios::binary);
    std::ostringstream out;
    std::ostringstream err;
    // The last argument takes the place of standard input, so "-" can be tried without starting a
    // process. The nullopt before it is the progress delay, and means no progress line.
    EXPECT_EQ(RunWithoutWindow(ParseCommandLine({"--report", "-"}), out, err, std::nullopt, file),
              kExitSuccess);
    EXPECT_EQ(out.str(), kTwoCoilReport);
    EXPECT_EQ(err.str(), "");

    // Bad input from there fails as the same file would, named "-".
    std::istringstream bad("510,305\r\nx,100\r\n");
    std::ostringstream badOut;
    std::ostringstream badErr;
    EXPECT_EQ(
        RunWithoutWindow(ParseCommandLine({"--report", "-"}), badOut, badErr, std::nullopt, bad),
        kExitJobError);
    EXPECT_EQ(badErr.str(), "slivra: -: 'x' is not a valid floating point value.\n");
}

TEST(CommandLineRun, HelpAndVersion) {
    const Outcome help = RunArgs({"--help"});
    EXPECT_EQ(help.Status, kExitSuccess);
    EXPECT_EQ(help.Out, UsageText());
    // The comparison with UsageText() would still hold if an option were missing from that text,
    // so the options are looked for one by one.
    for (const char* option : {"--report", "--json", "--pdf OUT.pdf", "--version"}) {
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
    }
    // The version is spelled out, so this line has to change together with the program's version.
    EXPECT_EQ(RunArgs({"--version"}).Out, "slivra 1.2.0\n");
}

// The installed program itself, with no display and no platform chosen for it.
class ProgramRun : public ::testing::Test {
  protected:
    // The program with its standard input read from inputFile and its standard output written
    // to outputFile, where given.
    static Outcome Program(const QStringList& args, const QString& inputFile = {},
                           const QString& outputFile = {}) {
        QProcess process;
        if (!inputFile.isEmpty()) {
            process.setStandardInputFile(inputFile);
        }
        if (!outputFile.isEmpty()) {
            process.setStandardOutputFile(outputFile);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without the first two the program cannot find the display of the session that runs the
        // tests. Without the third, a platform chosen for the test run, such as offscreen, cannot
        // hide that the program needs a display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        process.setProcessEnvironment(environment);
        process.start(SLIVRA_PROGRAM, args);
        // A program still running after 60 seconds fails the test but does not stop it; QProcess
        // kills it when process goes out of scope.
        EXPECT_TRUE(process.waitForFinished(60000));
        Outcome run;
        // The exit code means nothing after a crash, so −1 is given, which no expected status here
        // should match.
        run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // Stays empty when outputFile is given, because the output then goes straight to that
        // file.
        run.Out = process.readAllStandardOutput().toStdString();
        run.Err = process.readAllStandardError().toStdString();
        return run;
    }
};

TEST_F(ProgramRun, ReportsWithoutADisplay) {
    const Outcome run = Program({"--report", QString::fromStdString(kTwoCoil)});
    EXPECT_EQ(run.Status, kExitSuccess);
    EXPECT_EQ(run.Out, kTwoCoilReport);
    EXPECT_EQ(run.Err, "");
}

TEST_F(ProgramRun, ReadsStandardInputAndFailsOnAFullOutput) {
    // The table comes through a real standard input here, where the earlier test passes a stream.
    const Outcome piped = Program({"--report", "-"}, QString::fromStdString(kTwoCoil));
    EXPECT_EQ(piped.Status, kExitSuccess);
    EXPECT_EQ(piped.Out, kTwoCoilReport);

#ifdef _WIN32
    // This returns from the test, so on Windows the piped half above has already run.
    GTEST_SKIP() << "no /dev/full on Windows";
#endif
    // The device accepts being opened, and then every write to it fails as on a full disk. The
    // loss therefore shows only when the report is written out.
    const Outcome full = Program({"--report", QString::fromStdString(kTwoCoil)}, {}, "/dev/full");
    EXPECT_EQ(full.Status, kExitJobError);
    EXPECT_EQ(full.Err, "slivra: standard output: Disk full.\n");
}

TEST_F(ProgramRun, ErrorsAndBadUsageGiveTheirStatus) {
    // The folder is missing as well as the file, which is error 3 with "Invalid filename."; a file
    // missing from an existing folder is error 2 with "File not found.", as in the cases above.
    const Outcome missing = Program({"--report", "/nonexistent/job.tbl"});
    EXPECT_EQ(missing.Status, kExitJobError);
    EXPECT_EQ(missing.Err, "slivra: /nonexistent/job.tbl: Invalid filename.\n");

    // An unknown one-dash option is bad usage even where no window can open.
    const Outcome dash = Program({"-x", QString::fromStdString(kTwoCoil)});
    EXPECT_EQ(dash.Status, kExitUsage);
    EXPECT_EQ(dash.Err, "slivra: unknown option '-x'\nTry 'slivra --help' for more information.\n");

    // The table is a good one, yet no report comes out: one unknown option is enough to refuse the
    // whole command line.
    const Outcome usage = Program({"--report", "--colour", QString::fromStdString(kTwoCoil)});
    EXPECT_EQ(usage.Status, kExitUsage);
    EXPECT_EQ(usage.Out, "");
    EXPECT_EQ(usage.Err,
              "slivra: unknown option '--colour'\nTry 'slivra --help' for more information.\n");
}

// What a progress line wrote, from a writer that may be called on the line's thread.
struct WrittenLine {
    // Guards Text while a line's thread may be writing. The tests read Text without it, once the
    // line is gone. The writer keeps a pointer to this object, which therefore has to outlive the
    // line.
    std::mutex Mutex;
    std::string Text;
    std::function<void(const std::string&)> Writer() {
        return [this](const std::string& text) {
            const std::lock_guard lock(Mutex);
            Text += text;
        };
    }
};

TEST(ThreadedProgressLine, EndsAt100PercentOnceFinishedAndAtItsFigureOtherwise) {
    // The figure never moves during the test, so the texts can be compared whole.
    std::atomic<double> progress = 0.42;
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "failed");
        WrittenLine written;
        {
            // A delay of 0 shows the line at once. The inner block makes the destructor run before
            // Text is checked, and without Finish it is the destructor that ends the line.
            ProgressLine line(progress, written.Writer(), std::chrono::milliseconds(0));
            if (finished) {
                line.Finish();
                line.Finish();  // once ended, nothing more
            }
        }
        // Only Finish brings the line to 100.00%; a line that is merely destroyed repeats its last
        // figure. Both add the line feed that lets later output start on a new line.
        const std::string last =
            finished ? "\rSearching plans: 100.00% (0:00)\n" : "\rSearching plans: 42.00% (0:00)\n";
        // Each drawing starts with a CR, which on a terminal puts it over the one before; in the
        // collected text both stay visible.
        EXPECT_EQ(written.Text, "\rSearching plans: 42.00% (0:00)" + last);
    }

    // Ended within the delay: nothing at all.
    WrittenLine quiet;
    // Neither line is given a delay, so the default applies, and both end long before it has
    // passed: one by Finish, the other by its destructor.
    ProgressLine(progress, quiet.Writer()).Finish();
    { const ProgressLine line(progress, quiet.Writer()); }
    EXPECT_EQ(quiet.Text, "");
    // 3723 seconds are 1 × 3600 + 2 × 60 + 3, so hours appear and the minutes get two digits,
    // unlike the "0:00" above.
    EXPECT_EQ(ProgressLine::Text(1.0, std::chrono::seconds(3723)),
              "Searching plans: 100.00% (1:02:03)");
}

// Where standard error is a terminal the program gives a delay: a calculation's line then ends
// at 100.00% on a line of its own before anything else goes to err, and the report on out is
// as without it; where the calculation fails, the line ends where it came to and the message
// follows. Without a delay nothing goes to err.
TEST(CommandLineRun, TheProgressLineEndsBeforeTheReportAndTheErrors) {
    const std::chrono::milliseconds atOnce(0);
    // Cuts out the last drawing, from its CR on. If nothing was drawn, rfind finds no CR and
    // substr throws, which fails the test.
    const auto lastLine = [](const std::string& err) { return err.substr(err.rfind('\r')); };
    const Outcome shown = RunArgs({"--report", kTwoCoil}, atOnce);
    EXPECT_EQ(shown.Status, kExitSuccess);
    EXPECT_EQ(shown.Out, kTwoCoilReport);
    // The number of drawings depends on timing, so only the first one's start and the last one are
    // checked.
    EXPECT_EQ(shown.Err.rfind("\rSearching plans: ", 0), 0u) << shown.Err;
    EXPECT_EQ(lastLine(shown.Err), "\rSearching plans: 100.00% (0:00)\n") << shown.Err;
    EXPECT_EQ(RunArgs({"--report", kTwoCoil}).Err, "");

    // This table loads and fails only in the calculation, so the progress line has already begun
    // when the error comes.
    const TableFile overflow("510,305\r\n1,3590000000\r\n1e308,3e308\r\n");
    const Outcome failed = RunArgs({"--json", overflow.Path()}, atOnce);
    EXPECT_EQ(failed.Status, kExitJobError);
    const std::string message = "slivra: " + overflow.Path() + ": Floating point overflow.\n";
    // Fatal on purpose: with a shorter text the subtractions below would wrap around to huge
    // positions.
    ASSERT_GT(failed.Err.size(), message.size()) << failed.Err;
    EXPECT_EQ(failed.Err.substr(failed.Err.size() - message.size()), message);
    const std::string line = failed.Err.substr(0, failed.Err.size() - message.size());
    EXPECT_EQ(lastLine(line).rfind("\rSearching plans: ", 0), 0u) << line;
    // A failed calculation must not look finished, so the figure it stopped at is left open and
    // only 100.00% is ruled out.
    EXPECT_EQ(lastLine(line).find("100.00%"), std::string::npos) << line;
    // The line feed puts the error message on a line of its own.
    EXPECT_EQ(line.back(), '\n');
    // The JSON with the error still goes to standard output, apart from the progress line and the
    // message.
    EXPECT_EQ(failed.Out.rfind("{\n  \"error\": {\"kind\": \"EOverflow\"", 0), 0u) << failed.Out;
}

}  // namespace
}  // namespace slivra
