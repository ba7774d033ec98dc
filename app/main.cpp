#ifdef SLIVRA_WINDOWS_WINDOW_PROGRAM
#include <windows.h>
#endif

#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ProgramArguments.h"
#include "app/Startup.h"
#include "app/window/FormSlivra.h"
#ifdef SLIVRA_STOCK_PLANNING
#include "app/planner/PlannerWindow.h"
#endif

#ifdef SLIVRA_WINDOWS_WINDOW_PROGRAM
// Whether the window program has somewhere to write: a console does not lend its own to a
// window program, so it has one only when its output was redirected to a file or a pipe.
static bool HasStandardOutput() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output != nullptr && output != INVALID_HANDLE_VALUE;
}
#endif

int main(int argc, char* argv[]) {
    const std::vector<std::string> args = slivra::ProgramArguments(argc, argv);
    if (slivra::AsksForNoWindow(args)) {
#ifdef SLIVRA_WINDOWS_WINDOW_PROGRAM
        if (!HasStandardOutput()) {
            MessageBoxW(nullptr,
                        L"命令行请用 slivra-cli.exe，选项相同。\n"
                        L"For the command line, use slivra-cli.exe (the same options).",
                        L"Slivra", MB_OK | MB_ICONINFORMATION);
            return slivra::kExitUsage;
        }
#endif
        return slivra::RunCommandLineProgram(argc, argv);
    }
    QApplication application(argc, argv);
    slivra::SetUpApplication(application, slivra::LanguageAsked(args));
    if (!slivra::PicturesLoadOrSaySo()) {
        return slivra::kExitJobError;
    }
    // What is left once the window system has taken its own options.
    slivra::CommandLine commandLine;
    try {
        commandLine = slivra::ParseCommandLine(slivra::ProgramArguments(argc, argv));
    } catch (const slivra::UsageError& error) {
        std::cerr << slivra::UsageErrorText(error);
        return slivra::kExitUsage;
    }
#ifdef SLIVRA_STOCK_PLANNING
    if (commandLine.Planner) {
        slivra::PlannerWindow planner;
        planner.show();
        if (commandLine.TablePath) {
            planner.OpenJobFileWhenShown(*commandLine.TablePath);
        }
        return application.exec();
    }
#endif
    slivra::FormSlivra form;
    form.show();
    if (commandLine.TablePath) {
        form.LoadTableWhenShown(*commandLine.TablePath);
    }
    return application.exec();
}
