/*
 * Runs one planning job from the command line through to its exit code. The job is loaded and
 * planned in one try block, so a JobError from either goes through the same fail lambda. The plan
 * is then written to out, and only a feasible one goes on to the CSV and PDF files. One variable,
 * file, names the subject of each message and is changed as the work moves on. The second
 * definition of the function, for builds without the solver, just reports that and fails.
 */
#include "app/job/StockPlanCommand.h"

#ifdef SLIVRA_STOCK_PLANNING
#include <QByteArray>
#include <QDate>
#include <atomic>
#include <optional>

#include "app/desktop/ErrorDialogText.h"
#include "app/desktop/WholeFile.h"
#include "app/job/PlanJobFiles.h"
#include "app/planner/PlanSheet.h"
#include "app/search/ProgressLine.h"
#include "plan/JobCsv.h"
#include "plan/JobError.h"
#include "plan/JobJson.h"
#include "plan/PlanText.h"
#include "plan/Planner.h"
#endif

namespace slivra {

#ifdef SLIVRA_STOCK_PLANNING

int RunStockPlan(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                 std::optional<std::chrono::milliseconds> progressDelay) {
    // The file a message names: the job's, or the one being written.
    std::string file = commandLine.TablePath.value_or(
        commandLine.OrdersCsvPath.value_or(commandLine.StockCsvPath.value_or("")));
    // For errors before a plan exists: with --json the error object is the whole output, and err
    // gets the readable line either way.
    const auto fail = [&](const std::string& kind, const std::string& message) {
        if (commandLine.Json) {
            out << plan::ErrorJson(kind, message);
        }
        err << "slivra: " << file << ": " << message << "\n";
        return kExitJobError;
    };
    plan::Job job;
    plan::Plan result;
    try {
        job = LoadPlanJob(
            {commandLine.TablePath, commandLine.StockCsvPath, commandLine.OrdersCsvPath});
        // The planner's callback stores its newest fraction here and line is built over the same
        // variable. Declared first, it outlives line, also when PlanJob throws.
        std::atomic<double> progress = 0;
        std::optional<ProgressLine> line;
        plan::PlanControl control;
        control.TimeLimit = std::chrono::duration<double>(commandLine.TimeLimit.value_or(10));
        if (progressDelay) {
            control.Progress = [&progress](const plan::PlanProgress& now) {
                progress = now.Fraction;
            };
            line.emplace(
                progress, [&err](const std::string& text) { err << text << std::flush; },
                *progressDelay);
        }
        result = plan::PlanJob(job, control);
        // Finished before the plan is written. A JobError skips this, but unwinding destroys line
        // before fail writes to err.
        if (line) {
            line->Finish();
        }
    } catch (const plan::JobError& e) {
        return fail(e.Kind(), e.what());
    }
    if (commandLine.Json) {
        out << plan::PlanJson(job, result);
    } else {
        out << plan::PlanText(job, result);
    }
    // The plan output above already carries the infeasible status; returning here keeps CSV and
    // PDF files from being written for it.
    if (result.Status == plan::PlanStatus::Infeasible) {
        err << "slivra: " << file << ": no plan: " << result.Reason << "\n";
        return kExitJobError;
    }
    // file is set before each write so that the handler names the right one. The handler does not
    // use fail, since with --json an object is already on out and a second would spoil it. A CSV
    // written before the PDF fails stays.
    try {
        if (commandLine.CsvPath) {
            file = *commandLine.CsvPath;
            const std::string csv = plan::PlanCsv(job, result);
            WriteWholeFile(file, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
        }
        if (commandLine.PdfPath) {
            file = *commandLine.PdfPath;
            WritePlanSheetPdf(job, result, file, QDate::currentDate());
        }
    } catch (const std::exception& e) {
        err << "slivra: " << file << ": " << ErrorDialogText(e) << "\n";
        return kExitJobError;
    }
    return kExitSuccess;
}

#else

int RunStockPlan(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                 std::optional<std::chrono::milliseconds>) {
    const char* message =
        "stock planning is not in this build: it needs the CBC/CLP solver, which the build did "
        "not find";
    if (commandLine.Json) {
        out << "{\"error\":{\"kind\":\"not_built\",\"message\":\"" << message
            << "\"},\"status\":null}\n";
    }
    err << "slivra: " << message << "\n";
    return kExitJobError;
}

#endif

}  // namespace slivra
