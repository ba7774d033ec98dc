#pragma once

#include <chrono>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Language.h"

namespace slivra {

// What the program was asked to do on its command line.
//   {}                                -> the window
//   {"job.tbl"}                       -> the window, loading job.tbl once it shows
//   {"--report", "job.tbl"}           -> the report on standard output, no window
//   {"--report", "--json", "job.tbl"} -> the results as JSON (--json alone means the same)
//   {"--pdf", "out.pdf", "job.tbl"}   -> the cutting sheet as PDF ("--pdf=out.pdf" too)
//   {"--report", "-"}                 -> the table file read from standard input
//   {"--planner"}, {"--planner", "job.json"} -> the stock planning window, opening the job
//   {"--help"}, {"-h"}, {"--version"}
//   {"--lang", "en"} or {"--lang=en"} -> the window in English ("zh": Chinese); goes with any
//                                        of the above and opens no window by itself
//   {"--plan", "job.json"}            -> the stock plan of the job file, as text
//   {"--plan", "--json", "job.json"}  -> the plan as JSON; with "--pdf", "--csv OUT.csv" and
//                                        "--time-limit SECONDS"; "--stock S.csv" and
//                                        "--orders O.csv" read the job's lists from CSV files
// The options may come in any order and together (--report with --pdf); "--" ends them.
struct CommandLine {
    bool Report = false;
    bool Json = false;
    std::optional<std::string> PdfPath;
    std::optional<std::string> TablePath;
    bool Help = false;
    bool Version = false;
    std::optional<Language> Lang;  // the system's language when none is asked for
    // Stock planning: TablePath is then the job file (JSON), which CSV files of stock and
    // orders may replace or complete.
    bool Plan = false;
    std::optional<std::string> StockCsvPath;
    std::optional<std::string> OrdersCsvPath;
    std::optional<std::string> CsvPath;  // the plan written as CSV
    std::optional<double> TimeLimit;     // seconds
    // The stock planning window instead of the main window; TablePath is then its job file.
    bool Planner = false;

    // Whether the program opens a window: no option asks for the work without one.
    bool OpensWindow() const { return !Report && !Json && !PdfPath && !Help && !Version && !Plan; }
};

// Bad usage: an unknown option, --pdf without its file, --lang without zh or en, more than one
// table file, or an option that needs a table file given none; --report with --plan, a
// planning option without --plan, --time-limit not a number of seconds above 0; --planner with
// an option of the work without a window, or in a build without stock planning. The message
// names the fault.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program's name. Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Whether the arguments are for the program without its window: any option before a "--"
// but --lang, --planner and the window system's own (one dash: -platform, -style, -display,
// ...), so that a wrong one is reported as bad usage without a window system too. Decided
// before the window system sees the arguments and takes its own.
//   {"--report", "a.tbl"} -> true   {"-x"} -> true   {"-style", "fusion"} -> false
//   {"--planner"} -> false
bool AsksForNoWindow(const std::vector<std::string>& args);

// The --help text, and the --version line "slivra 1.2.0".
std::string UsageText();
std::string VersionText();

// The exit statuses.
constexpr int kExitSuccess = 0;
constexpr int kExitJobError = 1;  // the file or the calculation raised an error
constexpr int kExitUsage = 2;

// The table file name that stands for standard input.
inline constexpr const char* kStandardInputName = "-";

// Does what a command line without the window asks, on a running QGuiApplication (text in the
// diagrams needs fonts): loads the table file as the load button does (from in when it is
// "-"), calculates as the calculate button does, writes the cutting sheet where asked, and
// writes the report or the JSON to out. An error of the file, the calculation or the sheet's
// file writes "slivra: " + the file (the table file, or the sheet's for an error writing it)
// + ": " + the error dialog's text and a newline to err and gives kExitJobError:
//   "slivra: job.tbl: File not found.\n"
// JSON is written all the same, with the error in it, and no sheet is written after an error.
// Output that does not reach out (a full disk, a closed pipe) is an error too: its message
// "slivra: standard output: Disk full." goes to err and the status is kExitJobError. With a
// progressDelay (the program gives kProgressLineDelay where standard error is a terminal), a
// calculation that runs longer shows a progress line on err (ProgressLine), ended at 100.00%
// once the calculation has ended and before anything else is written.
int RunWithoutWindow(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                     std::optional<std::chrono::milliseconds> progressDelay = std::nullopt,
                     std::istream& in = std::cin);

// The whole program when AsksForNoWindow: parses the arguments (bad usage: the message and a
// hint on standard error, kExitUsage), starts a QGuiApplication on the offscreen platform, and
// runs RunWithoutWindow on standard output and standard error.
int RunCommandLineProgram(int argc, char* argv[]);

// The usage error as written on standard error:
//   "slivra: unknown option '--x'\nTry 'slivra --help' for more information.\n"
std::string UsageErrorText(const UsageError& error);

}  // namespace slivra
