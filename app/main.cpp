#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "app/window/FormSlivra.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (slivra::AsksForNoWindow(args)) {
        return slivra::RunCommandLineProgram(argc, argv);
    }
    QApplication application(argc, argv);
    slivra::SetUpApplication(application, slivra::LanguageAsked(args));
    if (!slivra::PicturesLoadOrSaySo()) {
        return slivra::kExitJobError;
    }
    // What is left once the window system has taken its own options.
    std::optional<std::string> tablePath;
    try {
        tablePath =
            slivra::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc)).TablePath;
    } catch (const slivra::UsageError& error) {
        std::cerr << slivra::UsageErrorText(error);
        return slivra::kExitUsage;
    }
    slivra::FormSlivra form;
    form.show();
    if (tablePath) {
        form.LoadTableWhenShown(*tablePath);
    }
    return application.exec();
}
