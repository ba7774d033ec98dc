// The window tests' one QApplication, set up as the program sets up its own.
#include <QApplication>

#include "app/Startup.h"
#include "calc/number/DecimalSeparator.h"
#include "tests/support/QtApplicationEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(
    new slivra::test::QtApplicationEnvironment<QApplication>("app_tests", [](QApplication& app) {
        slivra::SetUpApplication(app, slivra::Language::Chinese);
        // The tests type their numbers with a point, whatever the machine's settings.
        slivra::SetDecimalSeparator('.');
    }));

}  // namespace
