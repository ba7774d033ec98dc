/*
 * Turns the arguments into a CommandLine and carries out the requests that need no window.
 * AsksForNoWindow only scans the raw arguments, while ParseCommandLine reads them strictly and
 * throws UsageError on a fault. RunCommandLineProgram copies the arguments, starts a
 * QGuiApplication, parses and hands over to RunWithoutWindow. There each stage of a table file's
 * job runs under RunStep, which keeps an exception instead of letting it escape, so that the JSON
 * and the error message can still be written at the end. Finished then checks that the output
 * really left the stream.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <QGuiApplication>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "app/ApplicationTitle.h"
#include "app/ProgramArguments.h"
#include "app/ProgramPictures.h"
#include "app/desktop/ErrorDialogText.h"
#include "app/input/DecimalSeparatorSync.h"
#include "app/job/CuttingSheet.h"
#include "app/job/Job.h"
#include "app/job/JobOutput.h"
#include "app/job/StockPlanCommand.h"
#include "app/search/ProgressLine.h"
#include "calc/number/Errors.h"
#include "slivra/Version.h"
#include "tablefile/InOutErrorCode.h"
#include "tablefile/RegularFile.h"
#include "tablefile/TableFile.h"

namespace slivra {

namespace {

// The option that opens the stock planning window: the only long option with a window.
const char* const kPlannerOption = "--planner";

// Whether the option opens the stock planning window: only where the build has it, so that
// elsewhere it is reported as bad usage without a window system.
bool OpensPlanner([[maybe_unused]] const std::string& arg) {
#ifdef SLIVRA_STOCK_PLANNING
    return arg == kPlannerOption;
#else
    return false;
#endif
}

// The one-dash options the window system takes (with their values, as "-style fusion" or
// "-style=fusion"); every other option is the program's own, to be reported when unknown
// before the window system starts, which without a display cannot.
const std::set<std::string, std::less<>> kWindowSystemOptions = {"-platform",
                                                                 "-platformpluginpath",
                                                                 "-platformtheme",
                                                                 "-plugin",
                                                                 "-qmljsdebugger",
                                                                 "-qwindowgeometry",
                                                                 "-qwindowicon",
                                                                 "-qwindowtitle",
                                                                 "-reverse",
                                                                 "-session",
                                                                 "-style",
                                                                 "-stylesheet",
                                                                 "-widgetcount",
                                                                 "-display",
                                                                 "-geometry",
                                                                 "-title",
                                                                 "-name",
                                                                 "-visual",
                                                                 "-ncols",
                                                                 "-cmap",
                                                                 "-im",
                                                                 "-nograb",
                                                                 "-dograb",
                                                                 "-sync",
                                                                 "-testability"};

// An empty argument, "-" and a bare "--" are not options; any longer "--name" is one, known or
// not, so that a misspelt option counts too.
bool IsProgramOption(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-') {
        return false;
    }
    if (arg[1] == '-') {
        return arg.size() > 2;
    }
    // Only the part before '=' is looked up: "-style=fusion" is searched as "-style". Without '=',
    // find gives npos and substr keeps the whole argument.
    return !kWindowSystemOptions.contains(std::string_view(arg).substr(0, arg.find('=')));
}

// The whole of standard input, read as a table file is: up to the file layer's size limit.
std::string ReadAllInput(std::istream& in) {
    std::string bytes;
    char chunk[64 * 1024];
    // The last, short read fails yet leaves its bytes in the chunk, so gcount keeps the loop going
    // for them. With 100000 bytes of input the reads give 65536, 34464 and 0, and the 0 ends the
    // loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so that endless input is stopped at most one chunk past the
        // limit instead of filling the memory.
        if (bytes.size() > kRegularFileSizeLimit) {
            throw EInOutError(kFileTooLargeCode);
        }
    }
    // Plain end of input does not set badbit. When it is set the read itself failed, and a table
    // cut short must not pass for a whole one.
    if (in.bad()) {
        throw EInOutError(InOutErrorCode(EIO, true));
    }
    return bytes;
}

bool IsLanguageOption(const std::string& arg) {
    // The '=' is part of the prefix, so "--language" does not match.
    return arg == "--lang" || arg.rfind("--lang=", 0) == 0;
}

// Only the program's messages go to standard error: none of the window system's notes.
void DropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << message.toStdString() << "\n";
    }
}

// Runs one step of the job; the error it raised, if any, is kept for the output.
template <class Step>
bool RunStep(Step step, std::exception_ptr& error) {
    // Catches everything, so that the caller can go on to its output after a failure. A step that
    // succeeds leaves error as it was.
    try {
        step();
        return true;
    } catch (...) {
        error = std::current_exception();
        return false;
    }
}

// Calls use with the kept error, or with nullptr when there is none.
template <class Use>
void WithError(const std::exception_ptr& error, Use use) {
    if (!error) {
        use(nullptr);
        return;
    }
    // Rethrowing gives access to the exception behind the pointer. The callback runs inside the
    // handler and must not keep the address it gets, which for an unknown error is that of a local
    // object.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        use(&e);
    } catch (...) {
        const Exception unknown("Unknown error");
        use(&unknown);
    }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine commandLine;
    bool optionsEnded = false;
    // The value of an option given as "--name VALUE" or "--name=VALUE", when arg is the option.
    std::size_t i = 0;
    // Gives nullopt when arg is another option, so that the else-if chain below tries the next
    // name, and throws when the value is missing or empty. For "--stock a.csv" it moves i to the
    // value, which the loop then steps over; for "--stock=a.csv" i stays.
    const auto value = [&](const std::string& arg, const std::string& name,
                           const char* needs) -> std::optional<std::string> {
        if (arg != name && arg.rfind(name + "=", 0) != 0) {
            return std::nullopt;
        }
        std::string taken;
        if (arg == name) {
            if (i + 1 == args.size()) {
                throw UsageError("option '" + name + "' needs " + needs);
            }
            // The next argument is taken whatever it looks like: "--csv --json" names a file
            // "--json".
            taken = args[++i];
        } else {
            taken = arg.substr(name.size() + 1);
        }
        if (taken.empty()) {
            throw UsageError("option '" + name + "' needs " + needs);
        }
        return taken;
    };
    std::optional<std::string> planOption;  // the first planning option given
    const auto takeFile = [&commandLine](const std::string& path) {
        // Tests whether a file was given, not its text, so an empty argument counts as a file and
        // a second one is still refused.
        if (commandLine.TablePath) {
            throw UsageError("more than one table file: '" + *commandLine.TablePath + "' and '" +
                             path + "'");
        }
        commandLine.TablePath = path;
    };
    for (; i < args.size(); ++i) {
        // Bound to the option's own element before i moves on to a value, so arg still names the
        // option afterwards.
        const std::string& arg = args[i];
        if (optionsEnded || arg.empty() || arg == "-" || arg[0] != '-') {
            takeFile(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--report") {
            commandLine.Report = true;
        } else if (arg == "--json") {
            commandLine.Json = true;
        } else if (arg == "--pdf" || arg.rfind("--pdf=", 0) == 0) {
            std::string path;
            if (arg == "--pdf") {
                if (i + 1 == args.size()) {
                    throw UsageError("option '--pdf' needs the name of the PDF file to write");
                }
                path = args[++i];
            } else {
                path = arg.substr(6);
            }
            if (path.empty()) {
                throw UsageError("option '--pdf' needs the name of the PDF file to write");
            }
            commandLine.PdfPath = path;
        } else if (IsLanguageOption(arg)) {
            if (arg == "--lang" && i + 1 == args.size()) {
                throw UsageError("option '--lang' needs zh or en");
            }
            const std::string name = arg == "--lang" ? args[++i] : arg.substr(7);
            commandLine.Lang = LanguageNamed(name);
            if (!commandLine.Lang) {
                throw UsageError("option '--lang' needs zh or en, not '" + name + "'");
            }
        } else if (arg == "--plan") {
            commandLine.Plan = true;
        } else if (auto stock = value(arg, "--stock", "the name of the stock CSV file")) {
            commandLine.StockCsvPath = stock;
            // Keeps the name stored first: "--csv p.csv --stock s.csv" without --plan is reported
            // for --csv.
            planOption = planOption.value_or("--stock");
        } else if (auto orders = value(arg, "--orders", "the name of the orders CSV file")) {
            commandLine.OrdersCsvPath = orders;
            planOption = planOption.value_or("--orders");
        } else if (auto csv = value(arg, "--csv", "the name of the CSV file to write")) {
            commandLine.CsvPath = csv;
            planOption = planOption.value_or("--csv");
        } else if (auto seconds = value(arg, "--time-limit", "a number of seconds")) {
            char* end = nullptr;
            const double limit = std::strtod(seconds->c_str(), &end);
            // The whole text must be used up, so "10s" is refused. Written as !(limit > 0), the
            // test also refuses NaN, which compares false with everything; "inf" fails the upper
            // bound, while 86400 itself passes.
            if (end != seconds->c_str() + seconds->size() || !(limit > 0) || limit > 86400) {
                throw UsageError(
                    "option '--time-limit' needs a number of seconds above 0 and at "
                    "most 86400, not '" +
                    *seconds + "'");
            }
            commandLine.TimeLimit = limit;
            planOption = planOption.value_or("--time-limit");
        } else if (arg == "--help" || arg == "-h") {
            commandLine.Help = true;
        } else if (arg == "--version") {
            commandLine.Version = true;
        } else if (arg == kPlannerOption) {
#ifndef SLIVRA_STOCK_PLANNING
            throw UsageError("stock planning is not in this build of slivra");
#endif
            commandLine.Planner = true;
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    // Tested after the loop because --plan may follow the options that depend on it.
    if (planOption && !commandLine.Plan) {
        throw UsageError("option '" + *planOption + "' goes with --plan only");
    }
    if (commandLine.Planner && (commandLine.Plan || commandLine.Report || commandLine.PdfPath)) {
        throw UsageError(
            "option '--planner' opens the stock planning window: it does not go "
            "with --plan, --report, --json or --pdf");
    }
    if (commandLine.Plan) {
        if (commandLine.Report) {
            throw UsageError("options '--plan' and '--report' do not go together");
        }
        // The lists can come from CSV files without a job file, so one of the three inputs is
        // enough.
        if (!commandLine.TablePath && !commandLine.StockCsvPath && !commandLine.OrdersCsvPath &&
            !commandLine.Help && !commandLine.Version) {
            throw UsageError("no job file given");
        }
        // Returns before --json is turned into --report below, so a plan asked for as JSON leaves
        // Report false.
        return commandLine;
    }
    if (commandLine.Json) {
        commandLine.Report = true;
    }
    if ((commandLine.Report || commandLine.PdfPath) && !commandLine.TablePath &&
        !commandLine.Help && !commandLine.Version) {
        throw UsageError("no table file given");
    }
    return commandLine;
}

// Stops at the first option that asks for the work without a window and checks neither its
// spelling nor its value; ParseCommandLine does that later.
bool AsksForNoWindow(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            return false;
        }
        if (args[i] == "--lang") {
            // Skipped so that the value is not judged as an option. When --lang comes last, i
            // passes the end and the loop stops, leaving the missing value to ParseCommandLine.
            ++i;  // its value
        } else if (IsProgramOption(args[i]) && !IsLanguageOption(args[i]) &&
                   !OpensPlanner(args[i])) {
            return true;
        }
    }
    return false;
}

std::string VersionText() { return std::string("slivra ") + Version + "\n"; }

std::string UsageErrorText(const UsageError& error) {
    return std::string("slivra: ") + error.what() + "\nTry 'slivra --help' for more information.\n";
}

namespace {

// The end of a run: what was written to out must have reached it, or the run failed.
int Finished(int status, std::ostream& out, std::ostream& err) {
    // A failed write need not set errno, so it is cleared first: a value left from earlier work
    // would name the wrong cause. If it is still 0 after the flush, the message falls back to EIO.
    errno = 0;
    out.flush();
    if (out) {
        return status;
    }
    const int code = errno != 0 ? InOutErrorCode(errno, true) : InOutErrorCode(EIO, true);
    err << "slivra: standard output: " << ErrorDialogText(EInOutError(code)) << "\n";
    // Replaces the status passed in, so a run whose output was lost does not end in success.
    return kExitJobError;
}

}  // namespace

int RunWithoutWindow(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                     std::optional<std::chrono::milliseconds> progressDelay, std::istream& in) {
    // Help and version come before any file is touched, so "--report --help" works without a table
    // file.
    if (commandLine.Help) {
        out << UsageText();
        return Finished(kExitSuccess, out, err);
    }
    if (commandLine.Version) {
        out << VersionText();
        return Finished(kExitSuccess, out, err);
    }
    if (commandLine.Plan) {
        return Finished(RunStockPlan(commandLine, out, err, progressDelay), out, err);
    }

    Job job;
    std::exception_ptr error;
    // Dereferenced without a test: the caller must pass a command line with a table file.
    // ParseCommandLine ensures this for --report, --json and --pdf by throwing when none is given.
    const std::string& tablePath = *commandLine.TablePath;
    // The file an error message names: the sheet's for an error writing it.
    std::string failedFile = tablePath;
    const bool loaded = RunStep(
        [&] {
            if (tablePath == kStandardInputName) {
                LoadTableBytes(job.State(), ReadAllInput(in));
            } else {
                job.Load(tablePath);
            }
        },
        error);
    if (loaded) {
        // Declared before line, which refers to it, so that it is destroyed after line however
        // this block is left.
        std::atomic<double> progress = 0;
        SearchControl control;
        std::optional<ProgressLine> line;
        if (progressDelay) {
            control.Progress = &progress;
            line.emplace(
                progress, [&err](const std::string& text) { err << text << std::flush; },
                *progressDelay);
        }
        const bool calculated = RunStep([&] { job.Calculate(control); }, error);
        // Only a calculation that succeeded may end its line at 100.00%; after an error the line
        // is dropped without that.
        if (calculated && line) {
            line->Finish();
        }
        // Dropped before the sheet is made and before an error message goes to err, so that the
        // two outputs do not mix.
        line.reset();
        if (calculated && commandLine.PdfPath) {
            // Set before the step, so that an error from either call below is reported under the
            // PDF's name: "slivra: out.pdf: ..." instead of the table file's.
            failedFile = *commandLine.PdfPath;
            RunStep(
                [&] {
                    CheckPicturesLoad();
                    WriteCuttingSheetPdf(job, *commandLine.PdfPath, QDate::currentDate());
                },
                error);
        }
    }

    WithError(error, [&](const std::exception* shown) {
        // JSON has a place for the error and is written either way; the plain report needs a run
        // without one, so a failed sheet holds it back too. With --pdf alone neither is written.
        if (commandLine.Json) {
            out << JobJson(job.State(), shown, job.Plans());
        } else if (commandLine.Report && !shown) {
            out << ReportText(job.State().MemoText());
        }
        if (shown) {
            err << "slivra: " << failedFile << ": " << ErrorDialogText(*shown) << "\n";
        }
    });
    return Finished(error ? kExitJobError : kExitSuccess, out, err);
}

int RunCommandLineProgram(int argc, char* argv[]) {
#ifdef _WIN32
    // The output's bytes as they are, as on every other system: no LF written as CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // The arguments as given, before the window system takes its own from argv.
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    // No display is needed: the diagrams and the sheet draw on images and pages only. Windows'
    // own platform needs none either, opens no window here and draws with the system's fonts
    // (the offscreen platform there would read its fonts from a folder of Qt's).
#ifndef _WIN32
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Installed before the application is made, so that what Qt reports while starting passes
    // through it too.
    qInstallMessageHandler(DropQtNotes);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(kApplicationTitle);
    // Chosen from the raw arguments, so the language is already in force when parsing fails below.
    InstallLanguage(application, LanguageAsked(args));
    CommandLine commandLine;
    try {
        commandLine = ParseCommandLine(args);
    } catch (const UsageError& error) {
        std::cerr << UsageErrorText(error);
        return kExitUsage;
    }
    SyncDecimalSeparator();
    // With standard error redirected to a file there is no progress delay, and so no progress line
    // among the messages.
    return RunWithoutWindow(
        commandLine, std::cout, std::cerr,
        isatty(STDERR_FILENO) == 1 ? std::optional(kProgressLineDelay) : std::nullopt, std::cin);
}

}  // namespace slivra
